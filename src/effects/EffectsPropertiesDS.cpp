/*
 * Presents the bitmap effects of one target style as a bound list and turns list input into row
 * selection and effect dialogs. A new target, whether from Update or from the host, goes through
 * SetTargetStyle, which rebuilds the row model and then announces the list. The bound control
 * reacts by reading EffectsList, whose getter sends it a "reset" command; the rows themselves are
 * fetched through delegates that query the model. Those delegates share one life token with the
 * data source, so they outlive it without reaching into it. Edits elsewhere set undoText_ before
 * calling ModifyStyles, because the overrides object takes its text from there.
 */
#include "effects/EffectsPropertiesDS.h"

#include "component/DataSourceNames.h"
#include "effects/BitmapPropertyEdit.h"
#include "effects/EffectCommands.h"
#include "effects/EffectKeys.h"
#include "effects/EffectsNames.h"
#include "host/binding/DataSourceProvider.h"
#include "host/component/GetRegistrar.h"
#include "host/component/IRegistrar.h"
#include "host/component/IVelorCmn_App.h"
#include "host/effects/EffectDialogs.h"
#include "host/effects/IFXAppServices.h"
#include "host/framework/DataContext.h"
#include "host/framework/ICmnUI_FrameWrkMgr.h"
#include "host/framework/KeyContext.h"
#include "host/styles/EffectsModifyStyleOverrides.h"
#include "host/styles/Style.h"
#include "host/styles/StyleCategories.h"
#include "host/utils/Any.h"

#include <memory>
#include <string_view>

namespace {

// Plain: the docker's first update happens once per process.
bool firstUpdateDone = false;

// Goes from application to framework manager to data context and answers null as soon as one link
// is missing, so callers have a single result to test.
DataContext* ApplicationDataContext() {
    IVelorCmn_App* app = VlrComponent::GetAppInterface();
    ICmnUI_FrameWrkMgr* framework = app ? app->GetFrameworkManager() : nullptr;
    return framework ? framework->GetDataContext() : nullptr;
}

/// Lets the application's effects services know the category shown here.
void AttachEffectsServices() {
    // The service is queried before it is fetched, and either step failing leaves the effects
    // services unattached without an error.
    IVelorCmn_App* app = VlrComponent::GetAppInterface();
    const GUID service = GUID::Parse(IFXAppServices::ServiceId);
    if (!app || !app->QueryService(service))
        return;
    VlrUtils::Any first, second;
    if (!app->GetService(service, first, second))
        return;
    // Anything else than the services' interface is a broken host: let bad_cast say so.
    std::unique_ptr<IFXAppServices> services(first.Get<IFXAppServices*>());
    // The fetched pointer is owned by this function, so the interface object is deleted on return,
    // right after the call. A null pointer of the right type is simply skipped.
    if (services)
        services->AttachCategory(EffectKeys::StackedBitmapEffects(), nullptr, nullptr);
}

} // namespace

// The life token points at this object and is shared with nobody: the list delegates take only
// weak references to it. The document has to be loaded before the item template is built from it.
EffectsPropertiesDS::EffectsPropertiesDS() : life_(std::make_shared<EffectsPropertiesDS*>(this)) {
    doc_.LoadFromString(L"<EffectsPropertiesDS/>");
    itemTemplate_.Build(doc_);
    AttachEffectsServices();
}

// life_ is the last member declared and therefore the first destroyed. The weak references expire
// before the model and the item template go, so keep it last when adding members.
EffectsPropertiesDS::~EffectsPropertiesDS() = default;

