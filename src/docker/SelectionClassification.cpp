// What the docker makes of the selection: locked or unknown, which style categories apply, the
// kind of the primary object (or of the active tool) and the tab to prefer.
#include "docker/ObjectPropertiesDS.h"

#include "docker/ObjectTypeKeys.h"
#include "docker/ToolStateProperties.h"
#include "host/document/IDazoDocComponent.h"
#include "host/document/ISelectionList.h"
#include "host/document/ISelectionState.h"
#include "host/document/LogObjPath.h"
#include "host/document/MediaControl.h"
#include "host/document/ObjectProps.h"
#include "host/document/SymPolyPropData.h"
#include "host/document/WNodeHandle.h"
#include "host/features/FeatureSet.h"
#include "host/parallel/TraverseNodesWhile.h"
#include "host/styles/StyleCategories.h"
#include "host/tools/IStateProperties.h"
#include "host/tools/IToolState.h"
#include "host/tools/IToolStyleCategories.h"
#include "host/tools/StateMachine.h"

#include <array>
#include <optional>

namespace {

const Styles::PropertyKey& EffectsCategory() {
    static const Styles::PropertyKey key(L"StackedBitmapEffects");
    return key;
}

std::uint32_t ClassCode(WNodeHandle* object) {
    return object->GetObjectRecord()->ClassCode();
}
std::uint32_t TypeCode(WNodeHandle* object) {
    return object->GetObjectRecord()->typeCode;
}

bool GuidelinesPanelEnabled() {
    return FeatureManagement::FeatureSet().IsEnabled(
        FeatureManagement::Features::Guidelines::Docker);
}

/// A bitmap that is part of a logical whole has no panel of its own.
std::wstring BitmapKey(WNodeHandle* object) {
    return OBAGetLogObjPath(object).logicalPathFlags != 0 ? std::wstring()
                                                          : std::wstring(ObjectTypeKeys::Bitmap);
}

/// For objects made by a tool: the tool's own panel key, from the active or representative state.
std::wstring ToolStateKey(WNodeHandle* object) {
    const IStateProperties* properties = ToolStatePropertiesOf(object);
    return properties ? properties->GetObjectTypeKey(object) : std::wstring();
}

/// The key both the object type and the preferred tab take for a type whose panel is its own:
/// bitmaps, OLE objects, guidelines, tables and dimensions; nullopt for any other type.
std::optional<std::wstring> OwnPanelKey(std::uint32_t type, WNodeHandle* object) {
    switch (type) {
    case 5:
        return BitmapKey(object);
    case 10:
        return std::wstring(ObjectTypeKeys::Type10);
    case 22:
        return GuidelinesPanelEnabled() ? std::wstring(ObjectTypeKeys::Guideline) : std::wstring();
    case 32:
        return std::wstring(ObjectTypeKeys::Type32);
    case 37:
        return std::wstring(ObjectTypeKeys::Type37);
    default:
        return std::nullopt;
    }
}

void RaiseIfStillFalse(std::atomic<bool>& flag, bool value) {
    if (value && !flag.load(std::memory_order_relaxed))
        flag.store(true, std::memory_order_relaxed);
}

} // namespace

