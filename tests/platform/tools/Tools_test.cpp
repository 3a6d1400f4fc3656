/*
 * Checks how the running editor answers questions about its active tool, through the global
 * state-machine queries that take no editor. Each test that needs a drawing first opens the sample
 * or a small JSON drawing, then switches tools by name on the fixture's editor and reads the
 * active state back. What a tool can do beyond its identity is found by casting its state to
 * optional interfaces, where a null result is a valid answer. The last test also reads the
 * built-in tools straight from a tool box and checks the titles shown for them.
 */
#include "../document/SandboxFixture.h"

#include "host/document/IDazoViewComponent.h"
#include "host/styles/StyleCategories.h"
#include "host/tools/IStateProperties.h"
#include "host/tools/IToolStyleCategories.h"
#include "host/tools/StateMachine.h"
#include "platform/tools/Tool.h"
#include "platform/tools/ToolBox.h"
#include "platform/utils/Text.h"

using velor::testing::SandboxTest;

namespace {

class Tools : public SandboxTest {};

// Expected identifiers below come with and without braces and in either letter case, so they are
// compared as parsed values and not as text.
VlrUtils::Guid G(const wchar_t* text) {
    return VlrUtils::Guid::Parse(text);
}

// Before a drawing is open the queries answer null or an empty identifier instead of failing.
// Opening the sample is enough to make "pick" active, with no call to SetActiveTool.
TEST_F(Tools, NoStateMachineWithoutADocument) {
    EXPECT_EQ(SMGetActiveStateMachine(), nullptr);
    EXPECT_EQ(StateMachine::GetActiveState(nullptr, 0), nullptr);
    EXPECT_TRUE(StateMachine::GetActiveBaseStateIdentifier(nullptr).IsEmpty());
    OpenSample();
    ASSERT_NE(SMGetActiveStateMachine(), nullptr);
    EXPECT_EQ(StateMachine::GetActiveState(nullptr, 0)->GetName(), L"pick");
}

TEST_F(Tools, BuiltInToolsAndTheirBaseStates) {
    auto& doc = OpenSample();
    // The two flags say whether the tool's state is expected to implement IToolStyleCategories
    // (categories) and IStateProperties (panel).
    struct Case {
        const char* tool;
        const wchar_t* base;
        bool categories;
        bool panel;
    };
    // The combinations matter: "pick" has neither interface, "blend" only the panel, "table" both,
    // and the remaining tools only the categories.
    const Case cases[] = {
        {"pick", L"5f85cc01-041c-11d4-b32e-00a0c9e8a837", false, false},
        {"rectangle", L"{1A105015-994F-44CC-B29C-2E23D6765870}", true, false},
        {"rectangle3point", L"{5F85CCC2-041C-11D4-B32E-00A0C9E8A837}", true, false},
        {"ellipse", L"{1810AF9F-140F-4B22-945A-7087BA60EE91}", true, false},
        {"ellipse3point", L"{5F85CCC1-041C-11D4-B32E-00A0C9E8A837}", true, false},
        {"polygon", L"{8A8221F7-354D-4D88-BE12-8E15C97E788A}", true, false},
        {"table", L"{8F3B40F1-CED9-4EFA-9295-0D048C88DB58}", true, true},
        {"dimension", L"{C2CBDD22-1528-11D4-B70F-009027575A11}", true, false},
        {"text", L"{5F85CCE9-041C-11D4-B32E-00A0C9E8A837}", true, false},
        {"blend", L"0b3c5e7a-4a51-4d0e-9a36-2f4ad8d7c101", false, true},
    };
    for (const auto& c : cases) {
        // Names the tool in a failure message, since all rows share the same expectations.
        SCOPED_TRACE(c.tool);
        editor.SetActiveTool(c.tool);
        // A null view and the document's active view must lead to the same tool. For built-in
        // tools the state's identifier and its base identifier are also the same.
        EXPECT_EQ(StateMachine::GetActiveBaseStateIdentifier(nullptr), G(c.base));
        EXPECT_EQ(StateMachine::GetActiveStateIdentifier(doc.GetActiveView(), 0), G(c.base));
        IToolState* state = StateMachine::GetActiveState(nullptr, 0);
        EXPECT_EQ(dynamic_cast<IToolStyleCategories*>(state) != nullptr, c.categories);
        EXPECT_EQ(dynamic_cast<IStateProperties*>(state) != nullptr, c.panel);
    }
}

TEST_F(Tools, CategoriesAndPanelKeysOfATool) {
    OpenSample();
    editor.SetActiveTool("text");
    // The query returns an IToolState, so the categories interface is reached by a cross-cast that
    // gives null for a tool without it.
    auto* text = dynamic_cast<IToolStyleCategories*>(StateMachine::GetActiveState(nullptr, 0));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->UsesCategory(GetParagraphStyleCategoryName()));
    EXPECT_TRUE(text->UsesCategory(Styles::PropertyKey(L"StackedBitmapEffects")));
    editor.SetActiveTool("table");
    IToolState* table = StateMachine::GetActiveState(nullptr, 0);
    // Same key as asked of the text tool above, opposite answer: the categories belong to each
    // tool, not to the editor.
    EXPECT_FALSE(dynamic_cast<IToolStyleCategories*>(table)->UsesCategory(
        Styles::PropertyKey(L"StackedBitmapEffects")));
    auto* panel = dynamic_cast<IStateProperties*>(table);
    EXPECT_EQ(panel->GetObjectTypeKey(nullptr), L"92097402-9fdb-9aac-4db6-c6defb61b009");
    EXPECT_EQ(panel->GetButtonKey(nullptr), L"dc2fcf49-a70b-1283-4ae5-1e314adcc698");
}

