/*
 * Checks what invoking an effect dialog does to a document: which objects receive the effect,
 * under which key and z-index, and what is traced, raised and recorded for undo. The fixture opens
 * one drawing and collects the traced calls; its helpers read an effect back from an object's
 * stack, where the effect is a substyle and its stacking data are sibling properties. Later tests
 * look effects up by category and exercise the two helpers that choose a free key and the next
 * z-index on bare stacks.
 */
#include "../document/SandboxFixture.h"

#include "host/effects/EffectDialogs.h"
#include "host/effects/OrderedBitmapEffect.h"
#include "platform/effects/AddEffect.h"
#include "platform/trace/HostCallTrace.h"

#include <optional>

using Styles::PropertyKey;
using Styles::Style;
using velor::testing::SandboxTest;

namespace {

// Covers the kinds of target: an object with effects, one without, one locked itself, one on a
// locked layer, a group whose members are the real targets, and an object that takes no effects.
// The numbers expected below rest on the Emboss z-index of 7.
constexpr const char* kDrawing = R"({
  "layers": [{"name": "Layer 1"}, {"name": "Locked", "locked": true}],
  "objects": [
    {"id": "glow", "kind": "rectangle", "effects": [
      {"category": "GaussianBlur", "name": "Gaussian Blur", "type": 47, "properties": {"Radius": 3}},
      {"category": "Emboss", "type": 38, "zIndex": 7}]},
    {"id": "plain", "kind": "ellipse"},
    {"id": "fixed", "kind": "rectangle", "locked": true},
    {"id": "under", "kind": "rectangle", "layer": "Locked"},
    {"id": "pair", "members": [{"id": "left", "kind": "rectangle"}, {"id": "right", "kind": "curve"}]},
    {"id": "sheet", "kind": "ole"}
  ]})";

const PropertyKey kEffects(L"StackedBitmapEffects");

VlrFX::EffectType Type(int value) {
    return static_cast<VlrFX::EffectType>(value);
}

class EffectDialogs : public SandboxTest {
protected:
    EffectDialogs() {
        // The sink captures this fixture, so it must be removed before the fixture goes away.
        velor::trace::SetHostCallSink([this](const std::string& line) { calls.push_back(line); });
        doc = &OpenText(kDrawing);
    }
    ~EffectDialogs() override { velor::trace::SetHostCallSink(nullptr); }

    // Gives null where the object has no style or no effect stack, so callers have to check before
    // reading.
    Style* StackOf(const std::string& id) {
        Style* style = Object(id).GetStyle(false);
        return style ? style->GetSubstyle(kEffects, false) : nullptr;
    }

    /// The stacking data of effect key in the object's stack; nullopt when it has no such effect.
    struct Added {
        int type;
        std::wstring name;
        int z;
        bool visible;
        bool deleted;
    };
    std::optional<Added> EffectIn(const std::string& id, const std::wstring& key) {
        const Style* stack = StackOf(id);
        const Style* effect = stack ? stack->FindSubstyle(PropertyKey(key)) : nullptr;
        // An empty substyle counts as no effect, the same rule by which FreeEffectKey treats its
        // key as free.
        if (!effect || effect->IsEmpty())
            return std::nullopt;
        // Stacking data lie in the stack beside the effect, under the effect's key plus a suffix:
        // GaussianBlur2 has its z-index in GaussianBlur2_Z_Index.
        auto side = [&](const wchar_t* suffix) {
            return stack->GetProperty(PropertyKey(key + suffix));
        };
        const VlrUtils::Any* type = effect->GetProperty(PropertyKey(L"EffectType"));
        const VlrUtils::Any* z = side(L"_Z_Index");
        const VlrUtils::Any* visible = side(L"_Visible");
        // A missing type or z-index becomes -1 and a missing visibility counts as false, so
        // ExpectAdded fails unless all three were written. Deleted tests only that the mark
        // exists, so even a mark holding false is reported as deleted.
        return Added{type ? type->Get<int>() : -1, effect->GetCategoryUIName(),
                     z ? z->Get<int>() : -1, visible && visible->Get<bool>(),
                     side(L"_Deleted") != nullptr};
    }

