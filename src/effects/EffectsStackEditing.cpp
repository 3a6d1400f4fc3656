// The changes the effects section makes to the stack itself: drag and drop, visibility, deletion,
// the Delete key and the row events. Each change is one ModifyStyles call, made last: its style
// events rebuild the rows before it returns, so nothing taken from a row is used after it.
#include "effects/EffectsPropertiesDS.h"

#include "effects/EffectKeys.h"
#include "effects/EffectsNames.h"
#include "host/document/IDazoAppComponent.h"
#include "host/effects/EffectDialogs.h"
#include "host/framework/DataContext.h"
#include "host/framework/IUserInterfaceMgr.h"
#include "host/framework/NDEDataDragStyle.h"
#include "host/resources/Resources.h"
#include "host/styles/Style.h"

#include <algorithm>
#include <memory>
#include <string_view>

namespace {

// These are keys for Resources::GetString, not text to display. The delete-one, visibility and
// reorder texts are formats that take a name; the two delete-several texts are joined with a
// space.
constexpr std::wstring_view kDeleteOneText = L"1ca624d6-fd54-48df-939d-f047a039d45f";
constexpr std::wstring_view kDeleteSeveralFirstText = L"8d36baff-4511-4f9e-8723-5dcb216ca2df";
constexpr std::wstring_view kDeleteSeveralSecondText = L"6e2bb388-1dcc-11e9-ab14-d663bd873d93";
constexpr std::wstring_view kVisibilityText = L"5200bf6e-02f1-453a-a468-f8c0aaef402f";
constexpr std::wstring_view kReorderText = L"22c8069b-fcd5-488b-b59e-fe6b1a32faa8";

// The drop effect an effects list answers a drag of effects with.
constexpr std::int32_t kMoveEffect = 2;
// WantKey claims this code from the host and OnKey acts on it, so the two must keep using the same
// constant.
constexpr std::uint32_t kDeleteKey = 46;

// Row events of the list control.
constexpr auto kClicked = static_cast<Framework::ListData::Event>(1);
constexpr auto kButtonPressed = static_cast<Framework::ListData::Event>(2);
constexpr auto kActivated = static_cast<Framework::ListData::Event>(4);

// The style stays owned while it is being filled, so leaving early frees it. The editing methods
// release it only in the ModifyStyles call itself; nothing may use it through the pointer after
// that.
std::unique_ptr<Styles::Style> NewStackStyle(const Styles::PropertyKey& category) {
    return std::make_unique<Styles::Style>(category);
}

} // namespace

// Shared by dragging and deleting, so both skip the same rows: those without a style, those marked
// deleted and those of a category the list does not show.
bool EffectsPropertiesDS::IsEditableEffect(const EffectRow& row) const {
    return row.key.style && !row.key.deleted &&
           EffectKeys::IsListedCategory(row.key.CategoryName());
}

// One foreign format is enough to refuse the drag: effects data together with another format is
// not an effects drag. An empty format list passes, as all_of holds for an empty range. The
// handlers rely on the null check here before they write to the data.
bool EffectsPropertiesDS::IsEffectsDrag(const Framework::DropDataPtr& data) {
    if (!data)
        return false;
    return std::all_of(data->formats.begin(), data->formats.end(),
                       [](const std::wstring& format) { return format == EffectsDragFormat; });
}

// A row without a style falls back to the key string of the stack category, so the undo texts have
// a name to insert.
std::wstring EffectsPropertiesDS::DisplayName(const EffectRow& row) {
    return row.key.style ? row.key.style->GetCategoryUIName()
                         : EffectKeys::StackedBitmapEffects().GetString();
}

// The list is announced even when there is no data context or UI manager to refresh.
void EffectsPropertiesDS::RefreshList() {
    DataContext* context = GetDataContext();
    if (IUserInterfaceMgr* ui = context ? context->GetUIMgr() : nullptr)
        ui->RefreshUI();
    UpdateListeners(EffectsNames::EffectsList);
}

