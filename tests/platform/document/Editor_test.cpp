/*
 * Drives the editor through opening, selecting, changing tools and closing, and checks both the
 * state it leaves and the application events it raises, collected in events. Tests that count the
 * events of one step clear the list after opening, because opening raises one itself. Failed steps
 * throw and must leave the document, selection, tool and events as they were.
 */
#include "SandboxFixture.h"

#include "host/document/DocumentRef.h"
#include "host/document/ISelectionList.h"

using velor::testing::SandboxTest;

namespace {

class EditorTest : public SandboxTest {};

TEST_F(EditorTest, OpeningMakesTheDrawingActiveAndRaisesTheViewChange) {
    auto& doc = OpenSample();
    EXPECT_EQ(app.GetActiveDocument(), &doc);
    EXPECT_EQ(DAZOGetAppInterface()->GetActiveDocument(), &doc);
    EXPECT_EQ(events, std::vector<std::wstring>{L"ActiveViewChange"});
    EXPECT_EQ(doc.GetTitle(), L"Sample drawing");
}

TEST_F(EditorTest, SelectReplacesTheSelectionInOrderAndRaisesSelectionChange) {
    auto& doc = OpenSample();
    events.clear();
    Select({"box", "shape"});
    const auto objects = doc.GetSelectionList()->GetObjects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0], &Object("box"));
    EXPECT_EQ(objects[1], &Object("shape"));
    // One event for the whole replacement, not one for each object.
    EXPECT_EQ(events, std::vector<std::wstring>{L"SelectionChange"});
    Select({});
    EXPECT_EQ(doc.GetSelectionList()->GetCount(1), 0u);
}

TEST_F(EditorTest, BadSelectionsThrowAndKeepTheSelection) {
    auto& doc = OpenSample();
    events.clear();
    // Both lists start with a valid object, so selecting one by one would already have lost the
    // old selection. The whole list has to be checked first; an object named twice is an error
    // too.
    EXPECT_THROW(Select({"box", "nosuch"}), velor::EditorError);
    EXPECT_THROW(Select({"box", "box"}), velor::EditorError);
    ASSERT_EQ(doc.GetSelectionList()->GetCount(1), 1u);
    EXPECT_EQ(doc.GetSelectionList()->GetObjectAt(0), &Object("shape"));
    EXPECT_TRUE(events.empty());
}

TEST_F(EditorTest, ToolChangeRaisesBaseStateChangeAndUnknownToolsThrow) {
    OpenSample();
    events.clear();
    editor.SetActiveTool("rectangle");
    EXPECT_EQ(app.Tools().GetActiveState()->GetName(), L"rectangle");
    EXPECT_EQ(events, std::vector<std::wstring>{L"BaseStateChange"});
    EXPECT_THROW(editor.SetActiveTool("brush"), velor::EditorError);
    EXPECT_EQ(app.Tools().GetActiveState()->GetName(), L"rectangle");
}

TEST_F(EditorTest, CloseFallsBackToTheDocumentOpenedBefore) {
    auto& first = OpenSample();
    OpenText(R"({"objects": [{"id": "a", "kind": "rectangle"}]})");
    events.clear();
    EXPECT_TRUE(editor.Close());
    EXPECT_EQ(app.GetActiveDocument(), &first);
    EXPECT_TRUE(editor.Close());
    EXPECT_EQ(app.GetActiveDocument(), nullptr);
    EXPECT_FALSE(editor.Close());
    // The first close makes the earlier document active and the second leaves none; each raises
    // the event. The third finds nothing open, returns false and raises nothing.
    EXPECT_EQ(events, (std::vector<std::wstring>{L"ActiveViewChange", L"ActiveViewChange"}));
    // Without an open document even an empty selection is an error.
    EXPECT_THROW(Select({}), velor::EditorError);
}

TEST_F(EditorTest, AClosedDocumentIsNeverFoundAgainByItsIdentity) {
    // Copied out before closing, since the document itself cannot be asked afterwards.
    const DocumentId first = OpenSample().GetDocumentId();
    EXPECT_EQ(app.FindOpenDocument(first), app.GetActiveDocument());
    editor.Close();
    EXPECT_EQ(app.FindOpenDocument(first), nullptr);
    // The next document may well be given the closed one's memory, never its identity.
    auto& second = OpenText(R"({"objects": [{"id": "a", "kind": "rectangle"}]})");
    EXPECT_NE(second.GetDocumentId(), first);
    EXPECT_EQ(app.FindOpenDocument(first), nullptr);
    EXPECT_EQ(app.FindOpenDocument(second.GetDocumentId()), &second);
    EXPECT_EQ(app.FindOpenDocument(DocumentId::None), nullptr);
    EXPECT_EQ(DocumentRef(&second).Get(), &second);
    EXPECT_EQ(DocumentRef(nullptr).Get(), nullptr);
}

TEST_F(EditorTest, AFailedOpenChangesNothing) {
    auto& doc = OpenSample();
    events.clear();
    // The tool and the new tool definition come before the bad object in the file.
    EXPECT_THROW(
        OpenText(R"({"tools": [{"name": "brush", "state": "11111111-2222-3333-4444-555555555555"}],
                              "document": {"tool": "brush"},
                              "objects": [{"id": "a"}]})"),
        velor::DrawingError);
    // The object has neither a kind nor members, so the open fails after brush was read. Nothing
    // read up to then may be applied: brush stays unknown and pick stays active.
    EXPECT_EQ(app.GetActiveDocument(), &doc);
    EXPECT_EQ(app.Tools().Find(L"brush"), nullptr);
    EXPECT_EQ(app.Tools().GetActiveState()->GetName(), L"pick");
    EXPECT_TRUE(events.empty());
}

} // namespace
