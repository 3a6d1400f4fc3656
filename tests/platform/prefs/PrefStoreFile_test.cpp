// How the store treats what it finds at its path: what it may replace, what it must leave alone,
// links, permissions, and saves of several stores on one file.
#include "../Unprivileged.h"
#include "PrefTestSupport.h"

#include "host/prefs/CPrefObject.h"
#include "host/prefs/PrefExceptions.h"
#include "host/prefs/PrefStore.h"
#include "platform/prefs/SetAside.h"
#include "platform/prefs/StoreFile.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testsupport::kCannotDropPrivileges;
using testsupport::RunUnprivileged;
using VlrPref::LoadStatus;
using VlrPref::PrefStore;

struct NoManager {
    static NoManager& GetInstance() {
        static NoManager manager;
        return manager;
    }
    void NotifyChanged(IAppPrefObject&) {}
};

template <class T> using Pref = CPrefObject<T, NoManager>;

constexpr auto kKey = L"ObjectProperties/WidgetVisibility";
constexpr auto kKeyUtf8 = "ObjectProperties/WidgetVisibility";

nlohmann::json Json(const std::string& text) {
    return nlohmann::json::parse(text, nullptr, false);
}

std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t Mode(const fs::path& file) {
    struct stat status {};
    EXPECT_EQ(::lstat(file.c_str(), &status), 0) << file;
    return status.st_mode;
}

// Whether process pid (for a thread, its process) waits for a flock: the kernel lists every waiter
// in /proc/locks, its line marked "->".
bool WaitsForAFlock(pid_t pid) {
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, arrow, kind, mode, access;
        pid_t holder = 0;
        if (fields >> number >> arrow >> kind >> mode >> access >> holder && arrow == "->" &&
            kind == "FLOCK" && holder == pid)
            return true;
    }
    return false;
}

class PrefStoreFileTest : public PrefFileTest {
protected:
    // Loads a store of path, sets the key to false and saves; answers the load's result and the
    // save's error (empty when it saved). The value holds in the store either way.
    struct Attempt {
        LoadStatus load;
        std::string saveError;
        bool valueHeld = false;
    };
    static Attempt SetAndSave(const fs::path& path) {
        Attempt attempt;
        PrefStore store(path);
        attempt.load = store.Load();
        Pref<bool> pref(kKey, true);
        pref.AttachStore(store);
        pref.Set(false);
        try {
            store.Save();
        } catch (const VlrPref::StoreError& e) {
            attempt.saveError = e.what();
        }
        attempt.valueHeld = !pref.Get();
        pref.DetachStore(store);
        return attempt;
    }
};