void ObjectPropertiesDS::ClassifySelection() {
    const Flags remembered = flags;
    flags = Flags{false, false, false, false, false, false, false, false, false, false, false};
    std::wstring newType;
    WNodeHandle* primary = nullptr;

    if (document) {
        ISelectionList* list = document->GetSelectionList();
        const std::size_t n0 = list->GetCount(0), n1 = list->GetCount(1), n2 = list->GetCount(2),
                          n3 = list->GetCount(3);
        const bool lockedState = n3 != 0 && (n3 == n2 || n3 == n1);
        const bool unknownState = n3 != 0 && n3 == n2;

        preferredTab = WCmnUI_Guid();
        if (objectLocked != static_cast<std::int32_t>(lockedState)) {
            objectLocked = lockedState;
            UpdateListeners(L"ObjectLocked");
        }
        if (objectUnknown != static_cast<std::int32_t>(unknownState)) {
            objectUnknown = unknownState;
            UpdateListeners(L"ObjectUnknown");
        }

        if (n0 == 0) {
            if (lockedState) {
                flags.hasSelection = true;
            } else {
                newType = ObjectTypeOfTool();
                preferredTab = WCmnUI_Guid(ObjectTypeKeys::OutlinePanel);
                IToolState* tool = StateMachine::GetActiveState(nullptr, 0);
                if (const auto* categories = dynamic_cast<const IToolStyleCategories*>(tool)) {
                    flags.fillApplies = categories->UsesCategory(FillStyleCategoryName);
                    flags.fillable = flags.fillApplies;
                    flags.outlineApplies = categories->UsesCategory(OutlineStyleCategoryName);
                    flags.outlineable = flags.outlineApplies;
                    flags.characterApplies =
                        categories->UsesCategory(GetCharacterStyleCategoryName());
                    flags.paragraphApplies =
                        categories->UsesCategory(GetParagraphStyleCategoryName());
                    flags.frameApplies = categories->UsesCategory(GetFrameStyleCategoryName());
                    flags.haloApplies =
                        haloEnabled && categories->UsesCategory(HaloStyle::HaloStyleCategoryName);
                    flags.transparencyApplies =
                        categories->UsesCategory(TransparencyStyle::TransparencyStyleCategoryName);
                    flags.effectsApplies = categories->UsesCategory(EffectsCategory());
                } else {
                    flags.outlineApplies = flags.fillApplies = flags.transparencyApplies = true;
                    flags.fillable = flags.outlineable = true;
                    flags.haloApplies = haloEnabled;
                }
            }
        } else {
            const auto nodes = list->GetObjects();
            VexCore::TraverseOptions options = VexCore::TraverseOptions::RecursiveVisibleOnly;
            options.parallel = 1;
            options.visitGroups = 0;
            options.ordered = 0;
            ProbeFlags probed;
            VexCore::Parallel::TraverseNodesWhile(
                options, document, nodes,
                [this, &probed](WNodeHandle* object) { return CategoryProbe(probed, object); });
            flags.fillApplies = probed.fillApplies;
            flags.outlineApplies = probed.outlineApplies;
            flags.characterApplies = probed.characterApplies;
            flags.paragraphApplies = probed.paragraphApplies;
            flags.frameApplies = probed.frameApplies;
            flags.transparencyApplies = probed.transparencyApplies;
            flags.effectsApplies = probed.effectsApplies;
            flags.haloApplies = probed.haloApplies;
            flags.fillable = probed.fillable;
            flags.outlineable = probed.outlineable;

            ISelectionState* state = document->GetSelectionState();
            const bool primaryMode = state && state->IsPrimaryMode();
            primary = primaryMode ? state->GetPrimaryObject() : list->GetObjectAt(0);
            if (WNodeHandle* override = document->GetOverrideObject())
                primary = override;
            flags.hasSelection = true;
            if (primaryMode && (nodes.size() == 1 || HasNonBitmapObject()))
                newType = ObjectTypeOfNode(primary);
            preferredTab = WCmnUI_Guid(PreferredTabOfNode(primary));
        }
    }

    const WCmnUI_Guid newGuid(newType);
    if (selectedObjectType == newGuid && flags == remembered)
        return;
    if (selectedObjectType != newGuid) {
        selectedObjectType = newGuid;
        UpdateListeners(L"SelectedObjectType");
    }
    BuildPanelLayout(primary);
    UpdateListeners(L"ObjectPropertyPanels");
    UpdateListeners(L"AutoScrollButtonBar");
    UpdateListeners(L"Fillable");
    UpdateListeners(L"Outlineable");
}

bool ObjectPropertiesDS::CategoryProbe(ProbeFlags& probed, WNodeHandle* object) const {
    if (LNKIsNMediaControl(document, object))
        object = LNKGetNMediaDependent(document, object);
    // A media control that stands for nothing has no categories of its own.
    if (!object)
        return true;

    const auto ask = [&](std::atomic<bool>& flag, const Styles::PropertyKey& category) {
        if (!flag.load(std::memory_order_relaxed))
            RaiseIfStillFalse(flag, IsStyleCategoryApplicable(document, object, category, true));
    };
    ask(probed.fillApplies, FillStyleCategoryName);
    ask(probed.outlineApplies, OutlineStyleCategoryName);
    ask(probed.characterApplies, GetCharacterStyleCategoryName());
    ask(probed.paragraphApplies, GetParagraphStyleCategoryName());
    ask(probed.frameApplies, GetFrameStyleCategoryName());
    ask(probed.transparencyApplies, TransparencyStyle::TransparencyStyleCategoryName);
    ask(probed.effectsApplies, EffectsCategory());
    if (haloEnabled)
        ask(probed.haloApplies, HaloStyle::HaloStyleCategoryName);

    const bool fill = probed.fillApplies.load(std::memory_order_relaxed);
    const bool outline = probed.outlineApplies.load(std::memory_order_relaxed);
    RaiseIfStillFalse(probed.fillable, fill);
    RaiseIfStillFalse(probed.outlineable, outline);
    if (!probed.fillable.load(std::memory_order_relaxed))
        RaiseIfStillFalse(probed.fillable, IsStyleCategoryActiveOnNode(
                                               document, object, FillStyleCategoryName, true));
    if (!probed.outlineable.load(std::memory_order_relaxed))
        RaiseIfStillFalse(
            probed.outlineable,
            IsStyleCategoryActiveOnNode(document, object, OutlineStyleCategoryName, true));

    const bool everyCategory = fill && outline &&
                               probed.characterApplies.load(std::memory_order_relaxed) &&
                               probed.paragraphApplies.load(std::memory_order_relaxed) &&
                               probed.frameApplies.load(std::memory_order_relaxed) &&
                               probed.transparencyApplies.load(std::memory_order_relaxed) &&
                               probed.effectsApplies.load(std::memory_order_relaxed) &&
                               (!haloEnabled || probed.haloApplies.load(std::memory_order_relaxed));
    return !everyCategory;
}

