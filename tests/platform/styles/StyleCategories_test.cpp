/*
 * Checks which style categories an object can take, which ones its style really sets, and which
 * objects a style action works on. The tests open a sample or a drawing given as text through the
 * fixture, then look objects up by id in the open document. Applicability follows from the
 * object's kind unless the drawing states it, while activity follows from the content of its
 * style. The action lists resolve groups to their members, and the shared variant is compared by
 * pointer to show when a list is reused.
 */
#include "../document/SandboxFixture.h"

#include "host/styles/StyleCategories.h"

using velor::testing::SandboxTest;

namespace {

class StyleCategories : public SandboxTest {};

TEST_F(StyleCategories, ApplicableByKindOrAsStated) {
    auto& doc = OpenSample();
    const Styles::PropertyKey effects(L"StackedBitmapEffects");
    struct Case {
        const char* id;
        // A reference, so the keys must outlive the array. The temporary key in the last case
        // does, because brace initialisation extends its life to that of the array.
        const Styles::PropertyKey& key;
        bool applies;
    };
    // The answers differ by kind: the photo takes an outline but no fill, and the title takes
    // character but not paragraph styles. A category nobody knows applies to nothing here.
    const Case cases[] = {
        {"shape", FillStyleCategoryName, true},
        {"shape", GetCharacterStyleCategoryName(), false},
        {"shape", effects, true},
        {"photo", FillStyleCategoryName, false},
        {"photo", OutlineStyleCategoryName, true},
        {"title", GetCharacterStyleCategoryName(), true},
        {"title", GetParagraphStyleCategoryName(), false},
        {"notes", GetFrameStyleCategoryName(), true},
        {"guide", OutlineStyleCategoryName, true},
        {"guide", TransparencyStyle::TransparencyStyleCategoryName, false},
        {"shape", Styles::PropertyKey(L"NoSuchCategory"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsStyleCategoryApplicable(&doc, &Object(c.id), c.key, true), c.applies)
            << c.id << " " << std::string(c.key.Text().begin(), c.key.Text().end());
    // A group answers for its members only when asked to.
    EXPECT_TRUE(IsStyleCategoryApplicable(&doc, &Object("pair"), FillStyleCategoryName, true));
    EXPECT_FALSE(IsStyleCategoryApplicable(&doc, &Object("pair"), FillStyleCategoryName, false));
    // Without a document the answer is no, even for an object that takes a fill.
    EXPECT_FALSE(IsStyleCategoryApplicable(nullptr, &Object("shape"), FillStyleCategoryName, true));

    // Categories stated in the drawing replace those of the kind, so this curve takes a fill but
    // no outline. Object() now looks in this drawing, not in the sample.
    auto& stated =
        OpenText(R"({"objects": [{"id": "a", "kind": "curve", "categories": ["fill", "Custom"],
                                             "active": ["Custom"]}]})");
    EXPECT_TRUE(IsStyleCategoryApplicable(&stated, &Object("a"), FillStyleCategoryName, true));
    EXPECT_FALSE(IsStyleCategoryApplicable(&stated, &Object("a"), OutlineStyleCategoryName, true));
    EXPECT_TRUE(
        IsStyleCategoryApplicable(&stated, &Object("a"), Styles::PropertyKey(L"Custom"), true));
    EXPECT_TRUE(
        IsStyleCategoryActiveOnNode(&stated, &Object("a"), Styles::PropertyKey(L"Custom"), true));
    // Applicable is not active: fill is among the stated categories but missing from the active
    // ones.
    EXPECT_FALSE(IsStyleCategoryActiveOnNode(&stated, &Object("a"), FillStyleCategoryName, true));
}

TEST_F(StyleCategories, ActiveWhenTheStyleSetsTheCategory) {
    auto& doc = OpenSample();
    EXPECT_TRUE(IsStyleCategoryActiveOnNode(&doc, &Object("shape"), FillStyleCategoryName, true));
    EXPECT_TRUE(
        IsStyleCategoryActiveOnNode(&doc, &Object("shape"), OutlineStyleCategoryName, true));
    EXPECT_TRUE(IsStyleCategoryActiveOnNode(&doc, &Object("box"), FillStyleCategoryName, true));
    // The box sets a fill but no outline, so one category being active says nothing about another.
    EXPECT_FALSE(IsStyleCategoryActiveOnNode(&doc, &Object("box"), OutlineStyleCategoryName, true));
    EXPECT_TRUE(IsStyleCategoryActiveOnNode(&doc, &Object("glow"),
                                            Styles::PropertyKey(L"StackedBitmapEffects"), true));
    // The effects category applies to this object, as the test above shows, yet its style sets
    // none.
    EXPECT_FALSE(IsStyleCategoryActiveOnNode(&doc, &Object("shape"),
                                             Styles::PropertyKey(L"StackedBitmapEffects"), true));
    // Creating an empty substyle by asking for it activates nothing.
    GetObjectStyle(&doc, &Object("box"), true)->GetSubstyle(OutlineStyleCategoryName, true);
    EXPECT_FALSE(IsStyleCategoryActiveOnNode(&doc, &Object("box"), OutlineStyleCategoryName, true));
}