// Anything but a regular file is neither read nor replaced, whatever path leads to it; the
// change still holds in the store for the run.
TEST_F(PrefStoreFileTest, WhatIsNotARegularFileIsNeverReplaced) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path& dir)> make; // answers the store's path
        std::function<bool(const fs::path& path)> unchanged;
        const char* problem;
        const char* leadsTo = nullptr; // the end of the links the messages name, if any
    };
    const auto isFolderWithItsFile = [](const fs::path& path) {
        return fs::is_directory(fs::symlink_status(path)) && fs::exists(path / "kept");
    };
    const auto isLinkTo = [](fs::path target) {
        return [target](const fs::path& path) {
            return fs::is_symlink(fs::symlink_status(path)) && fs::read_symlink(path) == target;
        };
    };
    const Case cases[] = {
        {"folder",
         [](const fs::path& dir) {
             fs::create_directories(dir / "prefs.json");
             Write(dir / "prefs.json" / "kept", "x");
             return dir / "prefs.json";
         },
         isFolderWithItsFile, "is a folder, not a regular file"},
        {"FIFO",
         [](const fs::path& dir) {
             EXPECT_EQ(::mkfifo((dir / "prefs.json").c_str(), 0644), 0);
             return dir / "prefs.json";
         },
         [](const fs::path& path) { return S_ISFIFO(Mode(path)); },
         "is a FIFO, not a regular file"},
        {"link to a character device",
         [](const fs::path& dir) {
             fs::create_symlink("/dev/null", dir / "prefs.json");
             return dir / "prefs.json";
         },
         [](const fs::path& path) {
             return fs::read_symlink(path) == "/dev/null" && S_ISCHR(Mode("/dev/null"));
         },
         "is a character device, not a regular file", "/dev/null"},
        {"link to a folder",
         [](const fs::path& dir) {
             fs::create_directories(dir / "real");
             Write(dir / "real" / "kept", "x");
             fs::create_symlink("real", dir / "prefs.json");
             return dir / "prefs.json";
         },
         [](const fs::path& path) {
             return fs::read_symlink(path) == "real" &&
                    fs::exists(path.parent_path() / "real/kept");
         },
         "is a folder, not a regular file", "real"},
        {"link to itself",
         [](const fs::path& dir) {
             fs::create_symlink("prefs.json", dir / "prefs.json");
             return dir / "prefs.json";
         },
         isLinkTo("prefs.json"), "is a loop of symbolic links"},
        {"loop of two links",
         [](const fs::path& dir) {
             fs::create_symlink("other.json", dir / "prefs.json");
             fs::create_symlink("prefs.json", dir / "other.json");
             return dir / "prefs.json";
         },
         [](const fs::path& path) {
             return fs::read_symlink(path) == "other.json" &&
                    fs::read_symlink(path.parent_path() / "other.json") == "prefs.json";
         },
         "is a loop of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const fs::path path = c.make(dir_);

        const auto attempt = SetAndSave(path);
        EXPECT_EQ(attempt.load.result, LoadStatus::Result::Unreadable);
        EXPECT_NE(attempt.load.message.find(c.problem), std::string::npos) << attempt.load.message;
        EXPECT_NE(attempt.saveError.find(path.string()), std::string::npos) << attempt.saveError;
        EXPECT_NE(attempt.saveError.find(c.problem), std::string::npos) << attempt.saveError;
        EXPECT_NE(attempt.saveError.find(kKeyUtf8), std::string::npos) << attempt.saveError;
        // A loop has no end: the messages must not name one of its links as where it leads.
        for (const std::string& message : {attempt.load.message, attempt.saveError}) {
            const auto named = message.find(" (a link to ");
            if (c.leadsTo) {
                ASSERT_NE(named, std::string::npos) << message;
                EXPECT_NE(message.find(std::string(c.leadsTo) + "): ", named), std::string::npos)
                    << message;
            } else {
                EXPECT_EQ(named, std::string::npos) << message;
            }
        }
        EXPECT_TRUE(attempt.valueHeld);
        EXPECT_TRUE(c.unchanged(path));
        // Nothing was made beside it either: no temporary, no lock, no set-aside copy.
        EXPECT_FALSE(fs::exists(fs::path(path.string() + ".bad")));
        for (const auto& name : Entries(dir_))
            EXPECT_TRUE(name == "prefs.json" || name == "other.json" || name == "real") << name;
    }
}

TEST_F(PrefStoreFileTest, FileInPlaceOfItsFolderFailsTheSave) {
    Write(File("blocked"), "a file where the store's folder should be");
    const auto attempt = SetAndSave(File("blocked") / "prefs.json");
    EXPECT_EQ(attempt.load.result, LoadStatus::Result::Unreadable);
    EXPECT_NE(attempt.saveError.find("cannot be written: Not a directory"), std::string::npos)
        << attempt.saveError;
    EXPECT_TRUE(attempt.valueHeld);
    EXPECT_EQ(Read(File("blocked")), "a file where the store's folder should be");
}

// A file its owner protected is read but never overwritten, and keeps its permissions, even for
// a process (root) that the permissions do not stop.
TEST_F(PrefStoreFileTest, ReadOnlyFileIsReadButNotOverwritten) {
    for (const mode_t mode : {0444, 0400, 0000}) {
        SCOPED_TRACE(mode);
        const auto file = File("prefs.json");
        fs::remove(file);
        const std::string text = R"({"Other/Key": "kept"})";
        Write(file, text);
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);

        const bool readable = ::access(file.c_str(), R_OK) == 0;
        const auto attempt = SetAndSave(file);
        if (readable) {
            EXPECT_EQ(attempt.load.result, LoadStatus::Result::Loaded);
        }
        EXPECT_NE(attempt.saveError.find("left as it is"), std::string::npos) << attempt.saveError;
        EXPECT_TRUE(attempt.valueHeld);
        EXPECT_EQ(Read(file), text);
        EXPECT_EQ(Mode(file) & 07777, mode);
    }
}

