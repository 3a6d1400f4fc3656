/*
 * Tests the interned property keys and the style tree built on them. Equal texts share one pool
 * entry, so keys can be compared by entry, even when several threads create them at once. A style
 * holds properties and substyles, both listed in the order of their key texts, and counts as empty
 * while no property is set in it or below. The tests follow ownership as well: which style
 * contains a substyle, what a clone shares with its source, and what is left after parts are taken
 * out.
 */
#include "host/styles/PropertyKey.h"
#include "host/styles/Style.h"
#include "host/styles/StyleCategories.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

using Styles::PropertyKey;
using Styles::Style;

TEST(PropertyKey, EqualTextsShareOneEntry) {
    // The second text is put together at run time, so the two come from different buffers and only
    // a lookup by content can give them one entry.
    const PropertyKey a(L"Fill"), b(std::wstring(L"Fi") + L"ll");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetEntry(), b.GetEntry());
    EXPECT_EQ(a, FillStyleCategoryName);
    // Letter case counts: Fill and fill are two keys.
    EXPECT_NE(a, PropertyKey(L"fill"));
    EXPECT_EQ(a.Text(), L"Fill");
    EXPECT_TRUE(PropertyKey(L"").IsEmpty());
    EXPECT_EQ(PropertyKey(L""), PropertyKey::Empty);
    EXPECT_EQ(PropertyKey::Empty.Text(), L"");
    // The empty text has an entry of its own, with id 0.
    EXPECT_EQ(PropertyKey::Empty.Id(), 0u);
}

TEST(PropertyKey, InterningFromManyThreadsGivesOneEntryPerText) {
    // One list for each thread, all in place before the threads start. Each thread then grows only
    // its own list, so no lock is needed.
    std::vector<std::vector<const Styles::StringPool::Entry*>> seen(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            // All threads ask for the same 500 texts in the same order, so they compete to create
            // the same entries.
            for (int i = 0; i < 500; ++i)
                seen[t].push_back(PropertyKey(L"Concurrent" + std::to_wstring(i)).GetEntry());
        });
    // The lists may be read only after every thread is done, and destroying a thread that was not
    // joined would end the program.
    for (auto& thread : threads)
        thread.join();
    // Entries are compared by address: a text interned twice would give two threads different
    // pointers.
    for (int t = 1; t < 8; ++t)
        EXPECT_EQ(seen[t], seen[0]);
}

TEST(PropertyKey, CategoryKeysAreDistinctAndNamed) {
    const PropertyKey keys[] = {FillStyleCategoryName,
                                OutlineStyleCategoryName,
                                TransparencyStyle::TransparencyStyleCategoryName,
                                HaloStyle::HaloStyleCategoryName,
                                GetCharacterStyleCategoryName(),
                                GetParagraphStyleCategoryName(),
                                GetFrameStyleCategoryName()};
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_FALSE(keys[i].IsEmpty());
        // Starting at i + 1 compares each pair once: 7 keys make 21 pairs.
        for (std::size_t j = i + 1; j < std::size(keys); ++j)
            EXPECT_NE(keys[i], keys[j]);
    }
    EXPECT_EQ(GetFrameStyleCategoryName().Text(), L"Frame");
}

TEST(Style, SubstylesAndProperties) {
    Style style(PropertyKey(L"Object"));
    // Without permission to create, a missing substyle is reported as null and nothing is added.
    EXPECT_EQ(style.GetSubstyle(FillStyleCategoryName, false), nullptr);
    Style* fill = style.GetSubstyle(FillStyleCategoryName, true);
    ASSERT_NE(fill, nullptr);
    // Asking again, even with permission to create, returns the existing substyle.
    EXPECT_EQ(style.GetSubstyle(FillStyleCategoryName, true), fill);
    EXPECT_EQ(fill->GetCategoryName(), FillStyleCategoryName);
    EXPECT_EQ(fill->GetContainer(), &style);
    // A substyle without content does not count: the style holds a Fill substyle here and is still
    // empty until the colour is set.
    EXPECT_TRUE(style.IsEmpty());
    fill->SetProperty(PropertyKey(L"Color"), std::wstring(L"Red"));
    EXPECT_FALSE(style.IsEmpty());
    EXPECT_EQ(
        style.FindProperty({FillStyleCategoryName, PropertyKey(L"Color")})->Get<std::wstring>(),
        L"Red");
    // Setting an empty value removes the property. The Fill substyle itself remains, but the style
    // is empty once more.
    fill->SetProperty(PropertyKey(L"Color"), VlrUtils::Any());
    EXPECT_EQ(fill->GetProperty(PropertyKey(L"Color")), nullptr);
    EXPECT_TRUE(style.IsEmpty());
}

TEST(Style, SettingAStylePointerAdoptsItAsASubstyle) {
    Style stack(PropertyKey(L"StackedBitmapEffects"));
    auto effect = std::make_unique<Style>(PropertyKey(L"Blur"), L"Blur effect");
    // The smart pointer gives up the effect before the stack takes it over. From then on raw only
    // observes: deleting it here would free the effect twice.
    Style* raw = effect.release();
    stack.SetProperty(PropertyKey(L"Blur"), raw);
    EXPECT_EQ(stack.FindSubstyle(PropertyKey(L"Blur")), raw);
    // The pointer is not stored as a property value as well; under this key there is only the
    // substyle.
    EXPECT_EQ(stack.GetProperty(PropertyKey(L"Blur")), nullptr);
    EXPECT_EQ(raw->GetCategoryUIName(), L"Blur effect");
}