void EffectsPropertiesDS::FillDataSourceMap() {
    using Self = EffectsPropertiesDS;
    // The setter ignores what it is given: the height stays 26 whatever the control writes.
    AddProperty(EffectsNames::RowHeight, this, &Self::GetRowHeight, &Self::SetRowHeight);
    AddReadOnlyProperty(EffectsNames::MinHeight, this, &Self::GetMinHeight);
    AddReadOnlyProperty(EffectsNames::Count, this, &Self::GetCount);
    AddReadOnlyProperty(EffectsNames::EffectsList, this, &Self::GetEffectsList);
    AddReadOnlyProperty(EffectsNames::KeyToIndex, this, &Self::GetKeyToIndex);
    AddReadOnlyProperty(EffectsNames::IndexToItem, this, &Self::GetIndexToItem);
    AddReadOnlyProperty(EffectsNames::TreeShownRowToIndex, this, &Self::GetTreeShownRowToIndex);
    AddReadOnlyProperty(EffectsNames::TreeIndexToShownRow, this, &Self::GetTreeIndexToShownRow);
    AddReadOnlyProperty(EffectsNames::TreeIndexToNextShownIndex, this,
                        &Self::GetTreeIndexToNextShownIndex);
    AddProperty(EffectsNames::VirtualCommand, this, &Self::GetVirtualCommand,
                &Self::SetVirtualCommand);
    AddReadOnlyProperty(EffectsNames::NavItemEventHandler, this, &Self::GetNavItemEventHandler);
    AddCommand(EffectsNames::OnBeginDrag, this, &Self::OnBeginDrag);
    // The drag events are bound as properties, not commands, because they carry data: writing the
    // property runs the handler with the drop data, while reading it yields only a fresh DropData.
    AddProperty(EffectsNames::OnDragEnter, this, &Self::GetDropData, &Self::OnDragEnter);
    AddProperty(EffectsNames::OnDragOver, this, &Self::GetDropData, &Self::OnDragOver);
    AddCommand(EffectsNames::OnDragLeave, this, &Self::OnDragLeave);
    AddProperty(EffectsNames::OnDrop, this, &Self::GetDropData, &Self::OnDrop);
    AddProperty(EffectsNames::OnDropPosition, this, &Self::GetDropPosition, &Self::SetDropPosition);
    AddCommand(EffectsNames::OnDeleteEffect, this, &Self::OnDeleteEffect);
    AddReadOnlyProperty(EffectsNames::IsDeleteEffectEnabled, this, &Self::GetIsDeleteEffectEnabled);
    AddProperty(EffectsNames::CurrentSelection, this, &Self::GetCurrentSelection,
                &Self::SetCurrentSelection);
    AddCommand(EffectsNames::OnCreateStyle, this, &Self::OnCreateStyle);
    AddCommand(EffectsNames::OnKey, this, &Self::OnKey);
    AddCommand(EffectsNames::WantKey, this, &Self::WantKey);
    // The effect is copied into the closure, so a delegate does not depend on the table entry it
    // was made from.
    for (const EffectCommand& command : EffectCommands())
        _AddDelegate(command.name, VlrUtils::Delegate::Of<void()>(
                                       [this, effect = command.effect] { OpenEffect(effect); }));
}

// Both bases have their own PostConstruct, so each is called by name. What follows concerns only a
// data source whose provider carries the SiblingMarker data: it looks up the docker's effects data
// source and registers itself there as a sibling.
void EffectsPropertiesDS::PostConstruct() {
    VlrUtils::PostConstructible::PostConstruct();
    BaseStylePropertiesDatasource::PostConstruct();
    DataSourceProvider* provider = GetDataSourceProvider();
    if (!provider || !provider->GetCustomData(GUID::Parse(SiblingMarker)))
        return;
    DataContext* docker = ApplicationDataContext();
    IDataSource* source =
        docker ? docker->GetDataSource(DataSourceNames::EffectsProperties) : nullptr;
    // A source of another type gives null here and is ignored. The comparison with this keeps the
    // docker's own instance from becoming its own sibling.
    auto* instance =
        source ? dynamic_cast<EffectsPropertiesDS*>(source->GetDataSourceBase()) : nullptr;
    if (instance && instance != this)
        instance->RegisterSiblingDS(this);
}