TEST_F(PrefStoreFileTest, ReplacedFileKeepsItsPermissions) {
    for (const mode_t mode : {0600, 0664}) {
        SCOPED_TRACE(mode);
        const auto file = File("prefs.json");
        Write(file, R"({"Other/Key": "kept"})");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        const auto attempt = SetAndSave(file);
        EXPECT_EQ(attempt.saveError, "");
        EXPECT_EQ(Json(Read(file))[kKeyUtf8], "0");
        EXPECT_EQ(Mode(file) & 07777, mode);
    }
}

// Where permissions are enforced: a file that cannot be read, or that this process may not
// write, is left alone even where the folder would let the store replace it.
TEST_F(PrefStoreFileTest, FileThisProcessMayNotReadOrWriteIsLeftAlone) {
    struct Case {
        const char* name;
        mode_t mode;
        LoadStatus::Result load;
    };
    for (const Case& c : {Case{"unreadable", 0000, LoadStatus::Result::Unreadable},
                          Case{"someone else's", 0644, LoadStatus::Result::Loaded}}) {
        SCOPED_TRACE(c.name);
        const auto file = File("prefs.json");
        const std::string text = R"({"Other/Key": "kept"})";
        Write(file, text);
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0); // the folder is no obstacle
        const int status = RunUnprivileged([&] {
            const auto attempt = SetAndSave(file);
            const bool passed = attempt.load.result == c.load &&
                                attempt.saveError.find("left as it is") != std::string::npos &&
                                attempt.valueHeld;
            if (!passed)
                std::cerr << "load: " << attempt.load.message << "\nsave: " << attempt.saveError
                          << '\n';
            return passed;
        });
        if (status == kCannotDropPrivileges)
            GTEST_SKIP() << "root ignores file permissions, and this child could not stop being "
                            "root";
        EXPECT_EQ(status, 0);
        EXPECT_EQ(Read(file), text);
        fs::remove(file);
    }
}

TEST_F(PrefStoreFileTest, SaveWritesThroughLinksIntoTheTargetsFolder) {
    struct Case {
        const char* name;
        const char* link;   // where the store's path points, from the links' folder
        const char* target; // the file that must be written, under dir_
        bool targetExists;
    };
    for (const Case& c :
         {Case{"absolute link", "", "elsewhere/prefs.json", true},
          Case{"relative link", "../elsewhere/prefs.json", "elsewhere/prefs.json", true},
          Case{"chain of links", "second.json", "links/real.json", true},
          Case{"dangling link", "../elsewhere/new.json", "elsewhere/new.json", false}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "links");
        fs::create_directories(dir_ / "elsewhere");
        const auto target = dir_ / c.target;
        if (c.targetExists)
            Write(target, R"({"Other/Key": "kept"})");
        const auto path = dir_ / "links" / "prefs.json";
        const fs::path pointsTo = *c.link ? fs::path(c.link) : target;
        fs::create_symlink(pointsTo, path);
        if (std::string(c.name) == "chain of links")
            fs::create_symlink("real.json", dir_ / "links" / "second.json");

        const auto attempt = SetAndSave(path);
        EXPECT_EQ(attempt.saveError, "");
        EXPECT_EQ(fs::read_symlink(path), pointsTo);
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
        auto expected = Json(R"({"ObjectProperties/WidgetVisibility": "0"})");
        if (c.targetExists)
            expected["Other/Key"] = "kept";
        EXPECT_EQ(Json(Read(target)), expected);
        // Nothing left beside the link or the target.
        std::vector<std::string> links = {"prefs.json"};
        if (std::string(c.name) == "chain of links")
            links = {"prefs.json", "real.json", "second.json"};
        EXPECT_EQ(Entries(dir_ / "links"), links);
        if (target.parent_path() == dir_ / "elsewhere") {
            EXPECT_EQ(Entries(dir_ / "elsewhere"),
                      std::vector<std::string>{target.filename().string()});
        }
    }
}

