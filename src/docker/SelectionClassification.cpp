// What the docker makes of the selection: locked or unknown, which style categories apply, the
// kind of the primary object (or of the active tool) and the tab to prefer.
#include "docker/SelectionClassification.h"

#include "docker/ObjectKinds.h"
#include "docker/PanelTables.h"
#include "docker/ToolStateProperties.h"
#include "host/bitmap/BitmapObject.h"
#include "host/document/IDazoDocComponent.h"
#include "host/document/ISelectionList.h"
#include "host/document/ISelectionState.h"
#include "host/document/MediaControl.h"
#include "host/document/WNodeHandle.h"
#include "host/parallel/TraverseNodesWhile.h"
#include "host/styles/StyleCategories.h"
#include "host/tools/IStateProperties.h"
#include "host/tools/IToolState.h"
#include "host/tools/IToolStyleCategories.h"
#include "host/tools/StateMachine.h"

#include <atomic>

namespace {

const Styles::PropertyKey& EffectsCategory() {
    static const Styles::PropertyKey key(L"StackedBitmapEffects");
    return key;
}

/// The flags the walk over the selection raises, from any worker thread. They only ever go from
/// false to true: each is loaded first and stored only while still false, so threads seldom write
/// the same line, and no true is lost.
struct ProbeFlags {
    std::atomic<bool> fillApplies{false}, outlineApplies{false}, characterApplies{false},
        paragraphApplies{false}, frameApplies{false}, transparencyApplies{false},
        effectsApplies{false}, haloApplies{false}, fillable{false}, outlineable{false};
};

void RaiseIfStillFalse(std::atomic<bool>& flag, bool value) {
    if (value && !flag.load(std::memory_order_relaxed))
        flag.store(true, std::memory_order_relaxed);
}

/// Raises the flags of one object; answers false once every category applies (the walk stops).
bool CategoryProbe(ProbeFlags& probed, IDazoDocComponent* document, bool haloEnabled,
                   WNodeHandle* object) {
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

/// The categories of the selection, walked in parallel.
void ProbeCategories(IDazoDocComponent* document, std::span<WNodeHandle* const> nodes,
                     bool haloEnabled, ClassificationFlags& flags) {
    VexCore::TraverseOptions options = VexCore::TraverseOptions::RecursiveVisibleOnly;
    options.parallel = 1;
    options.visitGroups = 0;
    options.ordered = 0;
    ProbeFlags probed;
    VexCore::Parallel::TraverseNodesWhile(
        options, document, nodes, [&probed, document, haloEnabled](WNodeHandle* object) {
            return CategoryProbe(probed, document, haloEnabled, object);
        });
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
}

/// The categories of the active tool, for new objects while nothing is selected.
void ToolCategories(bool haloEnabled, ClassificationFlags& flags) {
    IToolState* tool = StateMachine::GetActiveState(nullptr, 0);
    if (const auto* categories = dynamic_cast<const IToolStyleCategories*>(tool)) {
        flags.fillApplies = categories->UsesCategory(FillStyleCategoryName);
        flags.fillable = flags.fillApplies;
        flags.outlineApplies = categories->UsesCategory(OutlineStyleCategoryName);
        flags.outlineable = flags.outlineApplies;
        flags.characterApplies = categories->UsesCategory(GetCharacterStyleCategoryName());
        flags.paragraphApplies = categories->UsesCategory(GetParagraphStyleCategoryName());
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

/// The object type of the active tool: the kind it draws, else its own panel's key.
std::wstring ObjectTypeOfTool() {
    if (SMGetActiveStateMachine())
        if (const ObjectKinds::ObjectKind* kind =
                ObjectKinds::KindOfTool(StateMachine::GetActiveBaseStateIdentifier(nullptr)))
            return std::wstring(kind->panel);
    const auto* properties =
        dynamic_cast<const IStateProperties*>(StateMachine::GetActiveState(nullptr, 0));
    return properties ? properties->GetObjectTypeKey(nullptr) : std::wstring();
}

bool HasNonBitmapObject(IDazoDocComponent* document) {
    for (WNodeHandle* object : SelectedObjectsOf(document)) {
        const WObjectRecord* record = object->GetObjectRecord();
        const std::uint32_t classCode = record->ClassCode();
        if (record->typeCode == 5 ? BMPIsMonoBitmap(object) != 0 : classCode >= 1 && classCode <= 3)
            return true;
    }
    return false;
}

bool MadeByATool(WNodeHandle* object) {
    const std::uint32_t type = object->GetObjectRecord()->typeCode;
    return type == 38 || type == 39;
}

/// The tool's panel for objects a tool made (in primary mode, beside an object that is not a
/// bitmap), and for the tool itself when nothing is selected.
std::optional<ToolPanel> ToolPanelFor(IDazoDocComponent* document, WNodeHandle* primary,
                                      bool primaryMode) {
    if (primary && !(primaryMode && MadeByATool(primary) && HasNonBitmapObject(document)))
        return std::nullopt;
    const IStateProperties* properties = ToolStatePropertiesOf(primary);
    if (!properties)
        return std::nullopt;
    std::wstring button = properties->GetButtonKey(primary);
    const std::wstring reference = properties->GetObjectTypeKey(primary);
    if (button.empty() || reference.empty())
        return std::nullopt;
    return ToolPanel{std::move(button), WCmnUI_Guid(reference)};
}

} // namespace

std::span<WNodeHandle* const> SelectedObjectsOf(IDazoDocComponent* document) {
    ISelectionList* list = document ? document->GetSelectionList() : nullptr;
    return list ? list->GetObjects() : std::span<WNodeHandle* const>();
}

std::size_t SelectedCountOf(IDazoDocComponent* document, int category) {
    ISelectionList* list = document ? document->GetSelectionList() : nullptr;
    return list ? list->GetCount(category) : 0;
}

SelectionClassification ClassifySelection(IDazoDocComponent* document, bool haloEnabled) {
    SelectionClassification result;
    if (!document)
        return result;
    result.hasDocument = true;
    ClassificationFlags& flags = result.flags;

    const std::size_t n0 = SelectedCountOf(document, 0), n1 = SelectedCountOf(document, 1),
                      n2 = SelectedCountOf(document, 2), n3 = SelectedCountOf(document, 3);
    result.locked = n3 != 0 && (n3 == n2 || n3 == n1);
    result.unknown = n3 != 0 && n3 == n2;

    std::wstring type;
    WNodeHandle* primary = nullptr;
    bool primaryMode = false;
    if (n0 == 0) {
        if (result.locked) {
            flags.hasSelection = true;
        } else {
            type = ObjectTypeOfTool();
            result.preferredTab = WCmnUI_Guid(PanelTables::Outline.reference);
            ToolCategories(haloEnabled, flags);
        }
    } else {
        ISelectionList* list = document->GetSelectionList();
        const auto nodes = list->GetObjects();
        ProbeCategories(document, nodes, haloEnabled, flags);

        ISelectionState* state = document->GetSelectionState();
        primaryMode = state && state->IsPrimaryMode();
        primary = primaryMode ? state->GetPrimaryObject() : list->GetObjectAt(0);
        if (WNodeHandle* override = document->GetOverrideObject())
            primary = override;
        flags.hasSelection = true;
        if (const ObjectKinds::ObjectKind* kind = ObjectKinds::KindOf(primary)) {
            const std::wstring key = ObjectKinds::PanelKeyOf(*kind, primary);
            if (primaryMode && (nodes.size() == 1 || HasNonBitmapObject(document)))
                type = key;
            result.preferredTab = WCmnUI_Guid(ObjectKinds::PreferredTabOf(*kind, key));
        }
    }

    result.objectType = WCmnUI_Guid(type);
    if (!result.objectType.IsEmpty())
        result.toolPanel = ToolPanelFor(document, primary, primaryMode);
    return result;
}
