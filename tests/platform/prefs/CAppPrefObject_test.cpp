/*
 * Checks how preference objects, the one shared CAppPrefManager and its store work together. An
 * object reads its default until a store is attached; from then on its value comes from the store,
 * and a change is announced to listeners and saved as JSON text. The same values can be reached
 * through the manager by full key as text, where errors are thrown, while a write through the
 * object ignores a refused value and turns a failed save into a warning. Because the manager
 * outlives each test, the fixture begins and ends with no store attached.
 */
#include "PrefTestSupport.h"

#include "host/prefs/CAppPrefManager.h"
#include "host/prefs/CAppPrefObject.h"
#include "host/prefs/PrefExceptions.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace {

using VlrPref::LoadStatus;

class CAppPrefObjectTest : public PrefFileTest {
protected:
    // The store is detached before the listener is added, so nothing a previous store does is
    // recorded as a change of this test.
    void SetUp() override {
        PrefFileTest::SetUp();
        manager().DetachStore();
        // The callback holds a pointer to this fixture, so it must be removed before the fixture
        // is destroyed.
        listener_ = manager().AddChangeListener(
            [this](const std::wstring& key) { changes_.push_back(key); });
    }
    // Leftover warnings are taken last from the manager, after the detach, or they would be
    // counted by the next test that looks at them. The base class is torn down at the end, in
    // reverse of SetUp.
    void TearDown() override {
        manager().RemoveChangeListener(listener_);
        manager().DetachStore();
        manager().TakeWarnings();
        PrefFileTest::TearDown();
    }

    static CAppPrefManager& manager() { return CAppPrefManager::GetInstance(); }

    std::vector<std::wstring> changes_;
    std::size_t listener_ = 0;
};

constexpr auto kKey = L"ObjectProperties/WidgetVisibility";

// Only accepts false.
class OnlyFalse : public VlrPref::Validator {
public:
    bool IsValid(const VlrUtils::Any& value) const override { return !value.Get<bool>(); }
};

TEST_F(CAppPrefObjectTest, KeyAndReflectionTypes) {
    // With only a name, the key gets the prefix "ObjectProperties/" and the default is true. A
    // KeyPrefix argument replaces that prefix.
    CAppPrefObject<bool> pref(L"WidgetVisibility");
    EXPECT_EQ(pref.GetKey(), kKey);
    EXPECT_TRUE(pref.GetDefaultValue());
    EXPECT_EQ(CAppPrefObject<std::int32_t>(VlrPref::KeyPrefix{L"App"}, L"Last", 0).GetKey(),
              L"App/Last");

    // The reflected value type is a reference, while the getter returns a plain bool and the
    // setter takes a const reference; a caller that looks accessors up by type depends on the
    // exact forms.
    EXPECT_EQ(pref.GetValueType(), runtime_type::of<bool&>());
    EXPECT_EQ(pref.GetGetterType(), runtime_type::of<bool()>());
    EXPECT_EQ(pref.GetSetterType(), runtime_type::of<void(const bool&)>());
    EXPECT_EQ(pref.GetGetter().Result(), runtime_type::of<bool>());
    EXPECT_EQ(pref.GetReader().Parameters(), std::vector{runtime_type::of<bool>()});
    EXPECT_EQ(pref.GetSetter().Parameters(), std::vector{runtime_type::of<const bool&>()});
}

TEST_F(CAppPrefObjectTest, WithoutAStoreReadsItsDefaultAndIgnoresWrites) {
    CAppPrefObject<bool> pref(L"WidgetVisibility");
    EXPECT_FALSE(pref.IsAttached());
    EXPECT_TRUE(pref.Get());
    // With no store to hold it, the write is dropped without an exception or an announcement.
    pref.Set(false);
    EXPECT_TRUE(pref.Get());
    EXPECT_TRUE(changes_.empty());

    // The reader's argument stands in for the default: it answers false here although the object's
    // own default is true.
    EXPECT_FALSE(pref.GetReader()(false).Get<bool>());
    pref.SetDefaultProvider([] { return false; });
    EXPECT_FALSE(pref.Get());
    // The provider answers even in place of the reader's argument.
    EXPECT_FALSE(pref.GetReader()(true).Get<bool>());
}