    void ExpectAdded(const std::string& id, const std::wstring& key, int type,
                     const std::wstring& name, int z) {
        SCOPED_TRACE(id);
        const auto added = EffectIn(id, key);
        // Stops this helper before the empty optional is read; the calling test itself goes on.
        ASSERT_TRUE(added.has_value());
        EXPECT_EQ(added->type, type);
        EXPECT_EQ(added->name, name);
        EXPECT_EQ(added->z, z);
        EXPECT_TRUE(added->visible);
        EXPECT_FALSE(added->deleted);
    }

    void ExpectNoEffects(const std::string& id) {
        const Style* stack = StackOf(id);
        // An object never given a stack and one whose stack is empty both pass.
        EXPECT_TRUE(!stack || stack->IsEmpty()) << id;
    }

    // Undoes and redoes the latest step and compares whole snapshots, with text being the name
    // both calls must return. Call it straight after the step under test, as the state to be
    // redone is captured on entry. The document is left with the step applied.
    void ExpectUndoRestores(const std::string& before, const std::wstring& text) {
        const std::string after = doc->Snapshot();
        // Without a real change the comparisons below would prove nothing, so equal snapshots end
        // the check here.
        ASSERT_NE(before, after);
        EXPECT_EQ(editor.Undo(), text);
        EXPECT_EQ(doc->Snapshot(), before);
        EXPECT_EQ(editor.Redo(), text);
        EXPECT_EQ(doc->Snapshot(), after);
    }

    velor::Document* doc = nullptr;
    std::vector<std::string> calls;
};

TEST_F(EffectDialogs, WithoutAStyleEveryUnlockedSelectedObjectTakesTheEffectAsOneStep) {
    Select({"glow", "plain", "fixed", "under", "pair", "sheet"});
    const std::string before = doc->Snapshot();
    // Drops whatever was logged so far, so that the exact comparison below sees only what the
    // dialog call raises.
    events.clear();
    VlrFX::InvokeEffectDialog(nullptr, Type(47), nullptr);

    EXPECT_EQ(calls, std::vector<std::string>{"effect 47 none"});
    EXPECT_EQ(events, std::vector<std::wstring>{L"ObjectStyleChanged"});
    // Four objects are changed, yet the history holds a single entry, so one undo takes all of it
    // back.
    EXPECT_EQ(doc->History().Size(), 1u);
    // "GaussianBlur" is taken in one of the targets, so all of them get the next free name; the
    // new effect goes above the highest z-index of all (Emboss, 7).
    for (const char* id : {"glow", "plain", "left", "right"})
        ExpectAdded(id, L"GaussianBlur2", 47, L"Gaussian Blur", 8);
    EXPECT_FALSE(EffectIn("plain", L"GaussianBlur").has_value());
    // Locked by itself or its layer, and an object that takes no effects.
    for (const char* id : {"fixed", "under", "sheet"})
        ExpectNoEffects(id);
    // The glow's own blur is untouched, and the new one is on top of its stack.
    const auto blur = EffectIn("glow", L"GaussianBlur");
    ASSERT_TRUE(blur.has_value());
    // The drawing gives this blur no z-index, and it reads as 1, below the Emboss at 7 and the new
    // blur at 8.
    EXPECT_EQ(blur->z, 1);
    // The queue yields the lowest entry first, so popping those at 1 and 7 leaves the new effect
    // at 8.
    auto queue = VlrFX::MakeEffectsQueue(StackOf("glow"));
    ASSERT_EQ(queue.size(), 3u);
    queue.pop();
    queue.pop();
    EXPECT_EQ(queue.top().style, StackOf("glow")->FindSubstyle(PropertyKey(L"GaussianBlur2")));

    ExpectUndoRestores(before, L"Gaussian Blur");
}

