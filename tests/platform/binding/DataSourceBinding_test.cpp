/*
 * Checks how data sources register names, how those names are read, written and run from outside,
 * and how announcements travel to listeners. CounterDS registers its delegates and types one by
 * one, and the fixture puts one instance into a DataContext. A write by name ends in SetCount,
 * whose UpdateListeners call reaches the change listeners and also WatcherDS, which follows a
 * single property. Listeners that disconnect, join or delete the source in the middle of an
 * announcement have tests of their own.
 */
#include "host/binding/DataSource.h"
#include "host/framework/DataContext.h"
#include "platform/binding/PropertyAccess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using velor::binding::BindingError;
using velor::binding::ReadProperty;
using velor::binding::RunCommand;
using velor::binding::WriteProperty;

class CounterDS : public DataSource<CounterDS> {
public:
    void FillDataSourceMap() {
        // A property is made of a get_ delegate, a put_ delegate if it can be written, and a type
        // under the bare name. Label has no put_ delegate, which is why writing it throws.
        _AddDelegate(L"get_Count", VlrUtils::Delegate::Bind(this, &CounterDS::GetCount));
        _AddDelegate(L"put_Count", VlrUtils::Delegate::Bind(this, &CounterDS::SetCount));
        _AddType(L"Count", runtime_type::of<int>());
        _AddDelegate(L"get_Label", VlrUtils::Delegate::Bind(this, &CounterDS::GetLabel));
        _AddType(L"Label", runtime_type::of<const std::wstring>());
        _AddDelegate(L"OnReset", VlrUtils::Delegate::Bind(this, &CounterDS::OnReset));
        filled = true;
    }
    void PostConstruct() override {
        // FillDataSourceMap runs within this call, so filled is already true on the next line.
        // Work that needs the registered names has to come after it.
        DataSourceImpl::PostConstruct();
        filledBeforeOwnWork = filled;
    }

    int GetCount() const { return count; }
    void SetCount(const int& value) {
        // Returning before the announcement keeps a repeated write silent. It also stops a
        // listener that writes the same value back from causing another round.
        if (value == count)
            return;
        count = value;
        UpdateListeners(L"Count");
    }
    std::wstring GetLabel() const { return L"n=" + std::to_wstring(count); }
    void OnReset() {
        count = 0;
        // Label is computed from count, so both names go out, as one text in one call. Unlike
        // SetCount, this announces even when count was 0 already.
        UpdateListeners(L"Count,Label");
    }

    int count = 0;
    bool filled = false;
    bool filledBeforeOwnWork = false;
};

class WatcherDS : public DataSource<WatcherDS>, public DataSourceListener<WatcherDS> {
public:
    void FillDataSourceMap() {}
    // Called after the watcher has joined the context that holds the counter. OnCountChanged takes
    // no argument, so it learns that Count was covered but not what else was announced.
    void Watch() { AddDataListener(L"CounterDS", L"Count", &WatcherDS::OnCountChanged); }
    void OnCountChanged() { ++seen; }
    int seen = 0;
};

struct BindingFixture : ::testing::Test {
    DataContext context{{L"Test"}, nullptr, nullptr};
    CounterDS* counter = nullptr;
    void SetUp() override {
        counter = CounterDS::CreateDataSourceInstance(context.GetDataSourceProvider());
        ASSERT_TRUE(context.AddDataSource(counter));
    }
};

TEST_F(BindingFixture, RegisteredNameIsTheClassNameAndOneBuffer) {
    EXPECT_EQ(CounterDS::GetRegisteredDataSourceName(), L"CounterDS");
    // Compares addresses, not text: the class and its instance must share one string object.
    EXPECT_EQ(&CounterDS::GetRegisteredDataSourceName(), &counter->GetDataSourceName());
    EXPECT_EQ(context.GetDataSource(L"CounterDS"), counter);
    EXPECT_EQ(counter->GetDataContext(), &context);
}