// A file of several names (hard links) is written in place: a rename would give the store's name a
// new file and leave the old text to the others. A malformed one is copied aside first.
TEST_F(PrefStoreFileTest, HardLinkedFileIsWrittenInPlaceForEveryName) {
    struct Case {
        const char* name;
        const char* path;   // the store's path, under dir_
        const char* target; // its file, under dir_, which has a second name "elsewhere/second.json"
        std::string text;
        const char* saved; // what every name holds after the save
    };
    const char* const withOther = R"({"ObjectProperties/WidgetVisibility": "0", "Other/Key": "a"})";
    const Case cases[] = {
        {"well-formed", "elsewhere/prefs.json", "elsewhere/prefs.json", R"({"Other/Key": "a"})",
         withOther},
        {"longer than what replaces it", "elsewhere/prefs.json", "elsewhere/prefs.json",
         R"({"Other/Key": "a"})" + std::string(300, ' '), withOther},
        {"through a symbolic link", "links/prefs.json", "elsewhere/real.json",
         R"({"Other/Key": "a"})", withOther},
        {"malformed", "elsewhere/prefs.json", "elsewhere/prefs.json", "{ broken",
         R"({"ObjectProperties/WidgetVisibility": "0"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "links");
        fs::create_directories(dir_ / "elsewhere");
        const auto target = dir_ / c.target;
        const auto second = dir_ / "elsewhere/second.json";
        Write(target, c.text);
        ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
        fs::create_hard_link(target, second);
        if (c.path != std::string(c.target))
            fs::create_symlink("../elsewhere/real.json", dir_ / c.path);

        const auto attempt = SetAndSave(dir_ / c.path);
        EXPECT_EQ(attempt.saveError, "");
        struct stat first {};
        struct stat other {};
        ASSERT_EQ(::lstat(target.c_str(), &first), 0);
        ASSERT_EQ(::lstat(second.c_str(), &other), 0);
        EXPECT_EQ(first.st_ino, other.st_ino);
        EXPECT_EQ(first.st_nlink, 2U);
        EXPECT_EQ(first.st_mode & 07777, 0640U);
        const auto saved = Read(second);
        EXPECT_EQ(Json(saved), Json(c.saved));
        // Nothing of the old text is left after the new.
        EXPECT_EQ(saved.find_last_not_of('\n'), saved.rfind('}')) << saved;
        std::vector<std::string> names = {target.filename().string(), "second.json"};
        if (c.text == "{ broken") {
            const auto aside = fs::path(target.string() + ".bad");
            EXPECT_EQ(Read(aside), c.text);
            EXPECT_EQ(fs::hard_link_count(aside), 1U);
            EXPECT_EQ(Mode(aside) & 07777, 0640U);
            names.push_back(aside.filename().string());
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(Entries(dir_ / "elsewhere"), names);
    }
}

// Two stores on one file, as two runs of the program: each save writes only its own changes
// over what the file holds by then, so neither reverts the other.
TEST_F(PrefStoreFileTest, SaveKeepsWhatAnotherStoreSavedMeanwhile) {
    const auto file = File("prefs.json");
    Write(file, R"({"ObjectProperties/WidgetVisibility": "1", "Other/Key": "a"})");
    PrefStore first(file), second(file);
    ASSERT_EQ(first.Load().result, LoadStatus::Result::Loaded);
    ASSERT_EQ(second.Load().result, LoadStatus::Result::Loaded);
    Pref<bool> firstPref(kKey, true), secondPref(kKey, true);
    firstPref.AttachStore(first);
    secondPref.AttachStore(second);

    secondPref.Set(false);
    second.Save();
    first.SetText(L"Other/Key", L"b");
    first.Save();
    EXPECT_EQ(Json(Read(file)), Json(R"({"ObjectProperties/WidgetVisibility": "0",
                                         "Other/Key": "b"})"));

    // The second store still has the "Other/Key" it read at the start; its next save must not
    // bring that back.
    secondPref.Set(true);
    second.Save();
    EXPECT_EQ(Json(Read(file)), Json(R"({"ObjectProperties/WidgetVisibility": "1",
                                         "Other/Key": "b"})"));
    firstPref.DetachStore(first);
    secondPref.DetachStore(second);
}

TEST_F(PrefStoreFileTest, ChangeThatCouldNotBeSavedIsSavedByTheNextSave) {
    const auto file = File("prefs.json");
    Write(file, R"({"Other/Key": "a"})");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    PrefStore store(file);
    ASSERT_EQ(store.Load().result, LoadStatus::Result::Loaded);
    Pref<bool> pref(kKey, true);
    pref.AttachStore(store);
    pref.Set(false);
    EXPECT_THROW(store.Save(), VlrPref::SaveError);
    EXPECT_EQ(Read(file), R"({"Other/Key": "a"})");

    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    store.Save();
    EXPECT_EQ(Json(Read(file)), Json(R"({"ObjectProperties/WidgetVisibility": "0",
                                         "Other/Key": "a"})"));
    pref.DetachStore(store);
}

TEST_F(PrefStoreFileTest, MalformedFileFoundAtSaveIsKeptAside) {
    const auto file = File("prefs.json");
    PrefStore store(file);
    ASSERT_EQ(store.Load().result, LoadStatus::Result::NoFile);
    Pref<bool> pref(kKey, true);
    pref.AttachStore(store);
    // Something else wrote the file since: not ours to lose.
    Write(file, "{ not json");
    pref.Set(false);
    store.Save();
    EXPECT_EQ(Read(File("prefs.json.bad")), "{ not json");
    EXPECT_EQ(Json(Read(file)), Json(R"({"ObjectProperties/WidgetVisibility": "0"})"));
    EXPECT_EQ(store.TakeWarnings().size(), 1U);
    pref.DetachStore(store);
}

// Each malformed file set aside keeps a name of its own, the one its warning gives, up to a bound
// past which the oldest go. What else bears such a name (a link, a folder) is neither replaced,
// followed nor removed.
TEST_F(PrefStoreFileTest, EachMalformedFileSetAsideIsKeptUnderTheNameItsWarningGives) {
    const auto file = File("prefs.json");
    Write(File("outside.txt"), "outside");
    fs::create_symlink("outside.txt", File("prefs.json.bad"));
    fs::create_directory(File("prefs.json.bad.2"));
    Write(File("prefs.json.bad.2") / "kept", "x");
    const std::vector<std::string> others = {"outside.txt", "prefs.json", "prefs.json.bad",
                                             "prefs.json.bad.2"};

    const std::size_t setAside = velor::prefs::kKeptSetAsideCopies + 3;
    std::vector<fs::path> copies; // in the order they were made
    for (std::size_t n = 0; n < setAside; ++n) {
        SCOPED_TRACE(n);
        const std::string text = "{ broken " + std::to_string(n);
        Write(file, text);
        const auto before = Entries(dir_);
        PrefStore store(file);
        ASSERT_EQ(store.Load().result, LoadStatus::Result::Malformed);
        Pref<bool> pref(kKey, true);
        pref.AttachStore(store);
        pref.Set(false);
        store.Save();
        pref.DetachStore(store);

        std::vector<std::string> made;
        for (const auto& name : Entries(dir_))
            if (std::find(before.begin(), before.end(), name) == before.end())
                made.push_back(name);
        ASSERT_EQ(made.size(), 1U);
        const auto copy = File(made.front());
        EXPECT_EQ(Read(copy), text);
        const auto warnings = store.TakeWarnings();
        ASSERT_EQ(warnings.size(), 1U);
        EXPECT_TRUE(warnings.front().ends_with(" " + copy.string())) << warnings.front();
        copies.push_back(copy);
    }
    for (std::size_t n = 0; n < setAside; ++n) {
        if (n + velor::prefs::kKeptSetAsideCopies < setAside)
            EXPECT_FALSE(fs::exists(fs::symlink_status(copies[n]))) << copies[n];
        else
            EXPECT_EQ(Read(copies[n]), "{ broken " + std::to_string(n));
    }
    EXPECT_EQ(Entries(dir_).size(), others.size() + velor::prefs::kKeptSetAsideCopies);
    EXPECT_EQ(fs::read_symlink(File("prefs.json.bad")), "outside.txt");
    EXPECT_EQ(Read(File("outside.txt")), "outside");
    EXPECT_EQ(Read(File("prefs.json.bad.2") / "kept"), "x");
}

// A save killed between writing its temporary and renaming it leaves the temporary behind; the
// next save removes such leftovers beside the file it replaces: regular files of exactly that
// name, nothing else, and nothing a link leads to.
TEST_F(PrefStoreFileTest, SaveRemovesTemporariesKilledSavesLeftAndNothingElse) {
    struct Case {
        const char* name;
        const char* path;   // the store's path, under dir_
        const char* target; // the file replaced, under dir_
    };
    const std::vector<std::string> leftovers = {"tmp4242-0", "tmp1-17", "tmp4194304-100"};
    // Regular files beside the target whose names are not of the pattern.
    const std::vector<std::string> notOurs = {"tmp-0",    "tmp10-",   "tmp11-0.old", "tmpx-0",
                                              "tmp12",    ".tmp13-0", "tmp+1-0",     "tmp14-0-1",
                                              "tmp 15-0", "tmp17-0@", "tmp18-0~",    "tmp-1-0"};
    for (const Case& c : {Case{"the file itself", "store/prefs.json", "store/prefs.json"},
                          Case{"through a link", "links/prefs.json", "elsewhere/real.json"}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        for (const char* folder : {"store", "links", "elsewhere"})
            fs::create_directories(dir_ / folder);
        const bool throughLink = c.path != std::string(c.target);
        const auto target = dir_ / c.target;
        const auto folder = target.parent_path();
        const auto named = [&](const std::string& suffix) {
            return folder / (target.filename().string() + "." + suffix);
        };
        if (throughLink)
            fs::create_symlink("../elsewhere/real.json", dir_ / c.path);
        Write(target, R"({"Other/Key": "kept"})");
        for (const auto& suffix : leftovers)
            Write(named(suffix), "half a save");
        std::vector<std::string> kept = {target.filename().string()};
        for (const auto& suffix : notOurs) {
            Write(named(suffix), "not ours");
            kept.push_back(named(suffix).filename().string());
        }
        // A link, a folder and a FIFO of the very pattern, and a temporary of another store.
        Write(dir_ / "outside.txt", "outside");
        fs::create_symlink("../outside.txt", named("tmp20-0"));
        fs::create_directory(named("tmp21-0"));
        Write(named("tmp21-0") / "kept", "x");
        ASSERT_EQ(::mkfifo(named("tmp22-0").c_str(), 0644), 0);
        Write(folder / "other.json.tmp23-0", "another store's");
        for (const char* suffix : {"tmp20-0", "tmp21-0", "tmp22-0"})
            kept.push_back(named(suffix).filename().string());
        kept.push_back("other.json.tmp23-0");
        // Beside a link is not where its saves write.
        if (throughLink)
            Write(dir_ / "links/prefs.json.tmp24-0", "not beside the target");

        const auto attempt = SetAndSave(dir_ / c.path);
        EXPECT_EQ(attempt.saveError, "");
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(Entries(folder), kept);
        EXPECT_EQ(Json(Read(target))["Other/Key"], "kept");
        EXPECT_EQ(Read(dir_ / "outside.txt"), "outside");
        EXPECT_EQ(fs::read_symlink(named("tmp20-0")), "../outside.txt");
        EXPECT_EQ(Read(named("tmp21-0") / "kept"), "x");
        EXPECT_TRUE(S_ISFIFO(Mode(named("tmp22-0"))));
        if (throughLink) {
            EXPECT_EQ(Entries(dir_ / "links"),
                      (std::vector<std::string>{"prefs.json", "prefs.json.tmp24-0"}));
        }
    }
}

// The temporary of a save that holds the lock is its own, however it looks: a save waiting for
// the lock leaves it alone, and saves on top of what that save renamed into place.
TEST_F(PrefStoreFileTest, TemporaryOfASaveHoldingTheLockIsLeftToIt) {
    if (!std::ifstream("/proc/locks"))
        GTEST_SKIP() << "no /proc/locks to see a waiter in";
    const auto file = File("prefs.json");
    const auto temporary = File("prefs.json.tmp" + std::to_string(::getpid()) + "-0");
    std::optional<velor::prefs::StoreLock> holder(std::in_place, file);
    Write(temporary, R"({"Other/Key": "from the holder"})");

    Attempt waiting;
    std::atomic<bool> saved = false;
    std::thread saver([&] {
        waiting = SetAndSave(file);
        saved = true;
    });
    while (!saved && !WaitsForAFlock(::getpid()))
        std::this_thread::yield();
    EXPECT_FALSE(saved) << "the save did not wait for the lock";
    EXPECT_EQ(Read(temporary), R"({"Other/Key": "from the holder"})");
    EXPECT_EQ(::rename(temporary.c_str(), file.c_str()), 0);
    holder.reset();
    saver.join();

    EXPECT_EQ(waiting.saveError, "");
    EXPECT_EQ(Json(Read(file)), Json(R"({"ObjectProperties/WidgetVisibility": "0",
                                         "Other/Key": "from the holder"})"));
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"prefs.json"});
}

TEST_F(PrefStoreFileTest, LockExcludesOtherHoldersAndLeavesNoFile) {
    const auto file = File("prefs.json");
    const auto lockFile = File("prefs.json.lock");
    {
        velor::prefs::StoreLock lock(file);
        const int other = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(other, 0);
        EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
        EXPECT_EQ(errno, EWOULDBLOCK);
        ::close(other);
    }
    EXPECT_FALSE(fs::exists(lockFile));
    // A lock file that is a link is never followed.
    fs::create_symlink("elsewhere", lockFile);
    EXPECT_THROW(velor::prefs::StoreLock{file}, std::system_error);
    EXPECT_FALSE(fs::exists(File("elsewhere")));
}

// A second lock of the store, by another process or by another open in this one, waits for the
// first to be released: it is seen waiting, never holds the lock meanwhile, and has it after.
TEST_F(PrefStoreFileTest, SecondLockOfTheStoreWaitsForTheFirst) {
    if (!std::ifstream("/proc/locks"))
        GTEST_SKIP() << "no /proc/locks to see a waiter in";
    const auto file = File("prefs.json");
    // Takes the second lock once told to go; answers 'L' on done once it holds it, 'E' if refused.
    const auto contend = [&file](int go, int done) {
        char signal = 0;
        if (::read(go, &signal, 1) != 1)
            return;
        char answer = 'L';
        try {
            const velor::prefs::StoreLock second(file);
            (void)!::write(done, &answer, 1);
        } catch (const std::system_error&) {
            answer = 'E';
            (void)!::write(done, &answer, 1);
        }
    };
    for (const bool inAnotherProcess : {true, false}) {
        SCOPED_TRACE(inAnotherProcess ? "another process" : "another open in this process");
        int go[2], done[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(done), 0);
        // The child is made before the first lock: it must not inherit the first lock's open.
        pid_t child = -1;
        std::thread thread;
        if (inAnotherProcess) {
            child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                contend(go[0], done[1]);
                ::_exit(0);
            }
            // Only the child writes: should it die, the read end sees the end of the pipe.
            ::close(std::exchange(done[1], -1));
        } else {
            thread = std::thread(contend, go[0], done[1]);
        }
        std::optional<velor::prefs::StoreLock> first(std::in_place, file);
        ASSERT_EQ(::write(go[1], "g", 1), 1);

        // Until the second is seen waiting, it must not answer.
        char early = 0;
        for (pollfd answer{done[0], POLLIN, 0};
             early == 0 && !WaitsForAFlock(inAnotherProcess ? child : ::getpid());)
            if (::poll(&answer, 1, 10) > 0 && ::read(done[0], &early, 1) != 1)
                early = '?';
        EXPECT_EQ(early, 0) << "the second lock answered '" << early
                            << "' while the first was held";
        first.reset();
        char answer = early;
        if (early == 0) {
            EXPECT_EQ(::read(done[0], &answer, 1), 1);
        }
        EXPECT_EQ(answer, 'L');

        if (inAnotherProcess) {
            int status = -1;
            EXPECT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        } else {
            thread.join();
        }
        for (const int fd : {go[0], go[1], done[0], done[1]})
            if (fd >= 0)
                ::close(fd);
        EXPECT_FALSE(fs::exists(File("prefs.json.lock")));
    }
}

} // namespace