TEST_F(CAppPrefObjectTest, WriteIsStoredAnnouncedAndPersisted) {
    const auto file = File("prefs.json");
    CAppPrefObject<bool> pref(L"WidgetVisibility");
    // A missing file is no obstacle: the store is attached empty, and the file is created only by
    // the first real change.
    EXPECT_EQ(manager().AttachStore(file).result, LoadStatus::Result::NoFile);
    ASSERT_TRUE(pref.IsAttached());
    EXPECT_TRUE(pref.Get());

    pref.Set(true); // the value it already reads: nothing happens
    EXPECT_TRUE(changes_.empty());
    EXPECT_FALSE(std::filesystem::exists(file));

    // Writing through the reflected setter takes the same path as Set, with one announcement and
    // one save. False is stored as the text "0".
    pref.GetSetter()(false);
    EXPECT_FALSE(pref.GetGetter()().Get<bool>());
    EXPECT_EQ(changes_, std::vector<std::wstring>{kKey});
    EXPECT_EQ(nlohmann::json::parse(Read(file)),
              nlohmann::json::parse(R"({"ObjectProperties/WidgetVisibility": "0"})"));
    ASSERT_TRUE(manager().GetPrefText(kKey));
    EXPECT_EQ(manager().GetPrefText(kKey)->text, L"0");
}

TEST_F(CAppPrefObjectTest, ValueSurvivesDetachAndASecondAttachOfTheFile) {
    const auto file = File("prefs.json");
    CAppPrefObject<bool> pref(L"CollapsePropertySections");
    manager().AttachStore(file);
    pref.Set(false);

    manager().DetachStore();
    EXPECT_FALSE(pref.IsAttached());
    EXPECT_TRUE(pref.Get()); // detached: the default again

    EXPECT_EQ(manager().AttachStore(file).result, LoadStatus::Result::Loaded);
    EXPECT_FALSE(pref.Get());

    // An object made after the attach is attached at once and sees the stored value.
    manager().DetachStore();
    // Attaching again before the object is made means the object must pick up the open store by
    // itself, without an attach that reaches it.
    manager().AttachStore(file);
    auto late = std::make_unique<CAppPrefObject<bool>>(L"CollapsePropertySections");
    EXPECT_TRUE(late->IsAttached());
    EXPECT_FALSE(late->Get());
}

TEST_F(CAppPrefObjectTest, DestroyedObjectWithdrawsAndTheStoreForgetsItsKey) {
    manager().AttachStore(File("prefs.json"));
    auto pref = std::make_unique<CAppPrefObject<bool>>(L"Transient");
    pref->Set(false);
    ASSERT_TRUE(manager().GetPrefText(L"ObjectProperties/Transient"));
    pref.reset();

    // The text persists; the key is no longer entered, so a text write keeps it as it is.
    const auto reading = manager().GetPrefText(L"ObjectProperties/Transient");
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->text, L"0");
    // A bool key that is still entered would refuse this text with BadConversion, so its
    // acceptance shows that the type left with the object.
    manager().SetPrefText(L"ObjectProperties/Transient", L"anything");
    EXPECT_EQ(manager().GetPrefText(L"ObjectProperties/Transient")->text, L"anything");
}

TEST_F(CAppPrefObjectTest, MalformedStoreFileStartsEmpty) {
    const auto file = File("prefs.json");
    Write(file, "\x01\x02 not json");
    CAppPrefObject<bool> pref(L"WidgetVisibility");
    // The status reports the bad content, but the store is attached all the same and the object
    // reads its default.
    const auto status = manager().AttachStore(file);
    EXPECT_EQ(status.result, LoadStatus::Result::Malformed);
    EXPECT_FALSE(status.Ok());
    EXPECT_FALSE(status.message.empty());
    EXPECT_TRUE(manager().HasStore());
    EXPECT_TRUE(pref.Get());
}

TEST_F(CAppPrefObjectTest, HostReadsAndWritesByFullKeyAsText) {
    CAppPrefObject<bool> pref(L"WidgetVisibility");
    // By text, having no store is an error in both directions, unlike Set on the object, which
    // ignores the write.
    EXPECT_THROW(manager().GetPrefText(kKey), VlrPref::StoreError);
    EXPECT_THROW(manager().SetPrefText(kKey, L"0"), VlrPref::StoreError);

    const auto file = File("prefs.json");
    manager().AttachStore(file);
    EXPECT_TRUE(manager().GetPrefText(kKey)->isDefault);
    manager().SetPrefText(kKey, L"0");
    EXPECT_FALSE(pref.Get());
    EXPECT_EQ(changes_, std::vector<std::wstring>{kKey});
    EXPECT_EQ(nlohmann::json::parse(Read(file)),
              nlohmann::json::parse(R"({"ObjectProperties/WidgetVisibility": "0"})"));

    // Only "0" and "1" are bool texts. Writing an unknown key throws, while reading one gives an
    // empty result. Neither refused write changes the value, which is still false below.
    EXPECT_THROW(manager().SetPrefText(kKey, L"true"), VlrPref::Detail::BadConversion);
    EXPECT_THROW(manager().SetPrefText(L"ObjectProperties/Nothing", L"1"), VlrPref::PrefNotFound);
    EXPECT_FALSE(manager().GetPrefText(L"ObjectProperties/Nothing"));
    EXPECT_FALSE(pref.Get());
}