// Serves only the reading side of the three drag properties; the handlers get the real data
// through their setters.
Framework::DropDataPtr EffectsPropertiesDS::GetDropData() const {
    return std::make_shared<Framework::DropData>();
}

void EffectsPropertiesDS::OnBeginDrag() {
    if (model_.Selection().empty())
        return;
    IDazoAppComponent* app = DAZOGetAppInterface();
    IDazoDocComponent* document = app ? app->GetActiveDocument() : nullptr;
    if (!document)
        return; // a drag needs a document to start from
    // The dragged effects are packed into a temporary stack style of the same category as the real
    // one, in selection order. Rows that cannot be edited are passed over without cancelling the
    // drag.
    auto dragStyle = NewStackStyle(EffectKeys::StackedBitmapEffects());
    for (std::uint64_t index : model_.Selection()) {
        if (!model_.IsRow(index) || !IsEditableEffect(model_.Rows()[index]))
            continue;
        const EffectRow& row = model_.Rows()[index];
        const Styles::PropertyKey category = row.key.CategoryName();
        // A clone detached from its owner goes into the drag style, so the stack keeps its own
        // effect. release() hands the clone over to the drag style.
        dragStyle->SetProperty(category,
                               row.key.style->CreateStyleCloneWithNoDependencyOnOwner().release());
        // The z-index and visibility are side properties next to the effect, not part of the
        // clone, so they have to be copied separately to travel with it.
        dragStyle->SetProperty(EffectKeys::SideKey(category, EffectKeys::ZIndexSuffix),
                               static_cast<int>(row.key.zIndex));
        dragStyle->SetProperty(EffectKeys::SideKey(category, EffectKeys::VisibleSuffix),
                               row.key.visible);
    }
    // The pointer is only lent: dragStyle is still owned here and is freed when this method
    // returns, so it has to last for the whole call.
    NDEDataDragStyle(document, dragStyle.get());
}

// The answer is written into the shared drop data, which is how the caller sees it. A drag of
// anything else is left untouched.
void EffectsPropertiesDS::OnDragEnter(const Framework::DropDataPtr& data) {
    if (IsEffectsDrag(data))
        data->effect = kMoveEffect;
}

void EffectsPropertiesDS::OnDragOver(const Framework::DropDataPtr& data) {
    if (!IsEffectsDrag(data))
        return;
    data->effect = kMoveEffect;
    // Until the list has reported a drop position there is nothing new to draw, so the refresh is
    // skipped.
    if (hasDropPosition_)
        RefreshList();
}

void EffectsPropertiesDS::OnDragLeave() {
    RefreshList();
}

// The position travels in cx alone and cy is ignored: a size of {3, 0} means DropBefore. It is
// kept for OnDrop, whose data holds the target row but not the side of it.
void EffectsPropertiesDS::SetDropPosition(const CSize& size) {
    dropPosition_ = static_cast<std::uint32_t>(size.cx);
    hasDropPosition_ = true;
}

void EffectsPropertiesDS::OnDrop(const Framework::DropDataPtr& data) {
    if (!IsEffectsDrag(data))
        return;
    data->effect = kMoveEffect;
    // An invalid item and an item without an index both give -1, which is rejected below before
    // the cast to unsigned.
    const int target = data->item.IsValid() ? data->item.Attribute(L"@index").GetInt(-1) : -1;
    // A drop beside the rows has no row to go to; rows whose drawing has closed (the host still
    // holding the event that says so) have no stack to reorder.
    if (target < 0 || !model_.IsRow(static_cast<std::uint64_t>(target)) ||
        model_.Selection().empty() || !GetTargetStyle(0)) {
        RefreshList();
        return;
    }
    // The name is taken before the move, because afterwards the selected index may stand for a
    // different row. One selected row gives its own name; several give the key string of the stack
    // category.
    const std::wstring movedName =
        model_.Selection().size() == 1 && model_.IsRow(model_.Selection().front())
            ? DisplayName(model_.Rows()[model_.Selection().front()])
            : EffectKeys::StackedBitmapEffects().GetString();
    // A refused move has changed nothing, so the method ends without writing z-indexes and without
    // an undo step.
    if (!model_.MoveSelectedRows(static_cast<std::uint64_t>(target), dropPosition_)) {
        RefreshList();
        return;
    }
    // Has to precede RenumberZIndex, which makes the ModifyStyles call that uses this text.
    undoText_ =
        Framework::Resources::Format(Framework::Resources::GetString(kReorderText), movedName);
    RenumberZIndex();
    RefreshList();
}