TEST(Style, ACloneIsDeepAndStandsAlone) {
    Style style(PropertyKey(L"Object"));
    style.GetSubstyle(FillStyleCategoryName, true)->SetProperty(PropertyKey(L"Color"), 3);
    style.SetOwnerNode(nullptr);
    // Clones the substyle, not the whole style, so the copy has no container although its source
    // has one.
    auto clone =
        style.GetSubstyle(FillStyleCategoryName, false)->CreateStyleCloneWithNoDependencyOnOwner();
    EXPECT_EQ(clone->GetContainer(), nullptr);
    EXPECT_TRUE(clone->SameContent(*style.FindSubstyle(FillStyleCategoryName)));
    // Changing the copy must not reach the source, which keeps the value 3.
    clone->SetProperty(PropertyKey(L"Color"), 4);
    EXPECT_EQ(style.FindProperty({FillStyleCategoryName, PropertyKey(L"Color")})->Get<int>(), 3);
    EXPECT_FALSE(clone->SameContent(*style.FindSubstyle(FillStyleCategoryName)));
}

TEST(Style, ContentIsListedByKeyWhateverTheOrderOfEdits) {
    Style a(PropertyKey(L"X")), b(PropertyKey(L"X"));
    // The two styles get the same properties in opposite orders.
    a.SetProperty(PropertyKey(L"b"), 1);
    a.SetProperty(PropertyKey(L"a"), 2);
    b.SetProperty(PropertyKey(L"a"), 2);
    b.SetProperty(PropertyKey(L"b"), 1);
    EXPECT_TRUE(a.SameContent(b));
    EXPECT_EQ(a.Properties().front().first.Text(), L"a");
    // An empty substyle is the same as none.
    b.GetSubstyle(PropertyKey(L"Empty"), true);
    EXPECT_TRUE(a.SameContent(b));
    // The type counts as well as the number: 2.0 as a double differs from the integer 2.
    b.SetProperty(PropertyKey(L"a"), 2.0);
    EXPECT_FALSE(a.SameContent(b));
}

TEST(Style, KeysSetInAnyOrderAreKeptInKeyOrderOnceEach) {
    // A sequence of edits. Each one uses the same seven numbers, some of them repeatedly, so that
    // all must end in the same listing.
    struct Order {
        const char* name;
        std::vector<int> keys;
    };
    const Order orders[] = {
        {"ascending text", {1, 10, 11, 2, 3, 30, 4}},
        {"descending text", {4, 30, 3, 2, 11, 10, 1}},
        {"ascending numbers", {1, 2, 3, 4, 10, 11, 30}},
        {"the last again and again", {2, 2, 30, 30, 1, 30, 4, 4, 11, 3, 10}},
    };
    // Keys sort as text, not as numbers, so k10 comes before k2.
    const auto key = [](int k) { return PropertyKey(L"k" + std::to_wstring(k)); };
    for (const Order& order : orders) {
        SCOPED_TRACE(order.name);
        Style style(PropertyKey(L"X"));
        for (std::size_t i = 0; i < order.keys.size(); ++i) {
            // The value is the position of the edit, which lets the check below tell which of
            // several edits to a key was the last.
            style.SetProperty(key(order.keys[i]), static_cast<int>(i));
            // For a repeated key this finds the substyle made earlier, so there is still one for
            // each key.
            style.GetSubstyle(key(order.keys[i]), true)->SetProperty(PropertyKey(L"n"), 1);
        }
        std::vector<std::wstring> texts;
        for (const auto& [k, value] : style.Properties())
            texts.push_back(k.GetString());
        EXPECT_EQ(texts,
                  (std::vector<std::wstring>{L"k1", L"k10", L"k11", L"k2", L"k3", L"k30", L"k4"}));
        ASSERT_EQ(style.Substyles().size(), texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(style.Substyles()[i].first.GetString(), texts[i]);
        // The value set last stands.
        for (std::size_t i = 0; i < order.keys.size(); ++i) {
            // Searches from the back for the last edit of the key and turns it into an index. In
            // the last order, 30 stands at 2, 3 and 5 of 11 entries: rend - last is 6, less 1
            // gives 5.
            const auto last = std::find(order.keys.rbegin(), order.keys.rend(), order.keys[i]);
            EXPECT_EQ(style.GetProperty(key(order.keys[i]))->Get<int>(),
                      order.keys.rend() - last - 1);
        }
        // Taken apart from the end, and from the middle.
        EXPECT_NE(style.TakeSubstyle(key(4)), nullptr);
        EXPECT_NE(style.TakeSubstyle(key(11)), nullptr);
        // A second take finds nothing and gives null; the removal of a property likewise reports
        // whether there was one.
        EXPECT_EQ(style.TakeSubstyle(key(4)), nullptr);
        EXPECT_TRUE(style.RemoveProperty(key(4)));
        EXPECT_FALSE(style.RemoveProperty(key(4)));
        // A substyle that stays keeps its container after its neighbours are taken out.
        EXPECT_EQ(style.FindSubstyle(key(30))->GetContainer(), &style);
        // Two of seven substyles were taken, which leaves 5, but only one property was removed,
        // which leaves 6: taking the substyle of k11 does not touch the property of the same key.
        EXPECT_EQ(style.Substyles().size(), 5u);
        EXPECT_EQ(style.Properties().size(), 6u);
    }
}

} // namespace
