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
#include "host/styles/StyleCategorySet.h"
#include "host/tools/IStateProperties.h"
#include "host/tools/IToolState.h"
#include "host/tools/IToolStyleCategories.h"
#include "host/tools/StateMachine.h"

#include <atomic>
#include <cstdint>

namespace {

const Styles::PropertyKey& EffectsCategory() {
    static const Styles::PropertyKey key(L"StackedBitmapEffects");
    return key;
}

/// The flags the walk over the selection raises, from any worker thread, in one word: the
/// categories found to apply (the bits of StyleCategorySet) and, above them, fillable and
/// outlineable. Bits only ever go from clear to set, by an atomic or, and only when an object
/// brings one that is still clear: threads seldom write the shared line, and no bit is lost.
class ProbeFlags {
public:
    static constexpr std::uint32_t kFillable = 1u << 8;
    static constexpr std::uint32_t kOutlineable = 1u << 9;
    static constexpr std::uint32_t kAble = kFillable | kOutlineable;

    std::uint32_t Load() const { return bits_.load(std::memory_order_relaxed); }
    void Raise(std::uint32_t known, std::uint32_t found) {
        if (found & ~known)
            bits_.fetch_or(found, std::memory_order_relaxed);
    }

private:
    std::atomic<std::uint32_t> bits_{0};
};

constexpr StyleCategorySet kFillOutline{StyleCategory::Fill, StyleCategory::Outline};

/// The fillable and outlineable bits of fill and outline in a set.
std::uint32_t AbleBits(StyleCategorySet categories) {
    return (categories.Has(StyleCategory::Fill) ? ProbeFlags::kFillable : 0) |
           (categories.Has(StyleCategory::Outline) ? ProbeFlags::kOutlineable : 0);
}

/// What the walk asks of every object: each category of the docker's panels (halo only where it
/// is enabled).
StyleCategorySet AskedCategories(bool haloEnabled) {
    StyleCategorySet asked{StyleCategory::Fill,      StyleCategory::Outline,
                           StyleCategory::Character, StyleCategory::Paragraph,
                           StyleCategory::Frame,     StyleCategory::Transparency,
                           StyleCategory::Effects};
    return haloEnabled ? asked | StyleCategorySet{StyleCategory::Halo} : asked;
}

/// Raises the flags of one object; answers false once every category applies (the walk stops).
/// Only what is still unknown is asked, all categories in one call: an object usually costs one
/// question.
bool CategoryProbe(ProbeFlags& probed, IDazoDocComponent* document, StyleCategorySet all,
                   WNodeHandle* object) {
    // A media control's properties are those of the object it stands for (the object itself
    // for any other); one that stands for nothing has no categories of its own.
    object = LNKGetNMediaDependent(document, object);
    if (!object)
        return true;

    const std::uint32_t known = probed.Load();
    const StyleCategorySet missing = all - StyleCategorySet::FromBits(known);
    const StyleCategorySet found = ApplicableStyleCategories(document, object, missing, true);
    std::uint32_t raised = found.Bits();
    // Fillable and outlineable, while either is still unknown: the category applies to some
    // object, or some object's style sets it.
    if ((known & ProbeFlags::kAble) != ProbeFlags::kAble) {
        const StyleCategorySet applies = (StyleCategorySet::FromBits(known) & all) | found;
        std::uint32_t able = AbleBits(applies);
        const StyleCategorySet unsure =
            kFillOutline - StyleCategorySet::FromBits((known | able) >> 8);
        if (!unsure.IsEmpty())
            able |= AbleBits(ActiveStyleCategories(document, object, unsure, true));
        raised |= able;
    }
    probed.Raise(known, raised);
    return !(missing - found).IsEmpty();
}

/// The categories of the selection, walked in parallel.
void ProbeCategories(IDazoDocComponent* document, std::span<WNodeHandle* const> nodes,
                     bool haloEnabled, ClassificationFlags& flags) {
    VexCore::TraverseOptions options = VexCore::TraverseOptions::RecursiveVisibleOnly;
    options.parallel = 1;
    options.visitGroups = 0;
    options.ordered = 0;
    ProbeFlags probed;
    const StyleCategorySet all = AskedCategories(haloEnabled);
    // Runs of objects: the probe of one object is a question or two, too short to bear a call
    // of the walk's own.
    VexCore::Parallel::TraverseNodeRunsWhile(
        options, document, nodes, [&probed, document, all](std::span<WNodeHandle* const> objects) {
            // Once fillable and outlineable are known (after the first objects, mostly), the
            // categories are all a run asks: one question for the run.
            const std::uint32_t known = probed.Load();
            if ((known & ProbeFlags::kAble) == ProbeFlags::kAble) {
                const StyleCategorySet missing = all - StyleCategorySet::FromBits(known);
                const StyleCategorySet found =
                    ApplicableStyleCategoriesOfAny(document, objects, missing, true);
                probed.Raise(known, found.Bits());
                return !(missing - found).IsEmpty();
            }
            for (WNodeHandle* object : objects)
                if (!CategoryProbe(probed, document, all, object))
                    return false;
            return true;
        });
    const std::uint32_t bits = probed.Load();
    const StyleCategorySet found = StyleCategorySet::FromBits(bits);
    flags.fillApplies = found.Has(StyleCategory::Fill);
    flags.outlineApplies = found.Has(StyleCategory::Outline);
    flags.characterApplies = found.Has(StyleCategory::Character);
    flags.paragraphApplies = found.Has(StyleCategory::Paragraph);
    flags.frameApplies = found.Has(StyleCategory::Frame);
    flags.transparencyApplies = found.Has(StyleCategory::Transparency);
    flags.effectsApplies = found.Has(StyleCategory::Effects);
    flags.haloApplies = found.Has(StyleCategory::Halo);
    flags.fillable = (bits & ProbeFlags::kFillable) != 0;
    flags.outlineable = (bits & ProbeFlags::kOutlineable) != 0;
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