TEST_F(Tools, ActiveAndRepresentativeStateOfAToolMadeObject) {
    OpenSample();
    // The first of the pair is the tool in use, the second the tool that stands for the object's
    // type. Asking about "blend1" does not switch tools, so "pick" stays active while "blend" is
    // the representative.
    auto [active, representative] =
        StateMachine::FindActiveOrRepresentativeStateInterface(&Object("blend1"));
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->GetName(), L"pick");
    ASSERT_NE(representative, nullptr);
    EXPECT_EQ(representative->GetName(), L"blend");
    EXPECT_NE(dynamic_cast<IStateProperties*>(representative), nullptr);
    // An object that no tool stands for, and a null object, both give a null representative.
    auto [a, none] = StateMachine::FindActiveOrRepresentativeStateInterface(&Object("sheet"));
    EXPECT_EQ(none, nullptr);
    auto [b, nothing] = StateMachine::FindActiveOrRepresentativeStateInterface(nullptr);
    EXPECT_EQ(nothing, nullptr);
}

TEST_F(Tools, ADrawingDefinesAndChoosesItsTool) {
    // The drawing both defines "knife" and names it as its tool, so it is active right after
    // opening.
    OpenText(R"({"tools": [{"name": "knife", "state": "aaaaaaaa-0000-0000-0000-000000000001",
                            "baseState": "aaaaaaaa-0000-0000-0000-000000000000",
                            "categories": ["outline"], "objectTypeKey": "k", "buttonKey": "b",
                            "represents": [39]}],
                 "document": {"tool": "knife"},
                 "objects": [{"id": "c", "kind": "contour"}]})");
    IToolState* knife = StateMachine::GetActiveState(nullptr, 0);
    ASSERT_NE(knife, nullptr);
    EXPECT_EQ(knife->GetName(), L"knife");
    // Unlike the built-in tools, this one has a state identifier (ending in 1) that differs from
    // its base (ending in 0), so mixing up the two queries would show.
    EXPECT_EQ(knife->GetBaseStateIdentifier(), G(L"aaaaaaaa-0000-0000-0000-000000000000"));
    EXPECT_EQ(knife->GetStateIdentifier(), G(L"aaaaaaaa-0000-0000-0000-000000000001"));
    // Only the categories listed in the JSON count: "outline" is there, fill is not.
    EXPECT_TRUE(dynamic_cast<IToolStyleCategories*>(knife)->UsesCategory(OutlineStyleCategoryName));
    EXPECT_FALSE(dynamic_cast<IToolStyleCategories*>(knife)->UsesCategory(FillStyleCategoryName));
    EXPECT_EQ(dynamic_cast<IStateProperties*>(knife)->GetObjectTypeKey(nullptr), L"k");
    // The first tool that stands for the type answers: the built-in contour tool.
    EXPECT_EQ(
        StateMachine::FindActiveOrRepresentativeStateInterface(&Object("c")).second->GetName(),
        L"contour");
}

// Tools are shown to a person by their titles: every built-in tool has one, in words.
TEST_F(Tools, EveryToolHasATitleToShow) {
    velor::ToolBox box;
    for (const std::wstring& name : box.Names()) {
        const std::wstring title = velor::TitleOf(*box.Find(name));
        // A tool without a title goes by its name, as "brush" shows below, so a title equal to the
        // name means that none was given.
        EXPECT_NE(title, name) << velor::ToUtf8(name) << " has no title";
        // The search starts at index 1, so a leading capital as in "Pick" is allowed, while
        // "3-Point rectangle" would fail at index 2.
        EXPECT_EQ(title.find_first_of(L"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1), std::wstring::npos)
            << velor::ToUtf8(title); // a sentence's case: "3-point rectangle"
    }
    EXPECT_EQ(velor::TitleOf(*box.Find(L"rectangle3point")), L"3-point rectangle");
    EXPECT_EQ(velor::TitleOf(*box.Find(L"ellipse3point")), L"3-point ellipse");
    EXPECT_EQ(velor::TitleOf(*box.Find(L"pick")), L"Pick");

    // A drawing's tool gives its title, or goes by its name.
    OpenText(R"({"tools": [{"name": "knife", "title": "Knife of the drawing",
                            "state": "aaaaaaaa-0000-0000-0000-000000000001"},
                           {"name": "brush", "state": "aaaaaaaa-0000-0000-0000-000000000002"}],
                 "document": {"tool": "knife"}})");
    EXPECT_EQ(velor::TitleOf(*StateMachine::GetActiveState(nullptr, 0)), L"Knife of the drawing");
    // The drawing chose "knife"; its second tool has to be made active before its title can be
    // read from the active state.
    editor.SetActiveTool("brush");
    EXPECT_EQ(velor::TitleOf(*StateMachine::GetActiveState(nullptr, 0)), L"brush");
}

} // namespace
