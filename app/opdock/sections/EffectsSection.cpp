/*
 * Turns typed commands into what a user does to the effects list: clicks, drags, key presses and
 * delegate calls, and prints its rows. A command looks its data source up by name each time it
 * runs, and the list gestures wrap it in a ListControl that lives for that command alone. Held
 * keys are state shared between commands: `hold` sets them until it is called again, while `click`
 * adds its own for one gesture and then restores them. Errors the list throws from a click,
 * double-click or drag are rethrown as CommandError, the type the parsing code here throws too.
 */
#include "app/opdock/sections/EffectsSection.h"

#include "app/opdock/sections/DropLine.h"
#include "app/opdock/sections/SelectedStack.h"
#include "app/opdock/session/FixedWords.h"
#include "app/opdock/session/Session.h"
#include "app/opdock/view/SectionViews.h"
#include "host/component/BasePropertyEditor.h"
#include "host/effects/EffectTreeKey.h"
#include "host/effects/OrderedBitmapEffect.h"
#include "host/framework/DropData.h"
#include "host/framework/KeyContext.h"
#include "host/geometry/CSize.h"
#include "host/styles/BaseStylePropertiesDatasource.h"
#include "host/styles/Style.h"
#include "host/styles/StyleCategories.h"
#include "host/utils/Delegate.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/controls/ListControl.h"
#include "platform/input/KeyState.h"
#include "platform/utils/Counted.h"
#include "platform/utils/NearestWord.h"
#include "platform/utils/Text.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <ostream>

