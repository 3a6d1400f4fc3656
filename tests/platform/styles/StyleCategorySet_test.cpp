/*
 * Holds the calls that answer for a set of categories to the calls that answer for one key, over
 * every object of several drawings. The single-key calls serve as the reference, so these tests
 * demand agreement and do not spell out the right answer for each object. A second comparison
 * checks a run of objects against the union of their separate answers. The last test covers the
 * set type itself, mostly at compile time.
 */
#include "../document/SandboxFixture.h"

#include "host/document/MediaControl.h"
#include "host/styles/StyleCategories.h"
#include "host/styles/StyleCategorySet.h"

#include <algorithm>
#include <array>
#include <functional>

using velor::testing::SandboxTest;

namespace {

// Adds to the sandbox the walk over all objects and the comparison that the tests below repeat for
// each drawing.
class StyleCategorySets : public SandboxTest {
protected:
    /// Every object of the document, groups and their members included.
    static std::vector<velor::Node*> AllObjects(const velor::Document& doc) {
        std::vector<velor::Node*> out;
        // Held in a std::function because it calls itself for the members. A group is listed
        // before its members, however deeply they are nested.
        std::function<void(velor::Node*)> add = [&](velor::Node* node) {
            out.push_back(node);
            for (velor::Node* member : node->Members())
                add(member);
        };
        for (velor::Node* node : doc.TopLevel())
            add(node);
        return out;
    }

    /// The sets answer, category by category, what the calls of one key answer: for all
    /// categories asked at once and for each asked alone, with and without groups resolved.
    static void ExpectSameAsOneKeyCalls(velor::Document& doc) {
        // Pairs each category with the key that the single-key calls take. A category added to the
        // set needs an entry here too, or its answers go uncompared. Pointers are stored, so the
        // keys must outlive the table.
        const std::array<std::pair<StyleCategory, const Styles::PropertyKey*>, 8> keys = {{
            {StyleCategory::Fill, &FillStyleCategoryName},
            {StyleCategory::Outline, &OutlineStyleCategoryName},
            {StyleCategory::Transparency, &TransparencyStyle::TransparencyStyleCategoryName},
            {StyleCategory::Halo, &HaloStyle::HaloStyleCategoryName},
            {StyleCategory::Character, &GetCharacterStyleCategoryName()},
            {StyleCategory::Paragraph, &GetParagraphStyleCategoryName()},
            {StyleCategory::Frame, &GetFrameStyleCategoryName()},
            {StyleCategory::Effects, &EffectsKey()},
        }};
        for (velor::Node* node : AllObjects(doc))
            for (const bool resolve : {true, false}) {
                // Asked once for all categories; the loop below then reads each category out of
                // this one answer.
                const StyleCategorySet applicable =
                    ApplicableStyleCategories(&doc, node, StyleCategorySet::All(), resolve);
                const StyleCategorySet active =
                    ActiveStyleCategories(&doc, node, StyleCategorySet::All(), resolve);
                for (const auto& [category, key] : keys) {
                    // Tells in a failure message which object, category and group mode disagreed.
                    const auto trace = node->Id() + " category " +
                                       std::to_string(static_cast<int>(category)) +
                                       (resolve ? " resolved" : "");
                    const bool applies = IsStyleCategoryApplicable(&doc, node, *key, resolve);
                    const bool isActive = IsStyleCategoryActiveOnNode(&doc, node, *key, resolve);
                    EXPECT_EQ(applicable.Has(category), applies) << trace;
                    EXPECT_EQ(active.Has(category), isActive) << trace;
                    // Asked alone, a category is answered alone.
                    EXPECT_EQ(ApplicableStyleCategories(&doc, node, {category}, resolve),
                              applies ? StyleCategorySet{category} : StyleCategorySet{})
                        << trace;
                    // The whole set is compared, not just one member, so an answer that brings
                    // along a category nobody asked for fails too.
                    EXPECT_EQ(ActiveStyleCategories(&doc, node, {category}, resolve),
                              isActive ? StyleCategorySet{category} : StyleCategorySet{})
                        << trace;
                }
            }
    }

    static const Styles::PropertyKey& EffectsKey() {
        // Static, so that its address stays good for the key table above.
        static const Styles::PropertyKey key(L"StackedBitmapEffects");
        return key;
    }
};

TEST_F(StyleCategorySets, AnswerAsTheCallsOfOneKey) {
    // The sample holds groups, locked and hidden objects, effects, texts and bitmaps.
    ExpectSameAsOneKeyCalls(OpenSample());
    // Categories and activity as the drawing states them, and an effects stack whose only effect
    // is marked deleted.
    auto& stated = OpenText(R"({"objects": [
        {"id": "a", "kind": "curve", "categories": ["fill", "halo", "Custom"],
         "active": ["halo", "Custom"]},
        {"id": "g", "kind": "group", "members": [
            {"id": "m1", "kind": "rectangle", "categories": ["outline"], "active": ["outline"]},
            {"id": "m2", "kind": "paragraphText"}]},
        {"id": "r", "kind": "rectangle"}]})");
    // At this point the rectangle r has no effects stack; the steps below add one, and the same
    // drawing is compared again.
    ExpectSameAsOneKeyCalls(stated);
    auto& shape = Object("r");
    // Both the object's style and its effects substyle are made on the way if they are missing.
    Styles::Style* stack = GetObjectStyle(&stated, &shape, true)->GetSubstyle(EffectsKey(), true);
    auto blur = std::make_unique<Styles::Style>(Styles::PropertyKey(L"GaussianBlur"), L"Blur");
    // The stack takes over the effect, so blur is empty after this call.
    stack->SetSubstyle(Styles::PropertyKey(L"GaussianBlur"), std::move(blur));
    // The mark is a property of the stack, not of the effect, and its key is the effect's key with
    // _Deleted added.
    stack->SetProperty(Styles::PropertyKey(L"GaussianBlur_Deleted"), true);
    // The effect is still there as a substyle but marked deleted, and both ways of asking must
    // treat that alike.
    ExpectSameAsOneKeyCalls(stated);
}

