#pragma once

#include "host/geometry/CPoint.h"

#include <cstdint>
#include <string>

class IDazoViewComponent;
class ISelectionList;
class ISelectionState;
class WNodeHandle;
class WPrefsDoc;
namespace VlrClr {
class ColorStyleSheet;
}

/// A document's identity: given once in a process and never again, so a closed document is never
/// taken for one opened later at its address.
enum class DocumentId : std::uint64_t { None = 0 };

/// An open drawing.
class IDazoDocComponent {
public:
    virtual ~IDazoDocComponent() = default;

    virtual std::wstring GetTitle() const = 0;
    /// Never None.
    virtual DocumentId GetDocumentId() const = 0;

    /// The selected objects; never null.
    virtual ISelectionList* GetSelectionList() const = 0;
    /// What the editor knows about the selection; never null.
    virtual ISelectionState* GetSelectionState() const = 0;
    /// The object the property panels describe instead of the selection (an object being edited
    /// inside another), or null.
    virtual WNodeHandle* GetOverrideObject() const = 0;

    virtual const WPrefsDoc& GetDocPrefs() const = 0;
    /// The centre the selection rotates about, in document coordinates.
    virtual CPoint GetRotationCenter() const = 0;
    virtual VlrClr::ColorStyleSheet* GetColorStyleSheet() const = 0;
    /// The view being worked in; null when the document has no open view.
    virtual IDazoViewComponent* GetActiveView() const = 0;

    /// Announces the changes logged since the last update to the application (the events raised
    /// are listed in docs/drawing-format.md). Call it right after a logged change.
    virtual void UpdateDocument() = 0;
};