TEST_F(BindingFixture, PropertiesAreRegisteredBeforeOwnPostConstruction) {
    EXPECT_TRUE(counter->filledBeforeOwnWork);
    // The list holds the bare property names without get_ or put_. OnReset is a command without a
    // type and is left out.
    EXPECT_EQ(counter->PropertyNames(), (std::vector<std::wstring>{L"Count", L"Label"}));
    EXPECT_TRUE(counter->_FindType(L"Label")->is_const);
}

TEST_F(BindingFixture, ReadsWritesAndRunsByNameOnly) {
    WriteProperty(*counter, L"Count", 5);
    // Label follows the write although only Count was set, since GetLabel builds its text from
    // count on each call.
    EXPECT_EQ(ReadProperty(*counter, L"Count").Get<int>(), 5);
    EXPECT_EQ(ReadProperty(*counter, L"Label").Get<std::wstring>(), L"n=5");
    RunCommand(*counter, L"OnReset");
    EXPECT_EQ(counter->count, 0);
}

TEST_F(BindingFixture, BadNamesAndTypesAreErrorsThatChangeNothing) {
    // In order: a name that is not registered, a property that cannot be written, a text that is
    // not converted to int, and a command given an argument it does not take. The last line shows
    // that no call changed the counter.
    EXPECT_THROW(ReadProperty(*counter, L"Missing"), BindingError);
    EXPECT_THROW(WriteProperty(*counter, L"Label", std::wstring(L"x")), BindingError);
    EXPECT_THROW(WriteProperty(*counter, L"Count", std::wstring(L"7")), BindingError);
    EXPECT_THROW(RunCommand(*counter, L"OnReset", {VlrUtils::Any(1)}), BindingError);
    EXPECT_EQ(counter->count, 0);
}

TEST_F(BindingFixture, AnnouncementsReachEveryListenerAsMade) {
    std::vector<std::wstring> first, second;
    auto a = counter->AddChangeListener([&](const std::wstring& n) { first.push_back(n); });
    auto b = counter->AddChangeListener([&](const std::wstring& n) { second.push_back(n); });
    WriteProperty(*counter, L"Count", 3);
    WriteProperty(*counter, L"Count", 3); // unchanged: no announcement
    RunCommand(*counter, L"OnReset");
    // Three calls, two entries: the first write announces Count, the second finds 3 already there,
    // and the reset announces both names as one text.
    EXPECT_EQ(first, (std::vector<std::wstring>{L"Count", L"Count,Label"}));
    EXPECT_EQ(second, first);
    b.Disconnect();
    counter->UpdateListeners(L"*");
    EXPECT_EQ(first.size(), 3u);
    EXPECT_EQ(second.size(), 2u);
}

// Listeners that change the list while an announcement runs: the one running removes itself and
// the next one, adds a new one and announces again from inside. Each announcement reaches the
// listeners there were when it began, less those removed since.
TEST_F(BindingFixture, ListenersChangedWhileAnnouncing) {
    std::vector<std::wstring> calls;
    // Declared ahead of the listeners because the first lambda uses these variables by reference
    // to disconnect itself and the second, and to keep the one it adds.
    ListenerConnection first, second, third, added;
    bool changed = false;
    first = counter->AddChangeListener([&](const std::wstring& n) {
        calls.push_back(L"first " + n);
        // Guards against endless recursion should the nested announcement below reach this
        // listener again. With the disconnect working, the lambda is entered once.
        if (changed)
            return;
        changed = true;
        first.Disconnect(); // itself, while it runs
        second.Disconnect();
        added = counter->AddChangeListener(
            [&](const std::wstring& n) { calls.push_back(L"added " + n); });
        // Begins after the changes, so it goes to third and added, and it ends before the outer
        // announcement continues. The outer one began before added existed, so only third still
        // hears Count.
        counter->UpdateListeners(L"Label");
        calls.push_back(L"first still running");
    });
    second =
        counter->AddChangeListener([&](const std::wstring& n) { calls.push_back(L"second " + n); });
    third =
        counter->AddChangeListener([&](const std::wstring& n) { calls.push_back(L"third " + n); });

    counter->UpdateListeners(L"Count");
    counter->UpdateListeners(L"*");
    EXPECT_EQ(calls, (std::vector<std::wstring>{L"first Count", L"third Label", L"added Label",
                                                L"first still running", L"third Count", L"third *",
                                                L"added *"}));
}