TEST_F(EffectDialogs, AGivenStyleTakesTheEffectAlone) {
    Select({"glow", "plain"});
    const std::string before = doc->Snapshot();
    // With a style passed, the selection plays no part: plain is selected too but must stay
    // without effects. Emboss is taken in the glow's stack and its highest z-index is 7, which
    // gives Emboss2 at 8.
    VlrFX::InvokeEffectDialog(nullptr, Type(38), StackOf("glow"));

    EXPECT_EQ(calls, std::vector<std::string>{"effect 38 style"});
    ExpectAdded("glow", L"Emboss2", 38, L"Emboss", 8);
    ExpectNoEffects("plain");
    EXPECT_EQ(doc->History().Size(), 1u);
    ExpectUndoRestores(before, L"Emboss");
}

TEST_F(EffectDialogs, EachAddOfTheSameEffectTakesANewName) {
    Select({"plain"});
    for (int i = 0; i < 3; ++i)
        VlrFX::InvokeEffectDialog(nullptr, Type(139), nullptr);
    // The object starts without effects, so the first add takes the bare name and z-index 0. Each
    // later call sees the one before it and moves both on by one, while the displayed name stays
    // the same.
    ExpectAdded("plain", L"Invert", 139, L"Invert", 0);
    ExpectAdded("plain", L"Invert2", 139, L"Invert", 1);
    ExpectAdded("plain", L"Invert3", 139, L"Invert", 2);
    EXPECT_EQ(doc->History().Size(), 3u);
    // Links the generated key back to the dialogless check, which must see through the number.
    EXPECT_TRUE(VlrFX::IsEffectDialogless(PropertyKey(L"Invert3")));
}

TEST_F(EffectDialogs, NothingToChangeChangesNothingButIsReported) {
    struct Case {
        const char* what;
        std::vector<std::string> selection;
        int type;
        bool withStyle;
    };
    const Case cases[] = {
        {"nothing selected", {}, 47, false},
        {"nothing that takes effects", {"fixed", "under", "sheet"}, 47, false},
        {"no such effect", {"plain"}, 4, false},
        {"no such effect for a style", {"plain"}, -7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Select comes before the snapshot, so that only the dialog call can account for a
        // difference.
        Select(c.selection);
        const std::string before = doc->Snapshot();
        calls.clear();
        VlrFX::InvokeEffectDialog(nullptr, Type(c.type), c.withStyle ? StackOf("glow") : nullptr);
        // The call is traced with the type as passed, even when that type is unknown or nothing
        // can take the effect.
        EXPECT_EQ(calls, std::vector<std::string>{"effect " + std::to_string(c.type) +
                                                  (c.withStyle ? " style" : " none")});
        EXPECT_EQ(doc->Snapshot(), before);
        EXPECT_EQ(doc->History().Size(), 0u);
    }
    // With the editor closed, the call must still return normally and leave its trace.
    ASSERT_TRUE(editor.Close());
    calls.clear();
    VlrFX::InvokeEffectDialog(nullptr, Type(47), nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"effect 47 none"});
}

TEST_F(EffectDialogs, TheEffectOfACategory) {
    Style* stack = StackOf("glow");
    // The flag goes in as a variable and must come back as it was, so both starting values are
    // tried; one alone could match by chance.
    for (bool fromParent : {false, true}) {
        bool flag = fromParent;
        const VlrUtils::Any found = VlrFX::GetEffectProperty(stack, PropertyKey(L"Emboss"), flag);
        ASSERT_TRUE(found.Is<Style*>());
        EXPECT_EQ(found.Get<Style*>(), stack->GetSubstyle(PropertyKey(L"Emboss"), false));
        EXPECT_EQ(flag, fromParent);
    }
    bool flag = false;
    // Emboss_Z_Index names stacking data rather than an effect, so it must give an empty result
    // like a category that is absent.
    for (const wchar_t* missing : {L"Sepia", L"Emboss_Z_Index", L""})
        EXPECT_TRUE(VlrFX::GetEffectProperty(stack, PropertyKey(missing), flag).IsEmpty())
            << missing;
    EXPECT_TRUE(VlrFX::GetEffectProperty(nullptr, PropertyKey(L"Emboss"), flag).IsEmpty());
}

