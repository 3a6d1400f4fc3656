/*
 * Checks how preference values travel between JSON files on disk, a PrefStore and the CPrefObject
 * instances attached to it. The usual path is to load the store, attach an object, set a value,
 * save, then detach while the store still exists. Expected files are compared as parsed JSON, so
 * layout and member order do not matter. Stored values are text, and the attached object's type
 * decides which texts are accepted. The cases also cover refused files, refused texts, unknown
 * keys and two objects sharing one key.
 */
#include "PrefTestSupport.h"

#include "host/prefs/CPrefObject.h"
#include "host/prefs/PrefExceptions.h"
#include "host/prefs/PrefStore.h"
#include "platform/utils/ControlText.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <typeinfo>

namespace {

using VlrPref::LoadStatus;
using VlrPref::PrefStore;

// Announcements go nowhere: these tests are about the store alone.
struct NoManager {
    // One instance serves the whole process, so the count of changes carries over from one test to
    // the next.
    static NoManager& GetInstance() {
        static NoManager manager;
        return manager;
    }
    void NotifyChanged(IAppPrefObject&) { ++changes; }
    int changes = 0;
};

template <class T> using Pref = CPrefObject<T, NoManager>;

// The slash is part of the name: the file holds this key as one flat member, not as nested
// objects.
constexpr auto kKey = L"ObjectProperties/WidgetVisibility";

using PrefStoreTest = PrefFileTest;

TEST_F(PrefStoreTest, ValueWrittenIsReadBackByAnotherStoreOfTheFile) {
    const auto file = File("prefs.json");
    {
        // The inner scope ends the first store and its object before the file is checked, so the
        // second store can get the value only from disk.
        PrefStore store(file);
        EXPECT_EQ(store.Load().result, LoadStatus::Result::NoFile);
        Pref<bool> pref(kKey, true);
        pref.AttachStore(store);
        pref.Set(false);
        store.Save();
        pref.DetachStore(store);
    }
    EXPECT_EQ(nlohmann::json::parse(Read(file)),
              nlohmann::json::parse(R"({"ObjectProperties/WidgetVisibility": "0"})"));

    PrefStore again(file);
    EXPECT_EQ(again.Load().result, LoadStatus::Result::Loaded);
    // The default is the opposite of the saved value, so reading false proves that the file was
    // used.
    Pref<bool> pref(kKey, true);
    pref.AttachStore(again);
    EXPECT_FALSE(pref.Get());
    pref.DetachStore(again);
}

TEST_F(PrefStoreTest, KeysNoObjectUsesAreKeptAsTheyAre) {
    const auto file = File("prefs.json");
    Write(file, R"({"App/LastBehaviour": "1", "Other/Text": "grün"})");
    PrefStore store(file);
    ASSERT_TRUE(store.Load().Ok());
    Pref<bool> pref(kKey, true);
    pref.AttachStore(store);
    pref.Set(false);
    // No object holds this key, yet the store accepts new text because the key came in with the
    // file. A key that is neither loaded nor held throws PrefNotFound instead.
    store.SetText(L"Other/Text", L"blau");
    store.Save();
    pref.DetachStore(store);

    EXPECT_EQ(nlohmann::json::parse(Read(file)), nlohmann::json::parse(R"({
        "App/LastBehaviour": "1", "Other/Text": "blau",
        "ObjectProperties/WidgetVisibility": "0"})"));
    // The stored text of a key stays when its last object leaves.
    EXPECT_FALSE(store.Holds(kKey));
    ASSERT_TRUE(store.GetText(kKey));
    EXPECT_EQ(store.GetText(kKey)->text, L"0");
    // The comparison covers order too: the keys come back sorted, with "ObjectProperties" before
    // "Other" because b precedes t.
    EXPECT_EQ(store.GetKeys(),
              (std::vector<std::wstring>{L"App/LastBehaviour", kKey, L"Other/Text"}));
}

TEST_F(PrefStoreTest, FileTextThatIsNotAPreferenceFileIsRefused) {
    // Some entries are valid JSON of the wrong shape: the top level must be an object, its values
    // strings and its keys not empty. The \xc3 byte starts a two-byte UTF-8 character that the
    // closing quote cuts short. The last number fits the JSON grammar, but its exponent is far
    // beyond what a double can hold.
    const char* texts[] = {
        "",
        "{",
        "[]",
        "null",
        "\"x\"",
        R"({"a": 1})",
        R"({"a": true})",
        R"({"a": null})",
        R"({"a": {"b": "1"}})",
        R"({"": "1"})",
        "{\"a\": \"\xc3\"}",
        R"({"a": "1"} trailing)",
        R"({"a": -31110E11015})",
    };
    for (const char* text : texts) {
        std::string error;
        EXPECT_FALSE(PrefStore::ParseFileText(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    std::string error;
    const auto parsed = PrefStore::ParseFileText(R"({"a/b": "1", "c": "\u00e9"})", error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->at(L"c"), L"é");
}

TEST_F(PrefStoreTest, MalformedFileGivesAnEmptyStoreAndIsKeptAside) {
    const auto file = File("prefs.json");
    Write(file, R"({"ObjectProperties/WidgetVisibility": )");
    PrefStore store(file);
    const auto status = store.Load();
    EXPECT_EQ(status.result, LoadStatus::Result::Malformed);
    EXPECT_NE(status.message.find("prefs.json"), std::string::npos);
    EXPECT_TRUE(store.GetKeys().empty());

    Pref<bool> pref(kKey, true);
    pref.AttachStore(store);
    EXPECT_TRUE(pref.Get());
    pref.Set(false);
    store.Save();
    pref.DetachStore(store);

    auto aside = file;
    aside += ".bad";
    EXPECT_EQ(Read(aside), R"({"ObjectProperties/WidgetVisibility": )");
    EXPECT_EQ(nlohmann::json::parse(Read(file)),
              nlohmann::json::parse(R"({"ObjectProperties/WidgetVisibility": "0"})"));
    // Load, attach, set and save together leave a single warning.
    EXPECT_EQ(store.TakeWarnings().size(), 1U);
}

TEST_F(PrefStoreTest, UnreadableFileGivesAnEmptyStore) {
    // The path names an existing directory, so the outcome is Unreadable rather than NoFile, and
    // saving to it throws.
    PrefStore folder(dir_);
    EXPECT_EQ(folder.Load().result, LoadStatus::Result::Unreadable);
    EXPECT_TRUE(folder.GetKeys().empty());
    EXPECT_THROW(folder.Save(), VlrPref::StoreError);
}

TEST_F(PrefStoreTest, SaveReplacesTheFileWhole) {
    const auto file = File("nested/folder/prefs.json");
    PrefStore store(file);
    store.Load();
    Pref<bool> pref(kKey, true);
    pref.AttachStore(store);
    pref.Set(false);
    store.Save();
    // Going back to the default still writes an explicit "1"; the key is not dropped from the
    // file.
    pref.Set(true);
    store.Save();
    pref.DetachStore(store);

    EXPECT_EQ(nlohmann::json::parse(
                  Read(file))[nlohmann::json::string_t("ObjectProperties/WidgetVisibility")],
              "1");
    // Only the file itself is left: no temporary beside it.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(file.parent_path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(PrefStoreTest, StoredTextTheKeyRefusesReadsTheDefault) {
    // Only the exact texts "0" and "1" count for a bool. Several of these would give true under a
    // lenient conversion, so the false default shows that they were refused.
    for (const char* text : {"true", "01", " 1", "", "1 "}) {
        const auto file = File("prefs.json");
        Write(file, std::string(R"({"ObjectProperties/WidgetVisibility": ")") + text + "\"}");
        PrefStore store(file);
        ASSERT_EQ(store.Load().result, LoadStatus::Result::Loaded);
        Pref<bool> pref(kKey, false);
        pref.AttachStore(store);
        EXPECT_FALSE(pref.Get()) << text;
        // Get alone cannot tell a stored false from the default; hasOwnValue can.
        EXPECT_FALSE(store.Read(kKey).hasOwnValue) << text;
        // Reading twice adds no further warning for the same refused text.
        EXPECT_EQ(store.TakeWarnings().size(), 1U) << text;
        // The text is not lost until a value replaces it.
        store.Save();
        EXPECT_EQ(nlohmann::json::parse(
                      Read(file))[nlohmann::json::string_t("ObjectProperties/WidgetVisibility")],
                  text);
        pref.DetachStore(store);
    }
}

// A long key or value is cut for a message between characters, never inside one: the message
// stays UTF-8 whatever characters the text holds.
TEST_F(PrefStoreTest, MessagesCutLongTextsBetweenCharacters) {
    const auto file = File("prefs.json");
    // The cut comes at 60 bytes and é takes two. With 58 letters the first é ends exactly at 60
    // and is kept; with 59 it would end at 61, so it is dropped whole; with 60 there is no room
    // left.
    for (const std::size_t before : {58, 59, 60}) {
        SCOPED_TRACE(before);
        const std::string text = std::string(before, 'k') + "\u00e9\u00e9\u2026 and more";
        const std::string kept = std::string(before, 'k') + (before < 59 ? "\u00e9" : "");
        // The number as value makes the file malformed, which brings the long key into the
        // message. Below, the same text is a value that the bool refuses.
        Write(file, nlohmann::json{{text, 1}}.dump());
        PrefStore malformed(file);
        const auto status = malformed.Load();
        EXPECT_NE(status.message.find("the value of \"" + kept + "...\" is not a string"),
                  std::string::npos)
            << status.message;

        Write(file, nlohmann::json{{"ObjectProperties/WidgetVisibility", text}}.dump());
        PrefStore refused(file);
        ASSERT_EQ(refused.Load().result, LoadStatus::Result::Loaded);
        Pref<bool> pref(kKey, false);
        pref.AttachStore(refused);
        const auto warnings = refused.TakeWarnings();
        ASSERT_EQ(warnings.size(), 1U);
        for (const std::string& message : {status.message, warnings[0]})
            EXPECT_EQ(velor::EscapeControls(message), message) << "not UTF-8: " << message;
        pref.DetachStore(refused);
    }
}

TEST_F(PrefStoreTest, TextAccessConvertsThroughTheKeysPolicy) {
    PrefStore store;
    Pref<bool> pref(kKey, true);
    pref.AttachStore(store);

    ASSERT_TRUE(store.GetText(kKey));
    EXPECT_EQ(store.GetText(kKey)->text, L"1");
    EXPECT_TRUE(store.GetText(kKey)->isDefault);

    store.SetText(kKey, L"0");
    EXPECT_FALSE(pref.Get());
    EXPECT_EQ(store.GetText(kKey)->text, L"0");
    EXPECT_FALSE(store.GetText(kKey)->isDefault);

    // Unlike refused text from a file, which falls back to the default with a warning, refused
    // text given here throws and leaves the earlier value in place.
    for (const wchar_t* text : {L"true", L"01", L" 1", L"", L"1 "})
        EXPECT_THROW(store.SetText(kKey, text), VlrPref::Detail::BadConversion) << text;
    EXPECT_FALSE(pref.Get());

    EXPECT_FALSE(store.GetText(L"No/Such"));
    EXPECT_THROW(store.SetText(L"No/Such", L"1"), VlrPref::PrefNotFound);
    pref.DetachStore(store);
}

TEST_F(PrefStoreTest, KeysNotEnteredAreNotFound) {
    PrefStore store;
    EXPECT_THROW(store.Read(kKey), VlrPref::PrefNotFound);
    EXPECT_THROW(store.Write(kKey, VlrUtils::Any(true)), VlrPref::PrefNotFound);
    EXPECT_THROW(store.Enter(kKey, Pref<bool>(kKey, true), {}, nullptr, nullptr),
                 std::invalid_argument);
}

TEST_F(PrefStoreTest, SharedKeyUsesTheFirstObjectsPolicyUntilItLeaves) {
    PrefStore store;
    Pref<std::int32_t> number(kKey, 0);
    Pref<bool> flag(kKey, true);
    // Attach order matters: the integer comes first, so its policy governs the key.
    number.AttachStore(store);
    flag.AttachStore(store);
    store.SetText(kKey, L"1");

    // The key's value is the integer's: reading it as a bool is a type error.
    EXPECT_EQ(number.Get(), 1);
    EXPECT_THROW(flag.Get(), std::bad_cast);
    EXPECT_THROW(flag.Set(false), std::bad_cast);

    // Once the integer leaves, the key passes to the bool's policy, which also accepts "1", so Get
    // stops throwing.
    number.DetachStore(store);
    EXPECT_TRUE(store.Holds(kKey));
    EXPECT_TRUE(flag.Get());
    flag.DetachStore(store);
    EXPECT_FALSE(store.Holds(kKey));
}

} // namespace