void EffectsPropertiesDS::Update(IDazoDocComponent* document, WNodeHandle* node) {
    if (!firstUpdateDone) {
        // Set first: a first attempt that finds no registrar is not repeated.
        firstUpdateDone = true;
        ObjectProperties::IRegistrar* registrar =
            GetRegistrar(GUID::Parse(ObjectProperties::RegistrarKey));
        if (DataContext* context = registrar ? registrar->GetDataContext() : nullptr) {
            context->AddDataSource(DataSource<EffectsPropertiesDS>::CreateDataSourceInstance(
                context->GetDataSourceProvider()));
            registrar->Register(&bitmapPropertyEdit);
        }
    }
    // The stack stays null when the document, the node or its style is missing. SetTargetStyle is
    // called all the same, so losing the selection retargets the section instead of leaving the
    // previous object in place.
    Styles::Style* stack = nullptr;
    if (document && node)
        if (Styles::Style* style = GetObjectStyle(document, node, true))
            stack = style->GetSubstyle(EffectKeys::StackedBitmapEffects(), true);
    // Made once: every selection change targets the same path.
    static const Styles::PropertyPath path = Styles::MakePath(EffectKeys::StackedBitmapEffects());
    SetTargetStyle({stack}, false, path, {});
}

// The base call comes first because the rows are built from GetTargetStyle(0), which must already
// answer for the new target. Several styles may be passed, but only the first supplies rows.
void EffectsPropertiesDS::SetTargetStyle(const std::vector<Styles::Style*>& styles, bool update,
                                         const Styles::PropertyPath& path, const PathSet& paths) {
    BaseStylePropertiesDatasource::SetTargetStyle(styles, update, path, paths);
    RebuildRows(GetTargetStyle(0));
}

Styles::PropertyKey EffectsPropertiesDS::GetCategoryKey() const {
    return EffectKeys::StackedBitmapEffects();
}

// undoText_ is read at the moment of this call. An editing method must therefore fill it before it
// calls ModifyStyles, or the step would carry an earlier text.
Styles::IModifyStyleOverrides* EffectsPropertiesDS::CreateModifyStyleOverrides() {
    return new EffectsModifyStyleOverrides(undoText_);
}

// The model is rebuilt before anything is announced, since listeners may read the rows back during
// the announcement.
void EffectsPropertiesDS::RebuildRows(const Styles::Style* stack) {
    model_.Rebuild(stack);
    UpdateListeners(EffectsNames::RowsAndStyleState);
    UpdateListeners(EffectsNames::ParentActions);
}

// A null style stands for the current selection; only editor mode passes the target style on.
void EffectsPropertiesDS::OpenEffect(VlrFX::EffectType type) {
    VlrFX::InvokeEffectDialog(GetDataContext(), type, editorMode_ ? GetTargetStyle(0) : nullptr);
}

// R is deduced from gone and fixes the return type of the delegate. That is why GetCount passes
// std::uint64_t{0}: a plain 0 would make R an int and narrow the count. Both gone and f are copied
// into the closure, so neither may refer to locals of the caller.
template <class Signature, class R, class F>
VlrUtils::Delegate EffectsPropertiesDS::ListDelegate(R gone, F f) const {
    return VlrUtils::Delegate::Of<Signature>(
        [life = std::weak_ptr<EffectsPropertiesDS*>(life_), gone, f](auto&&... args) -> R {
            const auto self = life.lock();
            return self ? f(**self, args...) : gone;
        });
}

// The variant for events, which have no answer to give. Although the method is const, f receives a
// mutable data source, because life_ stores a non-const pointer; the row events need that to
// select and edit.
template <class Signature, class F> VlrUtils::Delegate EffectsPropertiesDS::ListHandler(F f) const {
    return VlrUtils::Delegate::Of<Signature>(
        [life = std::weak_ptr<EffectsPropertiesDS*>(life_), f](auto&&... args) {
            if (const auto self = life.lock())
                f(**self, args...);
        });
}

VlrUtils::Delegate EffectsPropertiesDS::GetCount() const {
    return ListDelegate<std::uint64_t()>(
        std::uint64_t{0}, [](const EffectsPropertiesDS& ds) { return ds.model_.ShownCount(); });
}

VlrUtils::Delegate EffectsPropertiesDS::GetKeyToIndex() const {
    return ListDelegate<std::uint64_t(const NDEModel::EffectTreeKey&)>(
        EffectRowModel::None,
        [](const EffectsPropertiesDS& ds, const NDEModel::EffectTreeKey& key) {
            return ds.model_.KeyToIndex(key);
        });
}

