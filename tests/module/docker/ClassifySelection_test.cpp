// The classification on its own: a function of the document's selection and the host, asked
// without a data source.
#include "DockerFixture.h"

#include "docker/SelectionClassification.h"
#include "host/document/IDazoAppComponent.h"
#include "host/document/IDazoDocComponent.h"
#include "host/document/WPrefsDoc.h"

namespace docker_test {
namespace {

// Written in the form that GetString gives, lower case without braces, so the tests compare ids as
// plain text and a failed check prints both sides readably.
const std::wstring Outline = L"406b0f07-6651-2db8-4b15-50a128853852";
const std::wstring Character = L"5dfa6bd8-6e55-9d99-4886-4a9c76174f85";
const std::wstring Ellipse = L"1a941f4a-2add-69bd-47f2-56194480846d";
const std::wstring Bitmap = L"a464e529-2c74-c791-49a9-b0e7cdf1ba1c";
// Used twice below: as the type expected for the blend tool, and as the mark of the one row that
// must also come with a tool panel.
const std::wstring Blend = L"3f0e6a2c-8d41-4b7a-9c55-1e2f7a9b0c38";

/// The raised flags by name, in their order.
std::string Raised(const ClassificationFlags& f) {
    // Starts empty and stays so when no flag is raised, which the check without a document relies
    // on. With just outline and fill raised the result is "outline fill": the first name goes in
    // bare, later ones after a space.
    std::string names;
    // The first pair is spelled out because the element type is deduced from it; the bare braces
    // after it then convert to that type. The order here is the order that the expected strings
    // must follow.
    for (const auto& [on, name] : {std::pair{f.hasSelection, "selection"},
                                   {f.outlineApplies, "outline"},
                                   {f.fillApplies, "fill"},
                                   {f.characterApplies, "character"},
                                   {f.paragraphApplies, "paragraph"},
                                   {f.frameApplies, "frame"},
                                   {f.haloApplies, "halo"},
                                   {f.transparencyApplies, "transparency"},
                                   {f.effectsApplies, "effects"},
                                   {f.fillable, "fillable"},
                                   {f.outlineable, "outlineable"}})
        if (on)
            names += names.empty() ? name : std::string(" ") + name;
    return names;
}

// Adds to the fixture just the way from the host to its active document. The document is looked up
// anew at each call, so it must be asked for after the drawing has been opened.
struct Classifying : DockerFixture {
    IDazoDocComponent* Active() const { return DAZOGetAppInterface()->GetActiveDocument(); }
};

// One drawing serves all rows, and the rows differ in what is selected and whether halo is
// offered. No docker is opened, so the results come straight from the classification.
TEST_F(Classifying, SelectionGivesTypeTabFlagsAndLockStates) {
    // The objects cover the kinds that part ways: a plain shape, text, a bitmap, a locked shape,
    // and one with class and type 0 that counts as unknown.
    Open(Drawing(R"([{"id": "e", "kind": "ellipse"},
                     {"id": "t", "kind": "paragraphText"},
                     {"id": "p", "kind": "bitmap", "bitmap": {"width": 4, "height": 4}},
                     {"id": "l", "kind": "rectangle", "locked": true},
                     {"id": "u", "class": 0, "type": 0}])"));
    // An empty type or tab means that none is named. The locked shape on its own expects both
    // empty, while the text expects an empty type together with the character tab.
    struct Case {
        std::vector<std::string> selection;
        bool halo;
        std::wstring type, tab;
        std::string flags;
        bool locked, unknown;
    };
    // What a plain shape raises when halo is offered. It leaves out "selection", which the rows
    // put in front, and is shared by the ellipse, the bitmap with an ellipse, and the locked shape
    // with an unknown object.
    const std::string shape = "outline fill halo transparency effects fillable outlineable";
    for (const Case& c : {
             // The two ellipse rows differ in the halo argument and lose exactly the word "halo"
             // with it. The bitmap alone has no fill or halo although halo is offered; adding the
             // ellipse brings back both, and "fillable" too.
             Case{{"e"}, true, Ellipse, Outline, "selection " + shape, false, false},
             Case{{"e"},
                  false,
                  Ellipse,
                  Outline,
                  "selection outline fill transparency effects fillable outlineable",
                  false,
                  false},
             Case{{"t"},
                  true,
                  L"",
                  Character,
                  "selection outline fill character paragraph frame halo transparency effects "
                  "fillable outlineable",
                  false,
                  false},
             Case{{"p"},
                  true,
                  Bitmap,
                  Bitmap,
                  "selection outline transparency effects outlineable",
                  false,
                  false},
             // Beside an object that is not a bitmap, the primary bitmap still names the type.
             Case{{"p", "e"}, true, Bitmap, Bitmap, "selection " + shape, false, false},
             // Only locked objects: nothing but the summary, and the lock states.
             Case{{"l"}, true, L"", L"", "selection", true, true},
             // With an unknown object beside it the selection is not locked: the locked object
             // is classified too.
             Case{{"l", "u"},
                  true,
                  L"aee3b534-df0d-81ac-4e52-c41dfed3a112",
                  Outline,
                  "selection " + shape,
                  false,
                  false},
         }) {
        // The document stays open from row to row, so this selection has to take the place of the
        // one before it for the row's expectations to hold.
        Select(c.selection);
        const SelectionClassification got = ClassifySelection(Active(), c.halo);
        // Names the row in a failure. The count is needed because two pairs of rows begin with the
        // same id: "p of 1 with halo" against "p of 2 with halo", and likewise for "l". It reads
        // the first id, so a row must select something.
        const std::string at = c.selection[0] + " of " + std::to_string(c.selection.size()) +
                               (c.halo ? " with halo" : "");
        EXPECT_TRUE(got.hasDocument) << at;
        EXPECT_EQ(got.objectType.GetString(), c.type) << at;
        EXPECT_EQ(got.preferredTab.GetString(), c.tab) << at;
        // Comparing the whole string catches a flag raised by mistake as well as a missing one.
        EXPECT_EQ(Raised(got.flags), c.flags) << at;
        EXPECT_EQ(got.locked, c.locked) << at;
        EXPECT_EQ(got.unknown, c.unknown) << at;
    }
}

/// A document that lists no selection at all.
class ListlessDocument final : public IDazoDocComponent {
public:
    std::wstring GetTitle() const override { return L"listless"; }
    DocumentId GetDocumentId() const override { return DocumentId{~std::uint64_t{0}}; }
    // Null, which is not the same as a list with no entries: callers get nothing they could ask
    // for a count.
    ISelectionList* GetSelectionList() const override { return nullptr; }
    ISelectionState* GetSelectionState() const override { return nullptr; }
    WNodeHandle* GetOverrideObject() const override { return nullptr; }
    const WPrefsDoc& GetDocPrefs() const override { return prefs_; }
    CPoint GetRotationCenter() const override { return {}; }
    VlrClr::ColorStyleSheet* GetColorStyleSheet() const override { return nullptr; }
    IDazoViewComponent* GetActiveView() const override { return nullptr; }
    void UpdateDocument() override {}

private:
    // A member because GetDocPrefs hands out a reference, which must stay valid as long as the
    // document does.
    WPrefsDoc prefs_;
};

TEST_F(Classifying, ADocumentWithoutASelectionListHasNothingSelected) {
    // The helper's default selection is empty, so this active document holds an object with
    // nothing selected. It is the one that the listless document is measured against.
    Open(Drawing(R"([{"id": "e", "kind": "ellipse"}])"));
    ListlessDocument listless;
    EXPECT_TRUE(SelectedObjectsOf(&listless).empty());
    // A missing list has to count as zero selected, without the list being asked.
    EXPECT_EQ(SelectedCountOf(&listless, 1), 0u);

    struct Case {
        const char* tool;
        std::wstring type;
        std::string flags;
    };
    // With nothing selected the tool decides. Pick names no type, blend and dimension name their
    // own, and dimension trades fill and halo for character. "selection" and "effects" are missing
    // from all three.
    for (const Case& c :
         {Case{"pick", L"", "outline fill halo transparency fillable outlineable"},
          Case{"blend", Blend, "outline fill halo transparency fillable outlineable"},
          Case{"dimension", L"5ece885b-3ef2-5cab-45f5-4ebffbce20ff",
               "outline character transparency outlineable"}}) {
        // The tool is not an argument of ClassifySelection, which takes it from the host; it must
        // be set before both calls for their results to be comparable.
        editor->SetActiveTool(c.tool);
        const SelectionClassification none = ClassifySelection(&listless, true);
        EXPECT_TRUE(none.hasDocument) << c.tool;
        EXPECT_FALSE(none.locked || none.unknown) << c.tool;
        EXPECT_EQ(none.objectType.GetString(), c.type) << c.tool;
        EXPECT_EQ(none.preferredTab.GetString(), Outline) << c.tool;
        EXPECT_EQ(Raised(none.flags), c.flags) << c.tool;
        // Having a type is not enough for a tool panel: dimension names one and still has no panel
        // here.
        EXPECT_EQ(none.toolPanel.has_value(), c.type == Blend) << c.tool;

        // The same as a document whose list is empty.
        const SelectionClassification empty = ClassifySelection(Active(), true);
        EXPECT_EQ(none.objectType, empty.objectType) << c.tool;
        EXPECT_EQ(none.preferredTab, empty.preferredTab) << c.tool;
        EXPECT_EQ(none.flags, empty.flags) << c.tool;
        EXPECT_EQ(none.toolPanel, empty.toolPanel) << c.tool;
    }

    // No document at all: nothing applies, and nothing is said of locks or tabs.
    const SelectionClassification nothing = ClassifySelection(nullptr, true);
    // The last row left the dimension tool active, which raised four flags for a document with
    // nothing selected. Without a document the same tool raises none, so the missing document
    // outweighs the tool.
    EXPECT_FALSE(nothing.hasDocument);
    EXPECT_EQ(Raised(nothing.flags), "");
    EXPECT_TRUE(nothing.objectType.IsEmpty());
    EXPECT_FALSE(nothing.toolPanel.has_value());
}

} // namespace
} // namespace docker_test