TEST(EffectKeys, AKeyIsFreeOnlyWhereNoStackUsesIt) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::wstring, int>> used; // each key, and how it is used
        std::wstring expected;
    };
    // How a key is used: 0 an effect, 1 a z-index alone, 2 a deletion mark alone, 3 a mark
    // that is false, 4 an empty substyle.
    const Case cases[] = {
        {"free", {}, L"Sepia"},
        {"an effect", {{L"Sepia", 0}}, L"Sepia2"},
        {"stacking data", {{L"Sepia", 1}}, L"Sepia2"},
        {"deleted", {{L"Sepia", 2}}, L"Sepia2"},
        {"not deleted", {{L"Sepia", 3}}, L"Sepia"},
        {"empty", {{L"Sepia", 4}}, L"Sepia"},
        {"a gap", {{L"Sepia", 0}, {L"Sepia3", 0}}, L"Sepia2"},
        {"both taken", {{L"Sepia", 0}, {L"Sepia2", 2}}, L"Sepia3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The uses go to alternate stacks: a key must be free in every one.
        Style a(kEffects), b(kEffects);
        // The null entry stands for a target without a stack, which the search has to pass over.
        Style* stacks[] = {&a, nullptr, &b};
        for (std::size_t i = 0; i < c.used.size(); ++i) {
            // Even positions go to a and odd ones to b. In the case "a gap", Sepia is in a and
            // Sepia3 in b, and the lowest free number, 2, is expected rather than one past the
            // highest.
            Style& s = i % 2 ? b : a;
            const auto& [key, use] = c.used[i];
            switch (use) {
            case 0:
                s.GetSubstyle(PropertyKey(key), true)->SetProperty(PropertyKey(L"EffectType"), 98);
                break;
            case 1:
                s.SetProperty(PropertyKey(key + L"_Z_Index"), 3);
                break;
            case 2:
            case 3:
                // Use 2 writes true and reserves the key; use 3 writes false, which must leave it
                // free.
                s.SetProperty(PropertyKey(key + L"_Deleted"), use == 2);
                break;
            default:
                // Creates the substyle and puts nothing in it.
                s.GetSubstyle(PropertyKey(key), true);
            }
        }
        EXPECT_EQ(velor::fx::FreeEffectKey(stacks, L"Sepia"), c.expected);
    }
}

TEST(EffectKeys, ANewEffectGoesAboveEveryStack) {
    Style a(kEffects), b(kEffects);
    Style* both[] = {&a, &b};
    // With no z-index in either stack, numbering starts at 0.
    EXPECT_EQ(velor::fx::NextZIndex(both), 0);
    a.SetProperty(PropertyKey(L"X_Z_Index"), -4);
    // The result is one above the highest value found, even below zero: -4 gives -3, not 0.
    EXPECT_EQ(velor::fx::NextZIndex(both), -3);
    b.SetProperty(PropertyKey(L"Y_Z_Index"), 6);
    b.SetProperty(PropertyKey(L"Z_Z_Index"), 2.5e9); // not an int: no z-index
    b.SetProperty(PropertyKey(L"_Z_Index"), 40);     // names no effect
    // The highest value that counts is 6, from the second stack, so 7 is expected; neither 2.5e9
    // nor 40 may raise it.
    EXPECT_EQ(velor::fx::NextZIndex(both), 7);
}

} // namespace