std::wstring ObjectPropertiesDS::ObjectTypeOfNode(WNodeHandle* object) const {
    if (!object)
        return {};
    const std::uint32_t type = TypeCode(object);
    if (type == 38 || type == 39)
        return ToolStateKey(object);
    if (ClassCode(object) == 4)
        return std::wstring(ObjectTypeKeys::Class4);
    if (ClassCode(object) != 1)
        return {};
    if (auto key = OwnPanelKey(type, object))
        return *key;
    switch (type) {
    case 1:
        return std::wstring(ObjectTypeKeys::Rectangle);
    case 2:
        return std::wstring(ObjectTypeKeys::Ellipse);
    case 3:
        return std::wstring(ObjectTypeKeys::Curve);
    case 20: {
        SYMPOLY_PROP_DATA data; // 5, 0, 1, 0
        SYMPGetPropData(data, object);
        if (data.IsStar())
            return std::wstring(ObjectTypeKeys::Star);
        if (data.IsComplexStar())
            return std::wstring(ObjectTypeKeys::ComplexStar);
        return std::wstring(ObjectTypeKeys::Polygon);
    }
    default:
        return {};
    }
}

std::wstring ObjectPropertiesDS::PreferredTabOfNode(WNodeHandle* object) const {
    if (!object)
        return {};
    const std::uint32_t type = TypeCode(object);
    if (type == 38 || type == 39)
        return ToolStateKey(object);
    if (ClassCode(object) != 1 || type == 0 || type > 37)
        return {};
    if (auto key = OwnPanelKey(type, object))
        return *key;
    switch (type) {
    case 1:
    case 2:
    case 3:
    case 20:
        return std::wstring(ObjectTypeKeys::OutlinePanel);
    case 4:
    case 6:
        return std::wstring(ObjectTypeKeys::CharacterPanel);
    default:
        return {};
    }
}

std::wstring ObjectPropertiesDS::ObjectTypeOfTool() const {
    struct ToolKey {
        const wchar_t* baseState;
        std::wstring_view key;
    };
    static const std::array<ToolKey, 7> tools{{
        {L"1810AF9F-140F-4B22-945A-7087BA60EE91", ObjectTypeKeys::Ellipse},
        {L"5F85CCC1-041C-11D4-B32E-00A0C9E8A837", ObjectTypeKeys::Ellipse},
        {L"1A105015-994F-44CC-B29C-2E23D6765870", ObjectTypeKeys::Rectangle},
        {L"5F85CCC2-041C-11D4-B32E-00A0C9E8A837", ObjectTypeKeys::Rectangle},
        {L"8A8221F7-354D-4D88-BE12-8E15C97E788A", ObjectTypeKeys::Polygon},
        {L"8F3B40F1-CED9-4EFA-9295-0D048C88DB58", ObjectTypeKeys::Type32},
        {L"C2CBDD22-1528-11D4-B70F-009027575A11", ObjectTypeKeys::Type37},
    }};
    if (SMGetActiveStateMachine()) {
        const VlrUtils::Guid base = StateMachine::GetActiveBaseStateIdentifier(nullptr);
        for (const ToolKey& tool : tools)
            if (base == VlrUtils::Guid::Parse(tool.baseState))
                return std::wstring(tool.key);
    }
    const auto* properties =
        dynamic_cast<const IStateProperties*>(StateMachine::GetActiveState(nullptr, 0));
    return properties ? properties->GetObjectTypeKey(nullptr) : std::wstring();
}
