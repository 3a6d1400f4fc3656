// examples/editor-module, a property editor module built out of tree against the installed SDK,
// loaded by the installed opdock beside the docker's module: it exports nothing but its entry
// point, and the docker hands it the selection's styles in its place among the other editors.
#include "Child.h"
#include "exports/ExportTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using install_test::RunToEnd;

const fs::path kStage = OP_STAGE_DIR;
const std::string kInstalled = (kStage / OP_INSTALLED_OPDOCK).string();
const std::string kDrawing = (kStage / OP_INSTALLED_SAMPLES / "default.json").string();
// The example as its CMake package builds it, and as its pkg-config file alone does.
const std::string kByPackage = std::string(OP_EXAMPLE_BUILD) + "/cmake/libOutlineEditor.so";
const std::string kByPkgConfig = std::string(OP_EXAMPLE_BUILD) + "/pkg-config/libOutlineEditor.so";

struct ExampleModule : ::testing::Test {
    fs::path scratch = fs::temp_directory_path() /
                       ("example-" + std::to_string(::getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ExampleModule() {
        fs::remove_all(scratch);
        fs::create_directories(scratch);
    }
    ~ExampleModule() override { fs::remove_all(scratch); }

    // The installed opdock on the installed sample drawing, running the session's lines.
    install_test::Finished Run(const std::vector<std::string>& extensions, const std::string& lines,
                               const std::vector<std::string>& more = {}) const {
        const fs::path session = scratch / "session.ops";
        std::ofstream(session) << lines;
        std::vector<std::string> argv{kInstalled,  session.string(),
                                      "--drawing", kDrawing,
                                      "--prefs",   (scratch / "prefs.json").string()};
        for (const std::string& extension : extensions) {
            argv.push_back("--extension");
            argv.push_back(extension);
        }
        argv.insert(argv.end(), more.begin(), more.end());
        return RunToEnd(argv);
    }
};

TEST_F(ExampleModule, ExportsNothingButItsEntryPoint) {
    const auto own = export_table::ModuleOwnNames(OP_EXAMPLE_SOURCE_DIR, OP_HOST_SOURCE_DIR);
    // The scan found the example's classes, or the check of names would prove nothing.
    ASSERT_TRUE(own.contains("OutlineEditor"));
    ASSERT_TRUE(own.contains("OutlineEditorComponent"));
    for (const std::string& module : {kByPackage, kByPkgConfig}) {
        const auto review = export_table::ReviewExports(module, own, {});
        ASSERT_GT(review.symbols, 0u) << module;
        EXPECT_TRUE(review.entryPoint) << module << ": CreateVelorComponent is not exported";
        EXPECT_TRUE(review.wrong.empty())
            << module << ": " << review.wrong.size()
            << " exported symbol(s) of the example's making:" << export_table::Listed(review.wrong);
    }
}

// In sort order among the stand-ins (10 and 1000; the docker's own effects editor, 100, prints
// nothing), the example is handed the selected objects; it takes them when each can carry an
// outline, and for an OLE object, which cannot, the docker hands it the defaults instead. The
// drawing opened before the session, with its ellipse selected, is handed to it first.
TEST_F(ExampleModule, TheDockerHandsItTheSelectionsStylesInItsSortOrder) {
    const auto run = Run({kByPackage}, "editor add first 10\n"
                                       "editor add last 1000\n"
                                       "editor list\n"
                                       "select shape box\n"
                                       "select shape sheet\n"
                                       "select\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "editor OutlineEditor SetTargetStyle 1 style (the defaults)\n"
                       "editor OutlineEditor SetObjectStyles 1 node\n"
                       "10 first\n"
                       "100 e27b6663-be0f-4bc8-9f20-a431db486905 (StackedBitmapEffects)\n"
                       "500 OutlineEditor (module libOutlineEditor.so)\n"
                       "1000 last\n"
                       "editor first SetObjectStyles 2 nodes\n"
                       "editor OutlineEditor SetObjectStyles 2 nodes\n"
                       "editor last SetObjectStyles 2 nodes\n"
                       "editor first SetObjectStyles 2 nodes\n"
                       "editor OutlineEditor SetObjectStyles 2 nodes\n"
                       "editor OutlineEditor SetTargetStyle 1 style (the defaults)\n"
                       "editor last SetObjectStyles 2 nodes\n"
                       "editor first SetTargetStyle 1 style (the defaults)\n"
                       "editor OutlineEditor SetTargetStyle 1 style (the defaults)\n"
                       "editor last SetTargetStyle 1 style (the defaults)\n");
}

// Two builds of the example are two modules, each registering its editor: of equal sort value,
// they are handed styles in the order they were loaded.
TEST_F(ExampleModule, TwoModulesOfEqualSortAreHandedStylesInTheOrderLoaded) {
    const auto run = Run({kByPkgConfig, kByPackage}, "editor list\nselect box\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "editor OutlineEditor SetTargetStyle 1 style (the defaults)\n"
                       "editor OutlineEditor-2 SetTargetStyle 1 style (the defaults)\n"
                       "editor OutlineEditor SetObjectStyles 1 node\n"
                       "editor OutlineEditor-2 SetObjectStyles 1 node\n"
                       "100 e27b6663-be0f-4bc8-9f20-a431db486905 (StackedBitmapEffects)\n"
                       "500 OutlineEditor (module libOutlineEditor.so)\n"
                       "500 OutlineEditor-2 (module libOutlineEditor.so)\n"
                       "editor OutlineEditor SetObjectStyles 1 node\n"
                       "editor OutlineEditor-2 SetObjectStyles 1 node\n");
}

TEST_F(ExampleModule, TheSameModuleTwiceIsRefused) {
    const auto run = Run({kByPackage, kByPackage}, "select shape\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "opdock: error: " + kByPackage + " is loaded already\n");
}

} // namespace
