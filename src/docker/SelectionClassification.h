#pragma once

#include "host/framework/WCmnUI_Guid.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>

class IDazoDocComponent;
class WNodeHandle;

/// The eleven flags of a classification, in their order.
struct ClassificationFlags {
    bool hasSelection = false;
    bool outlineApplies = false;
    bool fillApplies = false;
    bool characterApplies = false;
    bool paragraphApplies = false;
    bool frameApplies = false;
    bool haloApplies = false;
    bool transparencyApplies = false;
    bool effectsApplies = false;
    bool fillable = false;
    bool outlineable = false;
    bool operator==(const ClassificationFlags&) const = default;
};

/// The panel of the tool behind the primary object (or of the active tool, with nothing
/// selected), as the tool states it.
struct ToolPanel {
    std::wstring button;
    WCmnUI_Guid reference;
    bool operator==(const ToolPanel&) const = default;
};

/// What the docker makes of a document's selection.
struct SelectionClassification {
    /// False without a document: nothing below but the empty type and the lowered flags is
    /// meaningful, and the docker keeps the lock states and tab it showed.
    bool hasDocument = false;
    bool locked = false;
    bool unknown = false;
    WCmnUI_Guid preferredTab;
    /// The kind of the primary object, or of the active tool with nothing selected.
    WCmnUI_Guid objectType;
    ClassificationFlags flags;
    /// Asked only when there is an object type: the panel of the tool behind the primary object
    /// when a tool made it, or of the active tool when nothing is selected.
    std::optional<ToolPanel> toolPanel;
};

/// Classifies the document's selection. The walk over the selected objects may run the probe on
/// several threads. haloEnabled: whether the halo category counts at all.
SelectionClassification ClassifySelection(IDazoDocComponent* document, bool haloEnabled);

/// The selected objects of the document; none without a document, and none for a document without
/// a selection list (it has nothing selected).
std::span<WNodeHandle* const> SelectedObjectsOf(IDazoDocComponent* document);
/// The count of one selection category (ISelectionList), by the same convention.
std::size_t SelectedCountOf(IDazoDocComponent* document, int category);
