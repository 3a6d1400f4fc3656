/*
 * Checks that edits to styles and object properties land in the document's undo history as single,
 * named, fully reversible steps. Style edits go through ModifyStyleOverrides::Record with target
 * styles, a list of property paths and a modification holding the new values; property edits go
 * through the Log functions, which act on the current selection. Most tests take a snapshot first,
 * make the change, check its effect, and then let a shared helper undo and redo it. Others cover
 * calls that must leave the history empty, queries for links, and observers that hear of each
 * step.
 */
#include "../document/SandboxFixture.h"

#include "host/document/InternetProperties.h"
#include "host/styles/EffectsModifyStyleOverrides.h"
#include "host/styles/StyleCategories.h"

using Styles::PropertyKey;
using velor::testing::SandboxTest;

namespace {

// Every test starts with the sample drawing open and an empty undo history, which is why the
// history sizes below can be checked as absolute numbers.
class LoggedChanges : public SandboxTest {
protected:
    void SetUp() override { doc = &OpenSample(); }

    // Returns the live effects style inside the object's own style, not a copy, so setting a
    // property on it directly would change the drawing without an undo step.
    Styles::Style* EffectsOf(const char* id) {
        return GetObjectStyle(doc, &Object(id), true)
            ->GetSubstyle(PropertyKey(L"StackedBitmapEffects"), true);
    }

    /// Undo and redo must give back exactly the state before and after the change.
    void ExpectUndoRestores(const std::string& before, const std::wstring& text) {
        // Taken before undoing, so that the redone state can be compared with it.
        const std::string after = doc->Snapshot();
        // Without this check a change that did nothing would pass the comparisons below without
        // proving anything.
        ASSERT_NE(before, after);
        // Undo and redo both return the text of the step they moved over. The helper ends on a
        // redo, so the change is in force again when it returns.
        EXPECT_EQ(editor.Undo(), text);
        EXPECT_EQ(doc->Snapshot(), before);
        EXPECT_EQ(editor.Redo(), text);
        EXPECT_EQ(doc->Snapshot(), after);
    }