namespace opdock {
namespace {

constexpr const char* kEffects = "EffectsPropertiesDS";
constexpr const wchar_t* kStackCategory = L"StackedBitmapEffects";
// The row number that stands for no row; `call` reads it from and prints it as the word "none".
constexpr std::uint64_t kNone = velor::controls::ListControl::None;

// Checks only that the word is a number. Whether such a row exists is left to the caller or to the
// list.
std::uint64_t RowNumber(const std::string& word) {
    if (const auto value = WholeNumber<std::uint64_t>(word))
        return *value;
    throw CommandError("'" + word + "' is not a row number");
}

/// A row key for a category: the stack's own effect when it has one, else a bare key.
NDEModel::EffectTreeKey KeyOf(Session& session, const std::wstring& category) {
    VlrFX::EffectsQueue queue = VlrFX::MakeEffectsQueue(FirstSelectedStack(session));
    // The first effect in queue order wins when several share the category. Entries without a
    // style are passed over before their category is read.
    for (; !queue.empty(); queue.pop())
        if (queue.top().style && queue.top().style->GetCategoryName().Text() == category)
            return NDEModel::EffectTreeKey(queue.top());
    // The bare key carries a style with nothing but the category, so a delegate can also be asked
    // about an effect the stack does not have.
    NDEModel::EffectTreeKey key;
    key.style = std::make_unique<Styles::Style>(Styles::PropertyKey(category));
    return key;
}

/// What the items do not say about a row: its z-index and effect type, found through
/// "KeyToIndex" for every effect of the stack.
std::map<std::uint64_t, VlrFX::OrderedBitmapEffect> StackingOfRows(Session& session,
                                                                   IDataSource& effects) {
    // The map stays empty when the property is not a delegate; the rows are then still listed,
    // without their z-index and type.
    std::map<std::uint64_t, VlrFX::OrderedBitmapEffect> stacking;
    const auto keyToIndex = velor::binding::ReadProperty(effects, L"KeyToIndex");
    if (!keyToIndex.Is<VlrUtils::Delegate>())
        return stacking;
    for (VlrFX::EffectsQueue queue = VlrFX::MakeEffectsQueue(FirstSelectedStack(session));
         !queue.empty(); queue.pop()) {
        const auto row = keyToIndex.Get<VlrUtils::Delegate>()(NDEModel::EffectTreeKey(queue.top()));
        // An effect without a row answers kNone and is left out. If two effects answer the same
        // row, emplace keeps the first one taken from the queue.
        if (row.Is<std::uint64_t>() && row.Get<std::uint64_t>() != kNone)
            stacking.emplace(row.Get<std::uint64_t>(), queue.top());
    }
    return stacking;
}

// Joins two readings of the list by row index: the row views give caption, selection and
// visibility, the stacking map gives z-index and type.
void PrintRows(Session& session, std::ostream& out) {
    IDataSource& effects = session.DataSourceNamed(kEffects);
    const auto stacking = StackingOfRows(session, effects);
    const auto rows = ReadEffectRows(session);
    if (rows.empty())
        out << "(no effects)\n";
    for (const EffectRowView& row : rows) {
        out << row.index << ' ' << Quote(row.caption)
            << " selected=" << (row.selected ? "yes" : "no")
            << " visible=" << (row.visible ? "yes" : "no");
        // A row that no effect maps to is printed without z and type instead of with invented
        // values.
        if (auto found = stacking.find(row.index); found != stacking.end())
            out << " z=" << found->second.zIndex
                << " type=" << static_cast<std::int32_t>(found->second.effectType);
        out << " dialog=" << (row.settings ? "yes" : "no") << '\n';
    }
}

/// Holds the keys the words name for one gesture, then puts back what `hold` set.
class GestureKeys {
public:
    // The initialisers read the old key states before the body changes any, so the destructor has
    // the right values to put back. Keys are only added, not released: after `hold ctrl`, `click 2
    // shift` clicks with both keys down.
    GestureKeys(bool ctrl, bool shift)
        : ctrl_(Down(IKeyContext::Control)), shift_(Down(IKeyContext::Shift)) {
        if (ctrl)
            velor::input::SetKeyDown(IKeyContext::Control, true);
        if (shift)
            velor::input::SetKeyDown(IKeyContext::Shift, true);
    }
    // Runs as well when the gesture throws, so a failed click does not leave its keys held for the
    // next command.
    ~GestureKeys() {
        velor::input::SetKeyDown(IKeyContext::Control, ctrl_);
        velor::input::SetKeyDown(IKeyContext::Shift, shift_);
    }

private:
    // Masks out the down bit, since other bits of the state do not say that the key is held.
    static bool Down(int key) {
        return (GetKeyContext()->GetKeyState(key) & IKeyContext::DownBit) != 0;
    }
    bool ctrl_, shift_;
};

// The parts of a row a click lands on, and the keys it may hold down.
const std::vector<std::string> kRowParts = {"caption", "visibility", "settings"};
const std::vector<std::string> kClickKeys = {"ctrl", "shift"};

/// What may follow a click's row: a part and the keys first, then only the keys.
std::vector<std::string> ClickWords(bool partToo) {
    // Used for completion and for the suggestion in a click's error, so both offer the same words
    // at the same place.
    std::vector<std::string> words = partToo ? kRowParts : std::vector<std::string>{};
    words.insert(words.end(), kClickKeys.begin(), kClickKeys.end());
    return words;
}

void Click(Session& session, const Session::Words& w) {
    const std::uint64_t row = RowNumber(w[1]);
    std::wstring part = L"caption";
    bool ctrl = false, shift = false;
    // A part is accepted only straight after the row, while the keys may come in either order. So
    // `click 3 settings ctrl` is taken, but `click 3 ctrl settings` fails at "settings", and its
    // suggestion is drawn from the keys alone.
    for (std::size_t i = 2; i < w.size(); ++i) {
        if (w[i] == "ctrl")
            ctrl = true;
        else if (w[i] == "shift")
            shift = true;
        else if (i == 2 && IsOneOf(w[i], kRowParts))
            part = velor::FromUtf8(w[i]);
        else
            throw CommandError("click takes a part (caption, visibility, settings), then ctrl "
                               "and shift, not '" +
                               w[i] + "'" + velor::DidYouMean(w[i], ClickWords(i == 2)));
    }
    velor::controls::ListControl list(session.DataSourceNamed(kEffects));
    // Declared outside the try block so that the keys are down for the whole click and go back
    // when the function is left, normally or by the CommandError below.
    GestureKeys keys(ctrl, shift);
    try {
        list.Click(row, part);
    } catch (const std::invalid_argument& error) {
        throw CommandError(error.what());
    }
}

constexpr const char* kDragUsage =
    "usage: drag ROW... to ROW above|below|position N [offering FORMAT ...]";

// Reads the rows up to "to", then the target row, the place and any formats. For `drag 0 2 to 5
// below` the rows are 0 and 2, i stops at 3, the target is w[4] and the place is w[5].
void Drag(Session& session, const Session::Words& w) {
    std::vector<std::uint64_t> rows;
    std::size_t i = 1;
    for (; i < w.size() && w[i] != "to"; ++i) {
        const std::uint64_t row = RowNumber(w[i]);
        // A row clicked twice would be Ctrl-clicked out of the drag.
        if (std::find(rows.begin(), rows.end(), row) != rows.end())
            throw CommandError("row " + w[i] + " is dragged twice");
        rows.push_back(row);
    }
    // Three words are needed from i on: "to", a row and a place. Without a "to", i has reached the
    // end of the words, so the same test refuses that too and the reads below stay in range.
    if (rows.empty() || w.size() < i + 3)
        throw CommandError(kDragUsage);
    const std::uint64_t target = RowNumber(w[i + 1]);
    const std::string& place = w[i + 2];
    std::size_t next = i + 3;
    std::optional<std::int32_t> position;
    if (place == "position") {
        if (next >= w.size())
            throw CommandError(kDragUsage);
        // A position code goes to the list as typed, with the target row unchanged, so this form
        // skips the mapping of lines and the row check further down.
        position = WholeNumber<std::int32_t>(w[next]);
        if (!position || *position < 0)
            throw CommandError("'" + w[next] + "' is not a drop position code");
        ++next;
    } else if (place != "above" && place != "below") {
        throw CommandError("drop above or below a row, or at a position code, not '" + place + "'");
    }
    std::vector<std::wstring> formats;
    // Whatever is left must be "offering" with at least one format, so a stray last word is an
    // error and is not silently dropped.
    if (next < w.size()) {
        if (w[next] != "offering" || next + 1 >= w.size())
            throw CommandError("further formats follow 'offering'");
        for (std::size_t f = next + 1; f < w.size(); ++f)
            formats.push_back(velor::FromUtf8(w[f]));
    }
    velor::controls::ListControl list(session.DataSourceNamed(kEffects));
    // The zero is only a placeholder: without a typed position, the whole drop is replaced below.
    ModuleDrop drop{target, position.value_or(0)};
    if (!position) {
        // Above or below a row is the line a person sees; the host maps it to the module's codes.
        const std::uint64_t count = list.Count();
        // Refusing a missing row also refuses an empty list, for which DropAtLine would compute
        // count - 1 below zero, and keeps target + 1 from overflowing.
        if (target >= count)
            throw CommandError("no row " + std::to_string(target) + " is drawn");
        drop = DropAtLine(count, rows, place == "above" ? target : target + 1);
    }
    try {
        const std::int32_t effect = list.Drag(rows, drop.row, drop.position, formats);
        // A refused drop is an answer of the list and not a mistake in the command, so it is
        // printed and not thrown.
        if (effect == 0)
            session.Out() << "the list did not take the drop\n";
    } catch (const std::invalid_argument& error) {
        // Both handlers are needed: invalid_argument is a logic_error, so the runtime_error
        // handler would not catch it.
        throw CommandError(error.what());
    } catch (const std::runtime_error& error) {
        throw CommandError(error.what());
    }
}

// The keys `key` knows by name; any other key is given by its code.
const std::map<std::string, std::uint32_t, std::less<>>& KeyNames() {
    // The transparent comparison lets IsKeyName search with a string_view without building a
    // string. As a local static, the map is built at first use.
    static const std::map<std::string, std::uint32_t, std::less<>> names{
        {"Backspace", 8}, {"Tab", 9},     {"Enter", 13}, {"Escape", 27}, {"Space", 32},
        {"End", 35},      {"Home", 36},   {"Left", 37},  {"Up", 38},     {"Right", 39},
        {"Down", 40},     {"Insert", 45}, {"Delete", 46}};
    return names;
}

std::vector<std::string> KeyNameList() {
    std::vector<std::string> names;
    for (const auto& [name, code] : KeyNames())
        names.push_back(name);
    return names;
}

// Names are tried before numbers and must match exactly, so `key Delete` and `key 46` mean the
// same key while "delete" is an error.
std::uint32_t KeyCode(const std::string& name) {
    if (auto found = KeyNames().find(name); found != KeyNames().end())
        return found->second;
    if (const auto code = WholeNumber<std::uint32_t>(name))
        return *code;
    throw CommandError("unknown key '" + name + "' (a key name such as Delete, or a code)" +
                       velor::DidYouMean(name, KeyNameList()));
}

void Key(Session& session, const Session::Words& w) {
    if (w.size() == 3 && w[2] != "up")
        throw CommandError("key NAME takes only 'up' after it, not '" + w[2] + "'");
    velor::controls::ListControl list(session.DataSourceNamed(kEffects));
    // The command takes one or two words after its name, and the check above leaves "up" as the
    // only second one. So two words in all mean a press and three a release.
    if (!list.Key(KeyCode(w[1]), w.size() == 2))
        session.Out() << "the list does not take " << w[1] << '\n';
}

// What `hold` takes.
const std::vector<std::string> kHeldKeys = {"ctrl", "shift", "ctrl+shift", "none"};

// Writes both keys each time, so a new `hold` replaces the last one: `hold shift` after `hold
// ctrl` lets Ctrl go, and "none" releases both.
void Hold(const Session::Words& w) {
    const std::string& keys = w[1];
    if (!IsOneOf(keys, kHeldKeys))
        throw NotOneOf("hold", keys, kHeldKeys);
    velor::input::SetKeyDown(IKeyContext::Control, keys == "ctrl" || keys == "ctrl+shift");
    velor::input::SetKeyDown(IKeyContext::Shift, keys == "shift" || keys == "ctrl+shift");
}

// Row numbers and effect keys are handled first because their words have a meaning of their own
// here: a row may be "none", and a key is given by its effect category. Other types go to the
// session's value table.
VlrUtils::Any DelegateArgument(Session& session, const runtime_type& type,
                               const std::string& word) {
    if (type.type == typeid(std::uint64_t))
        return VlrUtils::Any(word == "none" ? kNone : RowNumber(word));
    if (type.type == typeid(NDEModel::EffectTreeKey))
        return VlrUtils::Any(KeyOf(session, velor::FromUtf8(word)));
    return session.Values().Parse(type, word);
}

void Call(Session& session, const Session::Words& w) {
    IDataSource& source = session.DataSourceNamed(w[1]);
    const auto value = velor::binding::ReadProperty(source, velor::FromUtf8(w[2]));
    if (!value.Is<VlrUtils::Delegate>())
        throw CommandError(w[1] + "." + w[2] + " is not a delegate");
    const auto& delegate = value.Get<VlrUtils::Delegate>();
    // The command, the data source and the delegate's name take the first three words. The command
    // requires the latter two, so the subtraction cannot wrap.
    const std::size_t given = w.size() - 3;
    // Must come before the loop, which uses the argument's position as an index into the
    // delegate's parameters.
    if (given != delegate.Parameters().size())
        throw CommandError(w[1] + "." + w[2] + " takes " +
                           velor::Counted(delegate.Parameters().size(), "argument"));
    std::vector<VlrUtils::Any> args;
    std::string shown;
    for (std::size_t i = 0; i < given; ++i) {
        args.push_back(DelegateArgument(session, delegate.Parameters()[i], w[i + 3]));
        shown += (i ? ", " : "") + w[i + 3];
    }
    const VlrUtils::Any result = delegate.Invoke(args);
    std::string text;
    // The order matters: an empty result holds no value to print, and kNone has to be caught
    // before the value table would print it as a huge number.
    if (result.IsEmpty())
        text = "(nothing)";
    else if (result.Is<std::uint64_t>() && result.Get<std::uint64_t>() == kNone)
        text = "none";
    else
        text = session.Values().Print(result);
    // A text that begins with a line break starts on its own line, so the space after the equals
    // sign is left out for it.
    session.Out() << w[1] << '.' << w[2] << '(' << shown
                  << ") =" << (text.starts_with('\n') ? "" : " ") << text << '\n';
}

// Looks up the context, the editor and the data source in turn. Each may be missing for a
// different reason, so each has its own message, and nothing is changed until all three are found.
void EditStyle(Session& session, const Session::Words& w) {
    DataContext* context = session.GetHost().FindContext(w[1]);
    if (!context)
        throw CommandError("no context '" + w[1] + "' (make it with `context " + w[1] +
                           " Styles`)");
    HostRegistrar* registrar = session.GetHost().Registrar();
    // A host without a registrar is treated like one whose editor is not registered yet.
    BasePropertyEditor* editor = registrar ? registrar->EditorOf(kStackCategory) : nullptr;
    if (!editor)
        throw CommandError("no effects editor is registered yet (the docker registers it at its "
                           "first update)");
    BaseStylePropertiesDatasource* source = editor->GetStyleDataSource(context);
    if (!source)
        throw CommandError("the " + w[1] + " context has no effects data source");
    source->SetTargetStyle({FirstSelectedStack(session)}, true,
                           Styles::MakePath(Styles::PropertyKey(kStackCategory)), {});
}

} // namespace

bool IsKeyName(std::string_view name) {
    return KeyNames().contains(name);
}

// The two numbers given with a command are the fewest and most words that may follow its name. The
// handlers index their words relying on the lower one, so lowering it needs a new size check
// there. The stored callbacks refer to the session and must not outlive it.
void InstallEffects(Session& session) {
    // How the effects list's own values print.
    session.Values().Add(typeid(VlrUtils::Delegate),
                         {"delegate",
                          [](const VlrUtils::Any& v) {
                              return std::string(v.Get<VlrUtils::Delegate>() ? "(a delegate)"
                                                                             : "(no delegate)");
                          },
                          {},
                          {}});
    session.Values().Add(typeid(Framework::DropDataPtr),
                         {"drop data",
                          [](const VlrUtils::Any& v) {
                              const auto& data = v.Get<Framework::DropDataPtr>();
                              // A null pointer is printed as such, because the effect can be read
                              // only from existing drop data.
                              return data ? "(drop data, effect " + std::to_string(data->effect) +
                                                ")"
                                          : std::string("(no drop data)");
                          },
                          {},
                          {}});
    session.Values().Add(typeid(CSize),
                         {"size",
                          [](const VlrUtils::Any& v) {
                              const CSize& size = v.Get<CSize>();
                              return std::to_string(size.cx) + "," + std::to_string(size.cy);
                          },
                          {},
                          [](std::string_view text) {
                              CSize size;
                              const char* end = text.data() + text.size();
                              std::from_chars_result read =
                                  std::from_chars(text.data(), end, size.cx);
                              // The second number is read only after a comma. "30,40" gives 30 and
                              // 40, and "30" leaves the height as CSize() sets it.
                              if (read.ec == std::errc() && read.ptr != end && *read.ptr == ',')
                                  read = std::from_chars(read.ptr + 1, end, size.cy);
                              // Requires the whole text to be used up, so "30x40" and "30,40x"
                              // fail here. "30," and "30, 40" fail as well, since from_chars
                              // accepts neither an empty text nor a leading space.
                              if (text.empty() || read.ec != std::errc() || read.ptr != end)
                                  throw ValueError("a size is WIDTH or WIDTH,HEIGHT");
                              return VlrUtils::Any(size);
                          }});

    session.AddShowSection("effects",
                           [&session](std::ostream& out) { Print(ReadEffects(session), out); });
    session.Define(
        "rows", 0, 0, "rows",
        [&session](const Session::Words&) { PrintRows(session, session.Out()); },
        "lists the effects rows, top first");
    session.Define(
        "call", 2, 99, "call DS NAME [ARG ...]",
        [&session](const Session::Words& w) { Call(session, w); },
        "calls a delegate of a data source, as the list control does");
    session.Define(
        "hold", 1, 1, "hold ctrl|shift|ctrl+shift|none", [](const Session::Words& w) { Hold(w); },
        "the keys the host reports held down from now on");
    session.Define(
        "click", 1, 4, "click ROW [caption|visibility|settings] [ctrl] [shift]",
        [&session](const Session::Words& w) { Click(session, w); },
        "clicks a part of an effects row, with Ctrl and/or Shift down");
    session.Define(
        "dblclick", 1, 1, "dblclick ROW",
        [&session](const Session::Words& w) {
            // Presses no keys of its own, so a double-click sees just those set by `hold`.
            velor::controls::ListControl list(session.DataSourceNamed(kEffects));
            try {
                list.DoubleClick(RowNumber(w[1]));
            } catch (const std::invalid_argument& error) {
                throw CommandError(error.what());
            }
        },
        "double-clicks an effects row, which opens its effect");
    session.Define(
        "drag", 4, 99, "drag ROW... to ROW above|below|position N [offering FORMAT ...]",
        [&session](const Session::Words& w) { Drag(session, w); },
        "drags effects rows and drops them at the line above or below a row, or at a position "
        "code");
    session.Define(
        "key", 1, 2, "key NAME [up]", [&session](const Session::Words& w) { Key(session, w); },
        "presses (or releases) a key in the effects list");
    session.Define(
        "edit-style", 1, 1, "edit-style CONTEXT",
        [&session](const Session::Words& w) { EditStyle(session, w); },
        "hands a context's effects section the selection's effects, as the style editor does");
    session.CompleteWith("hold", FirstWordFrom(kHeldKeys));
    // The words before the cursor include the command itself. With "click" alone a row number is
    // due and nothing is offered; after the row come parts and keys, and later only keys, as Click
    // accepts them.
    session.CompleteWith("click", [](const Session::Words& before) {
        return before.size() < 2 ? std::vector<std::string>{} : ClickWords(before.size() == 2);
    });
    session.CompleteWith("key", [](const Session::Words& before) {
        return before.size() == 1   ? KeyNameList()
               : before.size() == 2 ? std::vector<std::string>{"up"}
                                    : std::vector<std::string>{};
    });
}

} // namespace opdock
