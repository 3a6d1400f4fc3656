/*
 * Covers the path from a module name to a displayed text: the module name and the current language
 * pick a JSON table in the resource directory, a successful load makes that table current, and
 * GetString reads from it. A failed load clears the current module and keeps a reason for
 * GetLastError. The language object and the current module are shared by the whole process, so the
 * fixture points them at a scratch folder and puts them back afterwards. The later tests cover
 * CheckLanguage, which judges the tables of a language without switching to it.
 */
#include "host/resources/IGLB_UILanguage.h"
#include "host/resources/Resources.h"
#include "platform/resources/UILanguage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Framework::Resources::GetString;

// The tests' own tables use this key, and the shipped English table must hold it too.
constexpr auto kWordCountKey = L"60d7ce35-3622-4d03-bbbb-25d4c29478d1";
// Callers may pass the module name with its .dll ending; the table's file name does without it.
constexpr auto kModule = L"ObjectPropertiesIntl.dll";

// Points the shared language object at a folder of the test's own, so that only tables written by
// the test are found until it sets another directory.
class UILanguageTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("op-lang-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        language().SetResourceDirectory(dir_);
    }
    void TearDown() override {
        // These settings outlive the test, so each is put back for the next one. An empty path
        // selects the default directory again, and this comes before the folder is removed.
        language().SetResourceDirectory({});
        language().SetLanguage(L"en");
        Framework::Resources::SetModule(nullptr);
        fs::remove_all(dir_);
    }

    static IGLB_UILanguage& language() { return IGLB_UILanguage::GetInst(); }

    void WriteTable(const std::string& file, const std::string& text) {
        std::ofstream(dir_ / file, std::ios::binary) << text;
    }

    fs::path dir_;
};

TEST_F(UILanguageTest, LoadsTheTableOfTheCurrentLanguageAndMakesItCurrent) {
    WriteTable("ObjectPropertiesIntl.en.json",
               R"({"texts": {"60d7ce35-3622-4d03-bbbb-25d4c29478d1": "Words: %d"}})");
    WriteTable("ObjectPropertiesIntl.de.json",
               R"({"texts": {"60d7ce35-3622-4d03-bbbb-25d4c29478d1": "Wörter: %d"}})");

    const ResourceHandle english = language().LoadLocalizedResourceModule(kModule);
    ASSERT_NE(english, nullptr) << language().GetLastError();
    EXPECT_EQ(Framework::Resources::GetModule(), english);
    EXPECT_EQ(GetString(kWordCountKey), L"Words: %d");
    // Keys are matched whatever their letter case, although the table holds this one in lower
    // case.
    EXPECT_EQ(GetString(L"60D7CE35-3622-4D03-BBBB-25D4C29478D1"), L"Words: %d");
    // A successful load leaves no error text behind.
    EXPECT_TRUE(language().GetLastError().empty());

    language().SetLanguage(L"de");
    // The name without its ending finds the same module, now through the de table because the
    // language was changed first.
    const ResourceHandle german = language().LoadLocalizedResourceModule(L"ObjectPropertiesIntl");
    ASSERT_NE(german, nullptr) << language().GetLastError();
    EXPECT_EQ(GetString(kWordCountKey), L"Wörter: %d");
    // A handle given out earlier stays valid and keeps its own texts.
    EXPECT_EQ(GetString(english, kWordCountKey), L"Words: %d");
}

TEST_F(UILanguageTest, MissingKeyOrModuleGivesEmptyText) {
    WriteTable("ObjectPropertiesIntl.en.json", R"({"texts": {}})");
    const ResourceHandle module = language().LoadLocalizedResourceModule(kModule);
    ASSERT_NE(module, nullptr);
    // A key the table lacks and a text that is no GUID both read as empty instead of failing.
    EXPECT_EQ(GetString(kWordCountKey), L"");
    EXPECT_EQ(GetString(L"not a key"), L"");

    // With no current module, and with an explicit null handle, lookups still answer with an empty
    // text.
    Framework::Resources::SetModule(nullptr);
    EXPECT_EQ(GetString(kWordCountKey), L"");
    EXPECT_EQ(GetString(nullptr, kWordCountKey), L"");
}