    // Points at the sample opened in SetUp. A test that opens another drawing works with the
    // reference OpenText returns instead.
    velor::Document* doc = nullptr;
};

TEST_F(LoggedChanges, AStyleModificationIsOneUndoStep) {
    Styles::Style* stack = EffectsOf("glow");
    const std::string before = doc->Snapshot();
    // Reorder: Sepia to the top, every z-index rewritten.
    auto modification = std::make_unique<Styles::Style>(PropertyKey(L"StackedBitmapEffects"));
    std::vector<Styles::PropertyPath> paths;
    // Each pair becomes one property, for example "Sepia_Z_Index" = 2.
    const std::pair<const wchar_t*, int> order[] = {
        {L"Sepia", 2}, {L"GaussianBlur", 1}, {L"Emboss", 0}};
    for (const auto& [name, z] : order) {
        const PropertyKey key(std::wstring(name) + L"_Z_Index");
        modification->SetProperty(key, z);
        // The paths say which properties the step covers, the modification what they become, so
        // each key goes into both.
        paths.push_back(Styles::MakePath(key));
    }
    // Drops whatever was announced so far, so the check below sees only this change.
    events.clear();
    ASSERT_TRUE(ModifyStyleOverrides::Record(
        std::make_unique<EffectsModifyStyleOverrides>(L"Reorder Effects"), doc,
        std::vector<Styles::Style*>{stack}, paths, std::move(modification)));
    EXPECT_EQ(stack->GetProperty(PropertyKey(L"Sepia_Z_Index"))->Get<int>(), 2);
    // Three properties change, yet there is one announcement and one undo step.
    EXPECT_EQ(events, std::vector<std::wstring>{L"ObjectStyleChanged"});
    EXPECT_EQ(doc->History().Size(), 1u);
    ExpectUndoRestores(before, L"Reorder Effects");
    // The target style object itself survives undo and redo.
    EXPECT_EQ(EffectsOf("glow"), stack);
}

TEST_F(LoggedChanges, PathsTheModificationLeavesOutAreRemoved) {
    Styles::Style* stack = EffectsOf("glow");
    const std::string before = doc->Snapshot();
    auto modification = std::make_unique<Styles::Style>(PropertyKey(L"StackedBitmapEffects"));
    std::vector<Styles::PropertyPath> paths;
    // These paths go in without values in the modification, which is what marks them for removal.
    // Only "Emboss_Deleted" gets a value below.
    for (const wchar_t* suffix : {L"", L"_Z_Index", L"_Visible", L"_Deleted",
                                  L"_Effect_Source_Offset_X", L"_Effect_Source_Offset_Y"})
        paths.push_back(Styles::MakePath(PropertyKey(std::wstring(L"Emboss") + suffix)));
    modification->SetProperty(PropertyKey(L"Emboss_Deleted"), true);
    // This path is already in the list from the loop. Naming it twice must not matter: the
    // property ends up true and one undo takes everything back.
    paths.push_back(Styles::MakePath(PropertyKey(L"Emboss_Deleted")));
    ModifyStyleOverrides::Record(std::make_unique<EffectsModifyStyleOverrides>(L"Delete Emboss"),
                                 doc, std::vector<Styles::Style*>{stack}, paths,
                                 std::move(modification));
    EXPECT_EQ(stack->FindSubstyle(PropertyKey(L"Emboss")), nullptr);
    EXPECT_EQ(stack->GetProperty(PropertyKey(L"Emboss_Z_Index")), nullptr);
    EXPECT_EQ(stack->GetProperty(PropertyKey(L"Emboss_Effect_Source_Offset_X")), nullptr);
    EXPECT_TRUE(stack->GetProperty(PropertyKey(L"Emboss_Deleted"))->Get<bool>());
    ExpectUndoRestores(before, L"Delete Emboss");
    // The helper left the deletion redone, so it is undone once more to look at the restored
    // effect itself.
    editor.Undo();
    const Styles::Style* emboss = stack->FindSubstyle(PropertyKey(L"Emboss"));
    ASSERT_NE(emboss, nullptr);
    EXPECT_EQ(emboss->GetCategoryUIName(), L"Emboss");
}

TEST_F(LoggedChanges, ASubstyleInTheModificationReplacesTheTargets) {
    Styles::Style* stack = EffectsOf("glow");
    const std::string before = doc->Snapshot();
    auto modification = std::make_unique<Styles::Style>(PropertyKey(L"StackedBitmapEffects"));
    // Works on a clone, because setting the radius on the effect's own style would change the
    // document before anything is recorded.
    auto blur = stack->FindSubstyle(PropertyKey(L"GaussianBlur"))
                    ->CreateStyleCloneWithNoDependencyOnOwner();
    blur->SetProperty(PropertyKey(L"Radius"), 9);
    // The modification receives a raw pointer, so the clone gives up its ownership here.
    modification->SetProperty(PropertyKey(L"GaussianBlur"), blur.release());
    // Fetched before recording, to be compared with the style found afterwards.
    Styles::Style* target = stack->GetSubstyle(PropertyKey(L"GaussianBlur"), false);
    ModifyStyleOverrides::Record(
        std::make_unique<EffectsModifyStyleOverrides>(L"Blur More"), doc,
        std::vector<Styles::Style*>{stack},
        std::vector<Styles::PropertyPath>{Styles::MakePath(PropertyKey(L"GaussianBlur"))},
        std::move(modification));
    // Changed in place: whoever holds the effect's style still holds it.
    EXPECT_EQ(stack->GetSubstyle(PropertyKey(L"GaussianBlur"), false), target);
    EXPECT_EQ(target->GetProperty(PropertyKey(L"Radius"))->Get<int>(), 9);
    ExpectUndoRestores(before, L"Blur More");
}

TEST_F(LoggedChanges, NothingChangedIsNoUndoStep) {
    Styles::Style* stack = EffectsOf("glow");
    auto modification = std::make_unique<Styles::Style>(PropertyKey(L"StackedBitmapEffects"));
    // The sample already has this value, so the record covers a path but changes nothing.
    modification->SetProperty(PropertyKey(L"Sepia_Z_Index"), 0);
    // The result tells whether there was a style to work on, not whether anything changed: true
    // here with an empty history, false below where the only target is null.
    EXPECT_TRUE(ModifyStyleOverrides::Record(
        std::make_unique<EffectsModifyStyleOverrides>(L"Same"), doc,
        std::vector<Styles::Style*>{stack},
        std::vector<Styles::PropertyPath>{Styles::MakePath(PropertyKey(L"Sepia_Z_Index"))},
        std::move(modification)));
    EXPECT_EQ(doc->History().Size(), 0u);
    EXPECT_FALSE(
        ModifyStyleOverrides::Record(std::make_unique<EffectsModifyStyleOverrides>(L"None"), doc,
                                     std::vector<Styles::Style*>{nullptr}, {},
                                     std::make_unique<Styles::Style>(PropertyKey(L"X"))));
}

// The document is passed along, but the target style does not belong to it. The new value is still
// applied, and the document's history stays empty.
TEST_F(LoggedChanges, AStyleOfNoDocumentChangesWithoutUndo) {
    Styles::Style loose(PropertyKey(L"StackedBitmapEffects"));
    auto modification = std::make_unique<Styles::Style>(PropertyKey(L"StackedBitmapEffects"));
    modification->SetProperty(PropertyKey(L"A_Visible"), false);
    ModifyStyleOverrides::Record(
        std::make_unique<EffectsModifyStyleOverrides>(L"Hide"), doc,
        std::vector<Styles::Style*>{&loose},
        std::vector<Styles::PropertyPath>{Styles::MakePath(PropertyKey(L"A_Visible"))},
        std::move(modification));
    EXPECT_FALSE(loose.GetProperty(PropertyKey(L"A_Visible"))->Get<bool>());
    EXPECT_EQ(doc->History().Size(), 0u);
}

TEST_F(LoggedChanges, AlternativeTextOfTheSelectedObjects) {
    Select({"button", "badge", "backdrop"});
    const std::string before = doc->Snapshot();
    WPropTargetFrameInfo info;
    info.altComments = L"Press me";
    // Only flagged fields are applied; the target frame in the same record is left unflagged on
    // purpose, for the check on "button" below.
    info.flags = WPropTargetFrameInfo::AltCommentsFlag;
    events.clear();
    // A nonzero result means that something was logged. Unlike a recorded style change, this one
    // is not announced at once.
    EXPECT_NE(LogTargetFrameUpdate(doc, info), 0);
    // Announced by the document's update, once.
    EXPECT_TRUE(events.empty());
    // The first update sends the pending announcement and the second must add nothing, so exactly
    // one event is expected.
    doc->UpdateDocument();
    doc->UpdateDocument();
    EXPECT_EQ(events, std::vector<std::wstring>{L"ObjectStyleChanged"});
    WPropTargetFrameInfo read;
    ASSERT_NE(OBAGetPropTargetFrameInfo(&Object("badge"), read, doc, 1), 0);
    EXPECT_EQ(read.altComments, L"Press me");
    // The target frame was not flagged: it stays.
    OBAGetPropTargetFrameInfo(&Object("button"), read, doc, 1);
    EXPECT_EQ(read.targetFrame, L"_blank");
    // The locked object is left alone.
    EXPECT_EQ(OBAGetPropTargetFrameInfo(&Object("backdrop"), read, doc, 1), 0);
    // One undo takes the text back from all changed objects together, since the whole document's
    // snapshot is compared.
    ExpectUndoRestores(before, L"Change Alternative Text");
}

TEST_F(LoggedChanges, BookmarkName) {
    Select({"badge"});
    const std::string before = doc->Snapshot();
    WPropAnchorName info;
    info.name = L"bottom";
    info.flags = WPropAnchorName::NameFlag;
    EXPECT_NE(LogAnchorNameUpdate(doc, info), 0);
    WPropAnchorName read;
    ASSERT_NE(OBAGetPropAnchorName(doc, &Object("badge"), read, 1), 0);
    EXPECT_EQ(read.name, L"bottom");
    ExpectUndoRestores(before, L"Change Bookmark Name");
    // Clearing the name removes the bookmark.
    info.name.clear();
    // The flag is still set from before, so the empty name counts as a change to make and not as a
    // field to skip. The query then returns 0, as for an object that never had a bookmark.
    LogAnchorNameUpdate(doc, info);
    EXPECT_EQ(OBAGetPropAnchorName(doc, &Object("badge"), read, 1), 0);
}

// Each way to log nothing returns 0: a name set without its flag, a flagged name equal to the one
// the badge already has, a record with no flags, and a null document.
TEST_F(LoggedChanges, UnflaggedOrUnchangedRecordsLogNothing) {
    Select({"badge"});
    WPropAnchorName unflagged;
    unflagged.name = L"x";
    EXPECT_EQ(LogAnchorNameUpdate(doc, unflagged), 0);
    WPropAnchorName same;
    same.name = L"top";
    same.flags = WPropAnchorName::NameFlag;
    EXPECT_EQ(LogAnchorNameUpdate(doc, same), 0);
    WPropTargetFrameInfo none;
    EXPECT_EQ(LogTargetFrameUpdate(doc, none), 0);
    EXPECT_EQ(LogTargetFrameUpdate(nullptr, none), 0);
    EXPECT_EQ(doc->History().Size(), 0u);
}

// The queries return nonzero when the object has the property and 0 when it does not, so the
// result has to be checked before the record's contents mean anything.
TEST_F(LoggedChanges, LinkQueries) {
    WPropURLInfo url;
    ASSERT_NE(OBAGetPropURLInfo(&Object("photo"), url, doc, 1), 0);
    EXPECT_EQ(url.url, L"https://example.org/meadow");
    WPropURLInfo none;
    EXPECT_EQ(OBAGetPropURLInfo(&Object("badge"), none, doc, 1), 0);
    WPropAnchorName anchor;
    EXPECT_NE(OBAGetPropAnchorName(doc, &Object("notes"), anchor, 1), 0);
    EXPECT_EQ(anchor.name, L"notes");
    // A member takes its group's link only when asked to.
    auto& grouped = OpenText(R"({"objects": [{"id": "g", "link": "https://example.org/g",
                                              "members": [{"id": "m", "kind": "curve"}]}]})");
    WPropURLInfo inherited;
    // The last argument decides about inheritance: with 1 the curve "m" reports the link of its
    // group "g", with 0 it reports none, as it has no link of its own.
    EXPECT_NE(OBAGetPropURLInfo(&Object("m"), inherited, &grouped, 1), 0);
    EXPECT_EQ(inherited.url, L"https://example.org/g");
    WPropURLInfo own;
    EXPECT_EQ(OBAGetPropURLInfo(&Object("m"), own, &grouped, 0), 0);
}

TEST_F(LoggedChanges, UndoObserversOfTheEditorHearTheText) {
    std::vector<std::wstring> heard;
    // Hears of a step when it is logged and again when it is undone, with the same text both
    // times.
    editor.AddUndoObserver([&](const velor::Document&, velor::UndoStack::Action,
                               const std::wstring& text) { heard.push_back(text); });
    Select({"badge"});
    WPropAnchorName info;
    info.name = L"b";
    info.flags = WPropAnchorName::NameFlag;
    LogAnchorNameUpdate(doc, info);
    editor.Undo();
    // Exactly two entries: the selection made after the observer was added is not a step and must
    // not be heard.
    EXPECT_EQ(heard, (std::vector<std::wstring>{L"Change Bookmark Name", L"Change Bookmark Name"}));
}

} // namespace