// The index is checked before the vector is accessed, so None or an index left over from a longer
// list gives an empty node.
VlrUtils::Delegate EffectsPropertiesDS::GetIndexToItem() const {
    return ListDelegate<WXmlNode(std::uint64_t)>(
        WXmlNode(), [](const EffectsPropertiesDS& ds, std::uint64_t index) {
            return ds.model_.IsRow(index) ? ds.itemTemplate_.ItemFor(ds.model_.Rows()[index], index)
                                          : WXmlNode();
        });
}

VlrUtils::Delegate EffectsPropertiesDS::GetTreeShownRowToIndex() const {
    return ListDelegate<std::uint64_t(std::uint64_t)>(
        EffectRowModel::None, [](const EffectsPropertiesDS& ds, std::uint64_t shown) {
            return ds.model_.ShownRowToIndex(shown);
        });
}

VlrUtils::Delegate EffectsPropertiesDS::GetTreeIndexToShownRow() const {
    return ListDelegate<std::uint64_t(std::uint64_t)>(
        EffectRowModel::None, [](const EffectsPropertiesDS& ds, std::uint64_t index) {
            return ds.model_.IndexToShownRow(index);
        });
}

VlrUtils::Delegate EffectsPropertiesDS::GetTreeIndexToNextShownIndex() const {
    return ListDelegate<std::uint64_t(std::uint64_t)>(
        EffectRowModel::None, [](const EffectsPropertiesDS& ds, std::uint64_t index) {
            return ds.model_.NextShownRow(index);
        });
}

VlrUtils::Delegate EffectsPropertiesDS::GetNavItemEventHandler() const {
    return ListHandler<void(std::uint64_t, Framework::ListData::Event, Framework::ListData::Item)>(
        [](EffectsPropertiesDS& ds, std::uint64_t row, Framework::ListData::Event event,
           const Framework::ListData::Item& item) { ds.NavItemEvent(row, event, item); });
}

// Reading this property is what triggers the refresh; the returned node is always empty, and the
// rows travel through Count and IndexToItem. The command text is stored before its announcement
// because listeners read it back, and it is announced even if it was already "reset".
WXmlNode EffectsPropertiesDS::GetEffectsList() {
    UpdateListeners(EffectsNames::IsDeleteEffectEnabled);
    UpdateListeners(EffectsNames::CurrentSelection);
    // "reset" tells the bound list control to read its rows again.
    virtualCommand_ = L"reset";
    UpdateListeners(EffectsNames::VirtualCommand);
    return WXmlNode();
}

void EffectsPropertiesDS::SetVirtualCommand(const std::wstring& value) {
    virtualCommand_ = value;
    UpdateListeners(EffectsNames::VirtualCommand);
}

void EffectsPropertiesDS::SetCurrentSelection(const WXmlNode& item) {
    // An invalid item and a missing index both become -1. The sign is tested before the cast,
    // which would turn -1 into None.
    const int index = item.IsValid() ? item.Attribute(L"@index").GetInt(-1) : -1;
    // A row that is already selected is left alone, so that the control reporting it does not
    // collapse a larger selection. With rows 1 and 2 selected, a report of 2 changes nothing,
    // whereas SelectRow without keys would leave only 2.
    if (index < 0 || model_.IsSelected(static_cast<std::uint64_t>(index)))
        return;
    try {
        SelectRowWithKeys(static_cast<std::uint64_t>(index));
    } catch (const std::exception&) {
        // The selection stays as far as it got.
    }
}

void EffectsPropertiesDS::SelectRowWithKeys(std::uint64_t row) {
    IKeyContext* keys = GetKeyContext();
    // Without a key context both keys count as up, which makes the click a plain one. Only DownBit
    // is tested, so other bits of the key state have no influence.
    const auto down = [keys](int key) {
        return keys && (keys->GetKeyState(key) & IKeyContext::DownBit) != 0;
    };
    model_.SelectRow(row, down(IKeyContext::Control), down(IKeyContext::Shift));
}

void EffectsPropertiesDS::OnCreateStyle() {
    OnCreateStyleFrom();
    UpdateListeners(EffectsNames::StyleState);
}