// A listener may end the data source it listens to: the others are not called for it.
TEST(Announcements, ListenerThatDestroysItsDataSource) {
    DataContext other{{}, nullptr, nullptr};
    // Kept out of the context, which would otherwise be left holding a pointer to the source the
    // listener deletes.
    auto* source = CounterDS::CreateDataSourceInstance(other.GetDataSourceProvider());
    std::vector<std::wstring> calls;
    auto a = source->AddChangeListener([&](const std::wstring& n) {
        calls.push_back(L"a " + n);
        // UpdateListeners is still running on this object. Once the listener returns, it must
        // neither touch the source's members nor go on to b.
        delete source;
    });
    auto b = source->AddChangeListener([&](const std::wstring& n) { calls.push_back(L"b " + n); });
    source->UpdateListeners(L"Count");
    EXPECT_EQ(calls, (std::vector<std::wstring>{L"a Count"}));
}

TEST_F(BindingFixture, ConnectionOutlivingItsDataSourceIsHarmless) {
    ListenerConnection connection;
    {
        // The inner block ends the context and its data source while connection lives on, so the
        // later Disconnect has no list left to remove anything from.
        DataContext other{{}, nullptr, nullptr};
        auto* source = CounterDS::CreateDataSourceInstance(other.GetDataSourceProvider());
        other.AddDataSource(source);
        connection = source->AddChangeListener([](const std::wstring&) {});
    }
    connection.Disconnect();
}

TEST_F(BindingFixture, DataListenerFollowsOneProperty) {
    auto* watcher = WatcherDS::CreateDataSourceInstance(context.GetDataSourceProvider());
    context.AddDataSource(watcher);
    watcher->Watch();
    WriteProperty(*counter, L"Count", 2);
    counter->UpdateListeners(L"Label");
    counter->UpdateListeners(L"Label,Count");
    counter->UpdateListeners(L"*");
    // Four announcements, three calls: Count, "Label,Count" and "*" cover the property, while
    // Label alone does not.
    EXPECT_EQ(watcher->seen, 3);
}

TEST_F(BindingFixture, SecondDataSourceOfANameIsRefused) {
    // A different object of the same class and therefore of the same name. The name decides, and
    // the source added first stays.
    auto* again = CounterDS::CreateDataSourceInstance(context.GetDataSourceProvider());
    EXPECT_FALSE(context.AddDataSource(again));
    EXPECT_EQ(context.GetDataSource(L"CounterDS"), counter);
}

TEST(AnnouncementCovers, OneNameListsAndAll) {
    struct Case {
        const wchar_t* names;
        const wchar_t* property;
        bool covered;
    };
    // Whole entries must match: Scroll is only the start of ScrollTo, and ScrollTo only the start
    // of ScrollToX, so both fail. An empty announcement covers nothing.
    for (const Case& c :
         {Case{L"ScrollTo", L"ScrollTo", true},
          Case{L"ScrollTo,PreferredTab", L"PreferredTab", true},
          Case{L"ScrollTo,PreferredTab", L"Scroll", false}, Case{L"*", L"Anything", true},
          Case{L"", L"ScrollTo", false}, Case{L"ScrollToX", L"ScrollTo", false}})
        EXPECT_EQ(AnnouncementCovers(c.names, c.property), c.covered)
            << c.names << " / " << c.property;
}

} // namespace