TEST_F(CAppPrefObjectTest, ValidatorIsConsultedAndDetachClearsIt) {
    CAppPrefObject<bool> pref(L"Guarded", false);
    pref.SetValidator(std::make_shared<OnlyFalse>());
    manager().AttachStore(File("prefs.json"));

    // A value the validator refuses is dropped silently here, but the same value written as text
    // throws InvalidValue.
    pref.Set(true);
    EXPECT_FALSE(pref.Get());
    EXPECT_TRUE(changes_.empty());
    EXPECT_THROW(manager().SetPrefText(L"ObjectProperties/Guarded", L"1"), VlrPref::InvalidValue);

    // Detaching also drops the validator, so after the new attach the value true is accepted. The
    // default is false, so reading true shows that it was stored.
    manager().DetachStore();
    manager().AttachStore(File("prefs.json"));
    pref.Set(true);
    EXPECT_TRUE(pref.Get());
}

TEST_F(CAppPrefObjectTest, KeyLeftTheStoreIsNotFound) {
    // This store is used directly, without the manager. It is declared before the object and so is
    // destroyed after it.
    VlrPref::PrefStore other;
    CAppPrefObject<bool> pref(L"WidgetVisibility");
    pref.AttachStore(other);
    // Takes the key out while the object is still attached, so reads and writes find no entry.
    // Detaching the object brings back its default.
    other.Leave(kKey, pref);
    EXPECT_THROW(pref.Get(), VlrPref::PrefNotFound);
    EXPECT_THROW(pref.Set(false), VlrPref::PrefNotFound);
    pref.DetachStore(other);
    EXPECT_TRUE(pref.Get());
}

TEST_F(CAppPrefObjectTest, StoredValueOfAnotherTypeIsABadCast) {
    manager().AttachStore(File("prefs.json"));
    // Two objects of different types share one key. The store keeps the number 1 as an int32, and
    // reading it as bool throws instead of converting it.
    CAppPrefObject<std::int32_t> number(L"Shared", 7);
    CAppPrefObject<bool> flag(L"Shared");
    number.Set(1);
    EXPECT_THROW(flag.Get(), std::bad_cast);
}

TEST_F(CAppPrefObjectTest, FailedSaveBecomesAWarning) {
    const auto blocked = File("blocked");
    // A regular file stands where a folder is needed, so nothing can be created below it and each
    // save fails. The value still changes in the store and is announced.
    Write(blocked, "a file where the store's folder should be");
    CAppPrefObject<bool> pref(L"WidgetVisibility");
    manager().AttachStore(blocked / "prefs.json");
    pref.Set(false);
    EXPECT_FALSE(pref.Get());
    EXPECT_EQ(changes_.size(), 1U);
    EXPECT_EQ(manager().TakeWarnings().size(), 1U);
    EXPECT_THROW(manager().SetPrefText(kKey, L"1"), VlrPref::StoreError);
}

// A text write whose save fails still takes effect and is announced; what failed is a SaveError,
// told apart from a write that never happened.
TEST_F(CAppPrefObjectTest, TextWriteWhoseSaveFailsTakesEffectAndSaysSo) {
    const auto folder = File("prefs.json");
    // The store's own path is a folder here, so it can be neither loaded nor replaced.
    std::filesystem::create_directories(folder);
    CAppPrefObject<bool> pref(L"WidgetVisibility");
    EXPECT_EQ(manager().AttachStore(folder).result, LoadStatus::Result::Unreadable);
    try {
        manager().SetPrefText(kKey, L"0");
        // Reached only if the write did not throw.
        ADD_FAILURE() << "the save into a folder passed";
    } catch (const VlrPref::SaveError& e) {
        EXPECT_NE(std::string(e.what()).find(folder.string() + ": is a folder"), std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(pref.Get());
    EXPECT_EQ(changes_, std::vector<std::wstring>{kKey});
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    // Through the object the same failure is a warning, with the same words.
    pref.Set(true);
    const auto warnings = manager().TakeWarnings();
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_NE(warnings[0].find(folder.string() + ": is a folder"), std::string::npos)
        << warnings[0];
    EXPECT_TRUE(pref.Get());
}

} // namespace
