/*
 * Builds a small tree of real files in the temporary folder and checks which of two places, given
 * relative to bin, is chosen. The first that exists wins; if neither does, the first comes back in
 * normalised form. The tree lives as long as the Tree object, which deletes it at the end of the
 * test.
 */
#include "platform/utils/FirstExistingPlace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A binary's folder in a small tree: bin/ beside lib/x/module.so and build/data/, with a link
// that leads nowhere.
struct Tree {
    fs::path root = fs::temp_directory_path() / ("first-place-" + std::to_string(::getpid()));
    Tree() {
        // A tree left by an earlier run with the same process id must go first: create_symlink
        // throws if the link is already there.
        fs::remove_all(root);
        fs::create_directories(root / "bin");
        fs::create_directories(root / "lib" / "x");
        fs::create_directories(root / "build" / "data");
        std::ofstream(root / "lib" / "x" / "module.so") << "x";
        fs::create_symlink(root / "nowhere", root / "lib" / "dangling.so");
    }
    ~Tree() { fs::remove_all(root); }
};

TEST(FirstExistingPlace, TakesTheFirstPlaceThatExistsElseTheFirst) {
    const Tree tree;
    const fs::path bin = tree.root / "bin";
    struct Case {
        const char* what;
        const char* installed;
        const char* built;
        fs::path expected;
    };
    for (const Case& c : {
             Case{"the installed place first", "../lib/x/module.so", "../build/data",
                  tree.root / "lib" / "x" / "module.so"},
             Case{"the built place when nothing is installed", "../lib/y.so", "../build/data",
                  tree.root / "build" / "data"},
             Case{"a folder as well as a file", "../build/data/", "../lib",
                  tree.root / "build" / "data" / ""},
             Case{"a link that leads nowhere is no place", "../lib/dangling.so", "../lib/x",
                  tree.root / "lib" / "x"},
             Case{"the first, normalised, when none exists", "../lib/./y/../z.so", "../w",
                  tree.root / "lib" / "z.so"},
         }) {
        // Paths compare part by part, so a trailing slash counts: the folder case expects an empty
        // last part.
        EXPECT_EQ(velor::FirstExistingPlace(bin, {c.installed, c.built}), c.expected) << c.what;
    }
}

} // namespace