TEST_F(StyleCategories, StyleActionsWorkOnUnlockedMembersOnce) {
    auto& doc = OpenSample();
    // The group stands for its members left and right. Left is also listed by itself and must come
    // out once, at its first place, while backdrop is dropped.
    std::vector<WNodeHandle*> nodes{&Object("pair"), &Object("left"), &Object("backdrop"),
                                    &Object("shape")};
    const auto active = GetActiveNodesForStyleAction(&doc, nodes);
    EXPECT_EQ(active,
              (std::vector<WNodeHandle*>{&Object("left"), &Object("right"), &Object("shape")}));
    EXPECT_TRUE(GetActiveNodesForStyleAction(nullptr, nodes).empty());
}

TEST_F(StyleCategories, ASharedStyleActionListIsTheSelectionsOwnOrMadeOncePerSelection) {
    auto& doc = OpenSample();
    using List = const std::vector<WNodeHandle*>;
    // Objects that are not the selection are walked, like GetActiveNodesForStyleAction does.
    const auto other = std::make_shared<List>(
        List{&Object("pair"), &Object("left"), &Object("backdrop"), &Object("shape")});
    EXPECT_EQ(*ShareActiveNodesForStyleAction(&doc, other),
              (List{&Object("left"), &Object("right"), &Object("shape")}));
    // A missing document or list gives an empty list, never a null pointer, so the result can be
    // dereferenced at once.
    EXPECT_TRUE(ShareActiveNodesForStyleAction(nullptr, other)->empty());
    EXPECT_TRUE(ShareActiveNodesForStyleAction(&doc, nullptr)->empty());

    struct Case {
        std::vector<std::string> selected;
        // True when the selection can be used as it is, in which case the very same list comes
        // back.
        bool plain;
    };
    // The first selection has nothing to resolve or leave out. A group in the second and an object
    // to be dropped in the third call for a list of their own.
    const Case cases[] = {
        {{"shape", "box"}, true}, {{"pair", "shape"}, false}, {{"backdrop", "shape"}, false}};
    for (const Case& c : cases) {
        Select(c.selected);
        const auto selected = doc.Selection().ShareObjects();
        const auto acted = ShareActiveNodesForStyleAction(&doc, selected);
        EXPECT_EQ(*acted, GetActiveNodesForStyleAction(&doc, *selected)) << c.selected.front();
        // Compares the shared pointers, not the contents: equality means that no copy was made.
        EXPECT_EQ(acted == selected, c.plain) << c.selected.front();
        // Asking again for the same selection must give the same list, including one that had to
        // be built.
        EXPECT_EQ(ShareActiveNodesForStyleAction(&doc, selected), acted) << "made again";
    }
    // A new selection of the same objects is walked anew.
    const auto before = ShareActiveNodesForStyleAction(&doc, doc.Selection().ShareObjects());
    // The loop ended with these same two objects selected, so only the act of selecting is new.
    // Holding on to the earlier list keeps its address from being used again, which makes the
    // pointer comparison below reliable.
    Select({"backdrop", "shape"});
    EXPECT_NE(ShareActiveNodesForStyleAction(&doc, doc.Selection().ShareObjects()), before);
}

TEST_F(StyleCategories, ObjectStyleIsMadeOnlyWhenAskedTo) {
    auto& doc = OpenSample();
    // The badge starts without a style, and asking without permission to create one must leave it
    // so.
    EXPECT_EQ(GetObjectStyle(&doc, &Object("badge"), false), nullptr);
    Styles::Style* style = GetObjectStyle(&doc, &Object("badge"), true);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->GetOwnerNode(), &Object("badge"));
    // The style made above is kept with the object, so later calls find it without creating
    // another.
    EXPECT_EQ(GetObjectStyle(&doc, &Object("badge"), false), style);
    EXPECT_EQ(GetObjectStyle(nullptr, &Object("badge"), true), nullptr);
}

} // namespace
