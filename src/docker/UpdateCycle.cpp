// How the docker follows the application: the event registrations, the full update and the
// shorter roads, and the hand-over of styles to the property editors.
#include "docker/ObjectPropertiesDS.h"

#include "bitmap/BitmapPropertiesDS.h"
#include "component/DataSourceNames.h"
#include "component/ObjectPropertiesComponent.h"
#include "effects/EffectsPropertiesDS.h"
#include "host/document/IDazoAppComponent.h"
#include "host/document/IDazoDocComponent.h"
#include "host/document/ISelectionList.h"
#include "host/document/ISelectionState.h"
#include "host/framework/DataContext.h"
#include "host/framework/IAppEventBroadcaster.h"
#include "host/styles/StyleCategories.h"
#include "internet/InternetPropertiesDS.h"
#include "summary/GeneralPropertiesDS.h"

#include <memory>
#include <span>
#include <vector>

void ObjectPropertiesDS::SetupAppEventListeners() {
    // The guard makes a repeated call harmless: the handlers are bound to this object once and no
    // second set is added.
    if (registrationsMade)
        return;
    using Self = ObjectPropertiesDS;
    AddAppEventHandler(L"SelectionChange", this, &Self::UpdateObjectProperties);
    AddAppEventHandler(L"ActiveViewChange", this, &Self::UpdateObjectProperties);
    AddAppEventHandler(L"ObjectStyleChanged", this, &Self::UpdateObjectProperties);
    AddAppEventHandler(L"StylePropertiesChange", this, &Self::OnStylePropertiesChange);
    AddAppEventHandler(L"StyleSheetChange", this, &Self::OnStyleSheetChange);
    AddAppEventHandler(L"StyleDefaultsChange", this, &Self::OnStyleDefaultsChange);
    AddAppEventHandler(L"OutlineAttributeChange", this, &Self::UpdateObjectProperties);
    AddAppEventHandler(L"FillAttributeChange", this, &Self::UpdateObjectProperties);
    AddAppEventHandler(L"ObjectTransformed", this, &Self::UpdateObjectProperties);
    // A base state change shares the handler of the default styles, so it too leads to an update
    // only while nothing is selected.
    AddAppEventHandler(L"BaseStateChange", this, &Self::OnStyleDefaultsChange);
    AddAppEventHandler(L"BitmapPropertyChange", this, &Self::OnBitmapPropertyChange);
    AddAppEventHandler(L"DocUnitChange", this, &Self::OnDocUnitChange);
    AddAppEventHandler(L"UpdateRulers", this, &Self::OnRulersUpdate);
    registrationsMade = true;
}

// Finds another data source of the same context by name. The result is null without a context,
// without a source of that name, or when the object behind it is not a T, so callers test it
// before use.
template <class T> T* ObjectPropertiesDS::Sibling(std::wstring_view name) const {
    DataContext* context = GetDataContext();
    IDataSource* source = context ? context->GetDataSource(name) : nullptr;
    return source ? dynamic_cast<T*>(source->GetDataSourceBase()) : nullptr;
}

namespace {

/// The selection as a list of its own: subscribers and editors called during an update may
/// change the selection, which frees what a view of the list points at. The host shares its list
/// rather than have it copied.
std::shared_ptr<const std::vector<WNodeHandle*>> SelectedObjects(IDazoDocComponent* document) {
    ISelectionList* list = document ? document->GetSelectionList() : nullptr;
    if (!list)
        return std::make_shared<const std::vector<WNodeHandle*>>();
    return list->ShareObjects();
}

} // namespace

void ObjectPropertiesDS::UpdateObjectProperties() {
    // The previous document is kept before the member is overwritten; comparing the two further
    // down is what tells a switch of document from a change within the same one.
    const DocumentRef old = document;
    IDazoAppComponent* app = DAZOGetAppInterface();
    IDazoDocComponent* active = app ? app->GetActiveDocument() : nullptr;
    document = DocumentRef(active);
    // The shared pointer has to outlive nodes, which is only a view of its list. Holding it here
    // keeps the list in existence until the last section has been updated, even if a call in
    // between changes the selection.
    const auto selected = SelectedObjects(active);
    const std::span<WNodeHandle* const> nodes = *selected;
    Reclassify(active);
    PreUpdateObjectProperties(active, selected, document != old);
    // With nothing selected the sections still update, but receive null as their object.
    WNodeHandle* first = nodes.empty() ? nullptr : nodes.front();
    if (auto* general = Sibling<GeneralPropertiesDS>(DataSourceNames::GeneralProperties))
        general->Update(active);
    if (auto* internet = Sibling<InternetPropertiesDS>(DataSourceNames::InternetProperties))
        internet->Update(active, first);
    if (auto* bitmap = Sibling<BitmapPropertiesDS>(DataSourceNames::BitmapProperties))
        bitmap->Update(active, first);
    if (auto* effects = Sibling<EffectsPropertiesDS>(DataSourceNames::EffectsProperties))
        effects->Update(active, first);
}

