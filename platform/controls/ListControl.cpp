/*
 * Plays the part of a bound list control: it asks the data source for rows and turns clicks, keys
 * and drags into calls on it. Row data and row events go through delegates read once in the
 * constructor, while keys and drags go through the source's bound names at each call. Drag builds
 * on Click to select rows, then walks the source through the drag steps in a fixed order and reads
 * the answer from the drop data both sides share.
 */
#include "platform/controls/ListControl.h"

#include "host/framework/DropData.h"
#include "host/framework/KeyContext.h"
#include "host/framework/KeyEvent.h"
#include "host/framework/ListData.h"
#include "host/geometry/CSize.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/dragdrop/DragSource.h"
#include "platform/input/KeyState.h"
#include "platform/trace/HostCallTrace.h"
#include "platform/utils/ControlText.h"
#include "platform/utils/Text.h"

#include <stdexcept>

namespace velor::controls {
namespace {

constexpr std::int32_t kClicked = 1;
constexpr std::int32_t kButtonPressed = 2;
constexpr std::int32_t kActivated = 4;
// The drop position codes a list writes: before the row under the pointer, or after it.
constexpr std::int32_t kDropAbove = 3;
constexpr std::int32_t kDropBelow = 1;

// A property of another type gives an empty delegate, which the callers test before use. A
// property that is absent altogether throws BindingError, and so the constructor does too.
VlrUtils::Delegate ReadDelegate(const IDataSource& source, const wchar_t* name) {
    const VlrUtils::Any value = binding::ReadProperty(source, name);
    return value.Is<VlrUtils::Delegate>() ? value.Get<VlrUtils::Delegate>() : VlrUtils::Delegate();
}

// Only a value holding exactly std::uint64_t is taken as a number; another type, or an empty
// answer, becomes None.
std::uint64_t Number(const VlrUtils::Any& value) {
    return value.Is<std::uint64_t>() ? value.Get<std::uint64_t>() : ListControl::None;
}

bool IsDown(int key) {
    return (GetKeyContext()->GetKeyState(key) & IKeyContext::DownBit) != 0;
}

/// Holds Ctrl down for a while and puts the keys back as they were.
class CtrlHeld {
public:
    // The state is captured before the first Press, so the destructor can restore it even when a
    // click throws.
    CtrlHeld() : ctrl_(IsDown(IKeyContext::Control)), shift_(IsDown(IKeyContext::Shift)) {}
    ~CtrlHeld() {
        input::SetKeyDown(IKeyContext::Control, ctrl_);
        input::SetKeyDown(IKeyContext::Shift, shift_);
    }
    void Press(bool ctrl) {
        input::SetKeyDown(IKeyContext::Control, ctrl);
        // Shift is put up as well, so a Shift that is down at the time plays no part in the
        // selection clicks.
        input::SetKeyDown(IKeyContext::Shift, false);
    }

private:
    bool ctrl_, shift_;
};

/// Ends the drag in progress however the drop went.
struct DragEnd {
    ~DragEnd() { dragdrop::EndDrag(); }
};

} // namespace

ListControl::ListControl(const IDataSource& source)
    : source_(source), count_(ReadDelegate(source, L"Count")),
      shownRowToIndex_(ReadDelegate(source, L"TreeShownRowToIndex")),
      indexToItem_(ReadDelegate(source, L"IndexToItem")),
      rowEvent_(ReadDelegate(source, L"NavItemEventHandler")) {}

std::uint64_t ListControl::Count() const {
    return count_ ? Number(count_()) : 0;
}

std::vector<std::uint64_t> ListControl::ShownRows() const {
    std::vector<std::uint64_t> rows;
    const std::uint64_t count = Count();
    // Positions run from 0 to count - 1 and are mapped one by one to row indexes. Without the
    // mapping delegate the loop does not start and the result is empty.
    for (std::uint64_t shown = 0; shown < count && shownRowToIndex_; ++shown)
        rows.push_back(Number(shownRowToIndex_(shown)));
    return rows;
}

WXmlNode ListControl::Item(std::uint64_t row) const {
    if (!indexToItem_)
        return WXmlNode();
    const VlrUtils::Any item = indexToItem_(row);
    return item.Is<WXmlNode>() ? item.Get<WXmlNode>() : WXmlNode();
}

// Without a row event delegate the gesture is dropped silently; checks for a missing row belong to
// the callers.
void ListControl::RowEvent(std::uint64_t row, std::int32_t event, const std::wstring& type,
                           const std::wstring& id) {
    if (rowEvent_)
        rowEvent_(row, static_cast<Framework::ListData::Event>(event),
                  Framework::ListData::Item{type, id});
}

void ListControl::Click(std::uint64_t row, const std::wstring& part) {
    const WXmlNode item = Item(row);
    if (!item.IsValid())
        throw std::invalid_argument("no row " + std::to_string(row) + " is drawn");
    // The row itself has no entry among the item's parts, so it is reported under a fixed type and
    // an empty id.
    if (part.empty()) {
        RowEvent(row, kClicked, L"listItemComposite", L"");
        return;
    }
    // The first part whose id matches decides the event. A click on "settings" with type "button"
    // raises 2 with that type and id; with a different type it raises 1.
    for (const WXmlNode& child : item.GetNodes(WXPath(L"container/itemData"))) {
        if (child.Attribute(L"@id").GetString() != part)
            continue;
        const std::wstring type = child.Attribute(L"@type").GetString();
        RowEvent(row, type == L"button" ? kButtonPressed : kClicked, type, part);
        return;
    }
    throw std::invalid_argument("row " + std::to_string(row) + " has no part '" +
                                EscapeControls(ToUtf8(part)) + "'");
}

void ListControl::DoubleClick(std::uint64_t row) {
    if (!Item(row).IsValid())
        throw std::invalid_argument("no row " + std::to_string(row) + " is drawn");
    RowEvent(row, kActivated, L"listItemComposite", L"");
}

bool ListControl::Key(std::uint32_t code, bool down) {
    // The second argument is the answer slot: it starts as false, and the command sets it through
    // a reference parameter to claim the key.
    std::vector<VlrUtils::Any> claim{VlrUtils::Any(static_cast<unsigned int>(code)),
                                     VlrUtils::Any(false)};
    // The in-place form is needed here, as RunCommand would work on a copy and the claim would
    // stay false.
    binding::RunCommandInPlace(source_, L"WantKey", claim);
    const bool want = claim[1].Get<bool>();
    if (!want)
        return false;
    using KeyEvent = Framework::UI::IPlatformElement::KeyEvent;
    binding::RunCommand(
        source_, L"OnKey",
        {VlrUtils::Any(KeyEvent{down ? KeyEvent::KeyDown : KeyEvent::KeyUp, code})});
    return true;
}

std::int32_t ListControl::Drag(const std::vector<std::uint64_t>& rows, std::uint64_t target,
                               DropPlace place, const std::vector<std::wstring>& extraFormats) {
    return Drag(rows, target, place == DropPlace::Above ? kDropAbove : kDropBelow, extraFormats);
}

std::int32_t ListControl::Drag(const std::vector<std::uint64_t>& rows, std::uint64_t target,
                               std::int32_t position,
                               const std::vector<std::wstring>& extraFormats) {
    {
        // The inner block ends before the drag begins, so the keys are back in their former state
        // when OnBeginDrag runs.
        CtrlHeld keys;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The first row is clicked without Ctrl to start a new selection, the others with it:
            // for rows 4, 7 and 9, Ctrl is down for 7 and 9 only.
            keys.Press(i > 0);
            Click(rows[i], L"caption");
        }
    }
    // Declared before the drag starts, so EndDrag also runs on a refused drop and when a bound
    // call throws.
    DragEnd end;
    binding::RunCommand(source_, L"OnBeginDrag");
    const Framework::DropDataPtr data = dragdrop::CurrentDrag();
    if (!data)
        throw std::runtime_error("the list started no drag");
    // Extra formats go after those the list offered itself, and must be in place before
    // OnDragEnter, where the list first judges the data.
    data->formats.insert(data->formats.end(), extraFormats.begin(), extraFormats.end());
    data->item = Item(target);

    binding::WriteProperty(source_, L"OnDragEnter", data);
    // An effect of 0 after entering means refusal: the list is told that the drag left, and
    // neither the position nor the drop is written.
    if (data->effect == 0) {
        binding::RunCommand(source_, L"OnDragLeave");
        trace::ReportHostCall("drop refused");
        return 0;
    }
    binding::WriteProperty(source_, L"OnDragOver", data);
    binding::WriteProperty(source_, L"OnDropPosition", CSize{position, 0});
    // The hover is written a second time so that the list can judge it with the position code
    // already set, for instance 3 for Above.
    binding::WriteProperty(source_, L"OnDragOver", data);
    // The effect left from hovering is cleared, so the value returned is the one set during
    // OnDrop, and stays 0 if the list sets none.
    data->effect = 0;
    binding::WriteProperty(source_, L"OnDrop", data);
    trace::ReportHostCall("drop effect " + std::to_string(data->effect));
    return data->effect;
}

} // namespace velor::controls