TEST_F(UILanguageTest, FailedLoadAnswersNullAndSaysWhy) {
    WriteTable("ObjectPropertiesIntl.en.json",
               R"({"texts": {"60d7ce35-3622-4d03-bbbb-25d4c29478d1": "Words: %d"}})");
    // A load that works comes first, so that the first failure below has a current module to
    // clear.
    ASSERT_NE(language().LoadLocalizedResourceModule(kModule), nullptr);

    // The JSON breaks off inside a key, so the file is found but cannot be parsed.
    WriteTable("Broken.en.json", "{\"texts\": {\"60d7ce35");
    // A folder that bears a table's name must fail like a missing or broken file.
    fs::create_directories(dir_ / "Folder.en.json");
    // Names with a path in them must fail as well, and so must those with nothing left once the
    // ending is taken off.
    const wchar_t* failing[] = {L"Missing.dll",
                                L"Broken.dll",
                                L"Folder.dll",
                                L"../ObjectPropertiesIntl.dll",
                                L"sub/ObjectPropertiesIntl.dll",
                                L".dll",
                                L""};
    for (const wchar_t* name : failing) {
        EXPECT_EQ(language().LoadLocalizedResourceModule(name), nullptr);
        EXPECT_FALSE(language().GetLastError().empty());
        // The failed load leaves no module current: texts read empty rather than stale.
        EXPECT_EQ(Framework::Resources::GetModule(), nullptr);
    }

    // Choosing a language does not require a table for it: SetLanguage accepts fr, and only the
    // load fails, naming the file it looked for.
    language().SetLanguage(L"fr");
    EXPECT_EQ(language().LoadLocalizedResourceModule(kModule), nullptr);
    EXPECT_NE(language().GetLastError().find("ObjectPropertiesIntl.fr.json"), std::string::npos);
}

TEST_F(UILanguageTest, LanguageTagsAreChecked) {
    // The tags are empty, hold a path, a space or a slash, or are too long: the last has 17
    // letters.
    for (const wchar_t* tag : {L"", L"../en", L"en us", L"en/gb", L"abcdefghijklmnopq"})
        EXPECT_THROW(language().SetLanguage(tag), std::invalid_argument);
    // A refused tag leaves the language as it was.
    EXPECT_EQ(language().GetLanguage(), L"en");
    language().SetLanguage(L"pt-BR");
    EXPECT_EQ(language().GetLanguage(), L"pt-BR");
}

TEST_F(UILanguageTest, ShippedEnglishTableLoads) {
    // Drops the fixture's folder in favour of the default directory, where the shipped tables are
    // looked up.
    language().SetResourceDirectory({});
    EXPECT_NE(language().GetResourceDirectory(), dir_);
    ASSERT_NE(language().LoadLocalizedResourceModule(kModule), nullptr)
        << language().GetLastError();
    // Formatting the shipped text also proves that its placeholder takes a number: a text that did
    // not fit would come back unfilled.
    EXPECT_EQ(Framework::Resources::Format(GetString(kWordCountKey), 12), L"Words: 12");
}

using velor::resources::LanguageError;
using velor::resources::UILanguage;

// The English table is the yardstick for other languages; of its three keys, the tests below leave
// some out on purpose.
constexpr auto kEnglishTable = R"({"language": "en", "texts": {
    "60d7ce35-3622-4d03-bbbb-25d4c29478d1": "Words: %d",
    "00000000-0000-0000-0000-000000000001": "One",
    "00000000-0000-0000-0000-000000000002": "Two"}})";