void ObjectPropertiesDS::OnStylePropertiesChange(Styles::PropertyKey, std::wstring) {
    UpdateObjectProperties();
}

void ObjectPropertiesDS::OnStyleSheetChange(std::wstring) {
    UpdateObjectProperties();
}

void ObjectPropertiesDS::OnStyleDefaultsChange() {
    // The default styles matter only while nothing is selected.
    IDazoAppComponent* app = DAZOGetAppInterface();
    IDazoDocComponent* active = app ? app->GetActiveDocument() : nullptr;
    // Two selected objects give a count of 2 and end the call here; a count of 0 goes on to the
    // full update. Without an active document there is nothing to do either.
    if (!active || SelectedCountOf(active, 0) != 0)
        return;
    UpdateObjectProperties();
}

void ObjectPropertiesDS::OnBitmapPropertyChange(std::wstring name) {
    // This road uses the document stored by the last full update instead of asking the application
    // for the active one, and stops when that reference yields null.
    IDazoDocComponent* stored = document.Get();
    if (!stored)
        return;
    const auto selected = SelectedObjects(stored);
    const std::span<WNodeHandle* const> nodes = *selected;
    // Only this property calls for a new classification and for handing styles to the editors
    // again. The last argument is false because the stored document is not replaced here. For
    // other names just the bitmap section below is refreshed.
    if (name == L"Convert:ToFrom1Bit") {
        Reclassify(stored);
        PreUpdateObjectProperties(stored, selected, false);
    }
    if (auto* bitmap = Sibling<BitmapPropertiesDS>(DataSourceNames::BitmapProperties))
        bitmap->Update(stored, nodes.empty() ? nullptr : nodes.front());
}

// The arguments are ignored, which is why OnRulersUpdate can pass zeros. Only the geometry of the
// general section is refreshed; selection, classification and editors are left alone.
void ObjectPropertiesDS::OnDocUnitChange(unsigned, unsigned, double) {
    if (!document.Get())
        return;
    if (auto* general = Sibling<GeneralPropertiesDS>(DataSourceNames::GeneralProperties))
        general->UpdateGeometry();
}

void ObjectPropertiesDS::OnRulersUpdate(IDazoDocComponent*, bool) {
    OnDocUnitChange(0, 0, 0.0);
}

void ObjectPropertiesDS::PreUpdateObjectProperties(
    IDazoDocComponent* document, const std::shared_ptr<const std::vector<WNodeHandle*>>& selected,
    bool documentChanged) {
    // Subscribers hear of the update before any editor is given styles. In this method the
    // parameter document hides the member of the same name.
    IAppEventBroadcaster::GetInstance().Raise(L"PreUpdateObjectProperties");

    // An editor may register while this runs: walk the registry as it was.
    const std::vector<ObjectProperties::IPropertyEditor*> editors =
        ObjectPropertiesComponent::Instance().Editors();
    DataContext* context = GetDataContext();
    // Static, so the same empty containers serve each call and references to them stay valid after
    // the method returns.
    static const std::vector<Styles::PropertyKey> noKeys;
    static const std::set<std::vector<Styles::PropertyKey>> noKeySets;

    // Without a document each editor is given an empty style list, and nothing is asked about the
    // selection.
    if (!document) {
        for (auto* editor : editors)
            editor->SetTargetStyle(context, {}, true, noKeys, noKeySets);
        return;
    }
    ISelectionState* state = document->GetSelectionState();
    // Fetched even when objects are selected, since an editor that declines those objects falls
    // back to these styles. The list is empty when the document has no selection state.
    const std::vector<Styles::Style*> defaults =
        state ? state->GetDefaultStyles(true, false) : std::vector<Styles::Style*>();
    // An empty selection gives editors the defaults only. A selection in the same document skips
    // this step, and a selection in a newly active document gets the defaults first and the object
    // styles afterwards.
    if (selected->empty() || documentChanged)
        for (auto* editor : editors)
            editor->SetTargetStyle(context, defaults, true, noKeys, noKeySets);
    if (selected->empty() || editors.empty())
        return;
    // Shared with the selection (often the selection's own list): no handle is copied.
    const auto active = ShareActiveNodesForStyleAction(document, selected);
    // A false result means the editor did not take the objects, so it is pointed at the defaults
    // rather than left with its earlier target.
    for (auto* editor : editors)
        if (!editor->SetObjectStyles(document, context, *active))
            editor->SetTargetStyle(context, defaults, true, noKeys, noKeySets);
}