// Writes the current row order back to the stack. The rows are renumbered first, then the
// z-indexes of all rows, moved or not, go out in one modification and so form one undo step.
void EffectsPropertiesDS::RenumberZIndex() {
    model_.Renumber();
    auto modification = NewStackStyle(GetCategoryKey());
    std::vector<Styles::PropertyPath> paths;
    const auto& rows = model_.Rows();
    const auto count = static_cast<int>(rows.size());
    for (int i = 0; i < count; ++i) {
        const Styles::PropertyKey key =
            EffectKeys::SideKey(rows[i].key.CategoryName(), EffectKeys::ZIndexSuffix);
        // The top row gets the highest value because a rebuild sorts downwards: with four rows,
        // the values from top to bottom are 3, 2, 1 and 0.
        modification->SetProperty(key, count - 1 - i);
        paths.push_back(Styles::MakePath(key));
    }
    ModifyStyles(paths, modification.release(), nullptr);
}

void EffectsPropertiesDS::ToggleVisibility(std::uint64_t row) {
    if (!model_.IsRow(row))
        return;
    auto modification = NewStackStyle(GetCategoryKey());
    std::vector<Styles::PropertyPath> paths;
    const std::wstring format = Framework::Resources::GetString(kVisibilityText);
    // This reference points into the model and is valid only until ModifyStyles rebuilds the rows,
    // so the undo text is composed from it before that call.
    const EffectRow& clicked = model_.Rows()[row];
    const bool visible = !clicked.key.visible;
    // Every selected effect takes the state opposite to the clicked row's.
    std::vector<std::uint64_t> changing{row};
    // With rows 1 and 3 selected, row 1 visible and row 3 hidden, a click on row 1 hides both. A
    // click on unselected row 2 changes row 2 alone and leaves the selection as it is.
    if (model_.IsSelected(clicked.rowIndex))
        changing = model_.Selection();
    for (std::uint64_t index : changing) {
        if (!model_.IsRow(index))
            continue;
        const Styles::PropertyKey key =
            EffectKeys::SideKey(model_.Rows()[index].key.CategoryName(), EffectKeys::VisibleSuffix);
        modification->SetProperty(key, visible);
        paths.push_back(Styles::MakePath(key));
    }
    // A single change is named after its effect. For several, the name comes from the
    // modification, which has the stack's category; it must be read before release() gives the
    // style away.
    undoText_ = Framework::Resources::Format(
        format, changing.size() == 1 ? DisplayName(clicked) : modification->GetCategoryUIName());
    ModifyStyles(paths, modification.release(), nullptr);
}