// A language is checked against the tables before a host chooses it: a table that cannot be used
// stops it, naming the file and why.
TEST_F(UILanguageTest, LanguageWhoseTableCannotBeUsedIsRefused) {
    // One way to spoil the table: make puts something at the table's path, or nothing, and reason
    // is a piece of the message expected for it.
    struct Case {
        const char* name;
        std::function<void(const fs::path& table)> make;
        const char* reason;
    };
    // The last kinds must be told by file type, not by reading: opening a FIFO that has no writer
    // blocks, and /dev/zero never ends. A link is judged by what it leads to.
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, "no such resource table"},
        {"malformed",
         [](const fs::path& table) { std::ofstream(table) << R"({"texts": {"60d7ce35)"; },
         "not valid JSON"},
        {"texts of the wrong type",
         [](const fs::path& table) {
             std::ofstream(table) << R"({"texts": {"60d7ce35-3622-4d03-bbbb-25d4c29478d1": 7}})";
         },
         "is not a string"},
        {"texts not an object",
         [](const fs::path& table) { std::ofstream(table) << R"({"texts": ["Words"]})"; },
         "\"texts\" is not an object"},
        {"folder", [](const fs::path& table) { fs::create_directories(table); },
         "is a folder, not a resource table"},
        {"FIFO", [](const fs::path& table) { ASSERT_EQ(::mkfifo(table.c_str(), 0644), 0); },
         "is a FIFO, not a resource table"},
        {"loop of links", [](const fs::path& table) { fs::create_symlink(table, table); },
         "is a loop of symbolic links"},
        {"link to a device", [](const fs::path& table) { fs::create_symlink("/dev/zero", table); },
         "is a device, not a resource table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left a file, a folder, a FIFO or a link at the same path, so
        // each starts from an empty folder. Removing a link leaves its target alone.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // A usable English table stands beside the spoiled one, so the refusal can only be about
        // the other language. In the missing case it is also the one trace of the module in the
        // folder.
        WriteTable("ObjectPropertiesIntl.en.json", kEnglishTable);
        const auto table = dir_ / "ObjectPropertiesIntl.xx.json";
        c.make(table);
        try {
            UILanguage::Instance().CheckLanguage(L"xx");
            // Reached only when nothing was thrown. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const LanguageError& e) {
            const std::string what = e.what();
            // The message must hold the full path of the table as well as the reason.
            EXPECT_NE(what.find(table.string()), std::string::npos) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        }
        // Nothing was chosen.
        EXPECT_EQ(language().GetLanguage(), L"en");
    }
    // The English table itself is checked for English.
    WriteTable("ObjectPropertiesIntl.en.json", "{");
    EXPECT_THROW(UILanguage::Instance().CheckLanguage(L"en"), LanguageError);
    // A tag that is malformed in itself is reported with another exception type than a table that
    // cannot be used.
    EXPECT_THROW(UILanguage::Instance().CheckLanguage(L"../en"), std::invalid_argument);
}

TEST_F(UILanguageTest, TableMissingEnglishTextsWarnsOnceNamingThem) {
    WriteTable("ObjectPropertiesIntl.en.json", kEnglishTable);
    // Holds one of the three English keys and one that English lacks; the extra key must not be
    // reported.
    WriteTable("ObjectPropertiesIntl.de.json",
               R"({"texts": {"60d7ce35-3622-4d03-bbbb-25d4c29478d1": "Wörter: %d",
                             "00000000-0000-0000-0000-0000000000ff": "extra"}})");
    // A second module with nothing missing, so the single warning expected below also shows that
    // complete tables stay silent.
    WriteTable("Complete.en.json", R"({"texts": {"00000000-0000-0000-0000-000000000001": "A"}})");
    WriteTable("Complete.de.json", R"({"texts": {"00000000-0000-0000-0000-000000000001": "B"}})");
    const auto warnings = UILanguage::Instance().CheckLanguage(L"de");
    ASSERT_EQ(warnings.size(), 1U);
    // Two missing keys share one warning, which counts them and lists them after the table's path.
    EXPECT_EQ(warnings[0], (dir_ / "ObjectPropertiesIntl.de.json").string() +
                               ": no text for 2 keys of the English table (they show blank): "
                               "00000000-0000-0000-0000-000000000001, "
                               "00000000-0000-0000-0000-000000000002");
    EXPECT_TRUE(UILanguage::Instance().CheckLanguage(L"en").empty());
}

} // namespace