// A run's answer is the union of its objects' answers, each media control answering for the
// object it stands for.
TEST_F(StyleCategorySets, ARunAnswersForAnyOfItsObjects) {
    auto& doc = OpenSample();
    const auto objects = AllObjects(doc);
    // The run calls take a list of handles, so the nodes are copied into one of that type.
    std::vector<WNodeHandle*> handles(objects.begin(), objects.end());
    // Runs that reach the end of the list must cope with a null handle.
    handles.push_back(nullptr);
    // Small sets are asked as well as the full one: the answer may hold only what was asked, and a
    // run can find all of that before its last object.
    for (const StyleCategorySet asked :
         {StyleCategorySet::All(), StyleCategorySet{StyleCategory::Fill},
          StyleCategorySet{StyleCategory::Character, StyleCategory::Frame},
          StyleCategorySet{StyleCategory::Effects, StyleCategory::Halo}})
        for (const bool resolve : {true, false})
            for (std::size_t first = 0; first < handles.size(); ++first)
                for (const std::size_t length : {std::size_t{1}, std::size_t{3}, handles.size()}) {
                    // The length is cut to what is left: with 10 handles, a run of 3 from index 9
                    // has min(3, 10 - 9) = 1 object.
                    const auto run = std::span<WNodeHandle* const>(handles).subspan(
                        first, std::min(length, handles.size() - first));
                    // Builds the union one object at a time, with each handle first exchanged for
                    // the object it stands for. The group mode is passed on unchanged.
                    StyleCategorySet expected;
                    for (WNodeHandle* handle : run)
                        expected = expected |
                                   ApplicableStyleCategories(
                                       &doc, LNKGetNMediaDependent(&doc, handle), asked, resolve);
                    EXPECT_EQ(ApplicableStyleCategoriesOfAny(&doc, run, asked, resolve), expected)
                        << "from " << first << ", " << run.size() << " objects, asked "
                        << asked.Bits() << (resolve ? " resolved" : "");
                }
    // The media control stands for the bitmap: no fill of its own kind counts.
    const std::vector<WNodeHandle*> movie{&Object("movie")};
    EXPECT_EQ(ApplicableStyleCategoriesOfAny(&doc, movie, StyleCategorySet::All(), true),
              ApplicableStyleCategories(&doc, &Object("photo"), StyleCategorySet::All(), true));
    // Without a document a run answers nothing, as a single object does.
    EXPECT_TRUE(
        ApplicableStyleCategoriesOfAny(nullptr, movie, StyleCategorySet::All(), true).IsEmpty());
}

TEST_F(StyleCategorySets, NothingForNoDocumentOrObject) {
    auto& doc = OpenSample();
    // Either argument may be null, and the answer is then an empty set even when all categories
    // are asked for.
    EXPECT_TRUE(ApplicableStyleCategories(nullptr, &Object("shape"), StyleCategorySet::All(), true)
                    .IsEmpty());
    EXPECT_TRUE(ApplicableStyleCategories(&doc, nullptr, StyleCategorySet::All(), true).IsEmpty());
    EXPECT_TRUE(
        ActiveStyleCategories(nullptr, &Object("shape"), StyleCategorySet::All(), true).IsEmpty());
    EXPECT_TRUE(ActiveStyleCategories(&doc, nullptr, StyleCategorySet::All(), true).IsEmpty());
}

TEST(StyleCategorySet, SetOperations) {
    // Being constexpr, the set can be checked by the static_asserts below, so a broken operation
    // stops the build before any test runs.
    constexpr StyleCategorySet fillOutline{StyleCategory::Fill, StyleCategory::Outline};
    static_assert(fillOutline.Has(StyleCategory::Outline) && !fillOutline.Has(StyleCategory::Halo));
    // Subtraction takes out the members of the right-hand set and keeps the rest.
    static_assert((fillOutline - StyleCategorySet{StyleCategory::Fill}) ==
                  StyleCategorySet{StyleCategory::Outline});
    static_assert((fillOutline & StyleCategorySet{StyleCategory::Halo}).IsEmpty());
    static_assert(
        StyleCategorySet::All().Contains(fillOutline | StyleCategorySet{StyleCategory::Effects}));
    // Bits that stand for no category are dropped: of the 16 bits given, only the lower eight
    // remain.
    static_assert(StyleCategorySet::FromBits(0xFFFF) == StyleCategorySet::All());
    // Eight categories with one bit each make 2^8 - 1 = 255, which is 0xFF.
    EXPECT_EQ(StyleCategorySet::All().Bits(), 0xFFu);
}

} // namespace