void EffectsPropertiesDS::OnDeleteEffect() {
    auto modification = NewStackStyle(GetCategoryKey());
    std::vector<Styles::PropertyPath> paths;
    const std::size_t selected = model_.Selection().size();
    Styles::Style* target = GetTargetStyle(0);
    if (target) {
        // Goes by the selected flags of the rows, not by the selection list, so the paths are
        // gathered in row order. Without a target style the loop is skipped and no path is
        // gathered.
        for (const EffectRow& row : model_.Rows()) {
            if (!row.selected || !IsEditableEffect(row))
                continue;
            const Styles::PropertyKey category = row.key.CategoryName();
            if (selected == 1)
                undoText_ = Framework::Resources::Format(
                    Framework::Resources::GetString(kDeleteOneText), DisplayName(row));
            // Listed without values: the stack's own effect and its stacking data go.
            if (target->GetSubstyle(category, false)) {
                paths.push_back(Styles::MakePath(category));
                for (std::wstring_view suffix :
                     {EffectKeys::ZIndexSuffix, EffectKeys::VisibleSuffix,
                      EffectKeys::DeletedSuffix, EffectKeys::SourceOffsetXSuffix,
                      EffectKeys::SourceOffsetYSuffix})
                    paths.push_back(Styles::MakePath(EffectKeys::SideKey(category, suffix)));
            }
            bool fromParent = false;
            const VlrUtils::Any effect = VlrFX::GetEffectProperty(target, category, fromParent);
            if (effect.Is<Styles::Style*>() && effect.Get<Styles::Style*>() && !fromParent) {
                const Styles::PropertyKey deleted =
                    EffectKeys::SideKey(category, EffectKeys::DeletedSuffix);
                modification->SetProperty(deleted, true);
                paths.push_back(Styles::MakePath(deleted));
            }
        }
    }
    // An empty selection also takes this branch, but the text is used only if a path was gathered.
    if (selected != 1)
        undoText_ = Framework::Resources::GetString(kDeleteSeveralFirstText) + L" " +
                    Framework::Resources::GetString(kDeleteSeveralSecondText);
    // Nothing to change makes no undo step (it would carry the previous action's text).
    if (!paths.empty())
        ModifyStyles(paths, modification.release(), nullptr);
    // Announced even when nothing was modified, so the list is read again in either case.
    UpdateListeners(EffectsNames::EffectsList);
}

// Only the key going down counts, so releasing the key does not delete a second time.
void EffectsPropertiesDS::OnKey(Framework::UI::IPlatformElement::KeyEvent event) {
    if (event.kind == Framework::UI::IPlatformElement::KeyEvent::KeyDown &&
        event.keyCode == kDeleteKey && !model_.Selection().empty())
        OnDeleteEffect();
}

void EffectsPropertiesDS::WantKey(unsigned int code, bool& want) {
    // want is assigned for both outcomes, overwriting what the caller put there. Delete is claimed
    // even with nothing selected; OnKey then ignores it.
    want = code == kDeleteKey;
}

void EffectsPropertiesDS::NavItemEvent(std::uint64_t row, Framework::ListData::Event event,
                                       const Framework::ListData::Item& item) {
    // The row is checked before it is used as an index. Events are also dropped when there is no
    // target or the target does not hold the effect itself, for example when an event arrives
    // after its effect was removed.
    Styles::Style* target = GetTargetStyle(0);
    if (!model_.IsRow(row) || !target ||
        !target->GetSubstyle(model_.Rows()[row].key.CategoryName(), false))
        return;
    // Copied by value, so the dialog call below does not depend on the row still being there.
    const VlrFX::EffectType effect = model_.Rows()[row].key.effectType;
    if (event == kClicked) {
        // The composite type is tested before the visibility id, so an item of that type selects
        // whatever its id. Toggling visibility does not select the row. The list is announced
        // after a click on any item, including one that matches neither case.
        if (item.id == L"caption" || item.type == L"listItemComposite")
            SelectRowWithKeys(row);
        else if (item.id == L"visibility")
            ToggleVisibility(row);
        UpdateListeners(EffectsNames::EffectsList);
    } else if (event == kButtonPressed) {
        if (item.id == L"settings")
            OpenEffect(effect);
    } else if (event == kActivated) {
        // Activation opens the effect whichever item it came from, unlike a button press, which
        // must come from "settings".
        OpenEffect(effect);
    }
}
