#pragma once

#include "host/color/ColorStyleSheet.h"
#include "host/document/IDazoDocComponent.h"
#include "host/document/IDazoViewComponent.h"
#include "host/document/WPrefsDoc.h"
#include "platform/document/Layer.h"
#include "platform/document/Node.h"
#include "platform/document/NodeStore.h"
#include "platform/document/SelectionList.h"
#include "platform/document/SelectionState.h"
#include "platform/undo/UndoStack.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velor {

class SvgDrawing;

enum class DefaultStyleKind { Graphic, ArtisticText, ParagraphText };

/// An open drawing of the sandbox editor: its objects, layers, styles, selection and undo history.
///
/// Changes made through the document's own operations raise no events; the editor (Editor) and
/// the logged changes raise them (docs/drawing-format.md lists which).
class Document final : public IDazoDocComponent {
public:
    explicit Document(std::wstring title);
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    ~Document() override;

    // IDazoDocComponent
    std::wstring GetTitle() const override { return title_; }
    DocumentId GetDocumentId() const override { return id_; }
    ISelectionList* GetSelectionList() const override;
    ISelectionState* GetSelectionState() const override;
    WNodeHandle* GetOverrideObject() const override;
    const WPrefsDoc& GetDocPrefs() const override { return prefs_; }
    CPoint GetRotationCenter() const override;
    VlrClr::ColorStyleSheet* GetColorStyleSheet() const override;
    IDazoViewComponent* GetActiveView() const override;
    void UpdateDocument() override;

    // Content
    /// A new object, at the top level or as a member of group. Throws std::invalid_argument for an
    /// id already taken or empty.
    Node& AddNode(std::string id, std::uint32_t classCode, std::uint32_t typeCode,
                  Node* group = nullptr);
    Node* FindNode(std::string_view id) const;
    /// "; did you mean 'ID'?" with the object id nearest to one no object has, or nothing.
    std::string NearestIdTo(std::string_view id) const;
    std::size_t NodeCount() const { return nodes_.size(); }
    /// Scratch marks of the selection's pass, one per object (at its ordinal), kept outside the
    /// objects: the pass then writes none of their cache lines, and the walks that follow it read
    /// lines no other processor holds modified. Only the pass that makes the selection uses them,
    /// on the thread that makes it or in tasks it waits for.
    std::span<std::uint32_t> SelectionPassMarks() const {
        passMarks_.resize(nodes_.size());
        return passMarks_;
    }
    /// The top-level objects in drawing order.
    std::span<Node* const> TopLevel() const { return topLevel_; }

    std::int32_t AddLayer(Layer layer);
    /// Puts these layers in place of the document's; only before objects are added.
    void ReplaceLayers(std::vector<Layer> layers);
    const std::vector<Layer>& Layers() const { return layers_; }
    /// The layer of that index; the first layer for an index out of range. Inline: every object
    /// of a walk over the selection asks it.
    const Layer& LayerAt(std::int32_t index) const {
        return index >= 0 && static_cast<std::size_t>(index) < layers_.size() ? layers_[index]
                                                                              : layers_.front();
    }
    std::int32_t FindLayer(std::wstring_view name) const;

    WPrefsDoc& Prefs() { return prefs_; }
    /// A stated rotation centre; nullopt: the centre of the selection box.
    void SetRotationCenter(std::optional<CPoint> centre) { rotationCentre_ = centre; }
    VlrClr::ColorStyleSheet& ColorStyles() { return colorStyles_; }
    std::vector<std::wstring>& ExternalLinkedBitmaps() { return externalBitmaps_; }
    const std::vector<std::wstring>& ExternalLinkedBitmaps() const { return externalBitmaps_; }
    Styles::Style* DefaultStyle(DefaultStyleKind kind) const;
    bool OwnsStyle(const Styles::Style* topLevel) const;
    /// Whether the document has an open view (it has one unless the drawing says otherwise).
    void SetHasView(bool hasView) { hasView_ = hasView; }
    /// The SVG file the document was read from, kept whole with the element of every object;
    /// null for a document of any other source.
    void SetSvg(std::unique_ptr<SvgDrawing> svg);
    SvgDrawing* Svg() const { return svg_.get(); }

    // Selection
    SelectionList& Selection() { return selection_; }
    const SelectionList& Selection() const { return selection_; }
    SelectionState& State() { return state_; }
    const SelectionState& State() const { return state_; }
    /// Makes these the selection (forgetting any statements about it); raises nothing. Answers
    /// false, changing nothing, when an object is null or not this document's.
    bool Select(std::vector<WNodeHandle*> nodes);
    void SetOverrideObject(Node* node) { override_ = node; }

    // Changes
    UndoStack& History() { return history_; }
    /// Takes a change that has just been made; event is raised by the next UpdateDocument.
    void Log(std::unique_ptr<UndoRecord> record, const std::wstring& event);
    /// Raises the event on the application's broadcaster now.
    static void Raise(const std::wstring& event);

    /// The whole state as JSON text, for comparing a document before and after a change.
    std::string Snapshot() const;
    /// The same without the selection (nor the counts and override object stated with it): what
    /// undo and redo give back, whatever was selected since.
    std::string ContentSnapshot() const;

private:
    std::string SnapshotText(bool withSelection) const;

    class View final : public IDazoViewComponent {
    public:
        explicit View(Document& document) : document_(document) {}
        IDazoDocComponent* GetDocument() const override { return &document_; }

    private:
        Document& document_;
    };

    std::wstring title_;
    DocumentId id_;
    NodeStore nodes_;
    std::vector<Node*> topLevel_;
    mutable std::vector<std::uint32_t> passMarks_;
    // Keyed by views of the objects' own ids, which live as long as the objects.
    std::unordered_map<std::string_view, Node*> byId_;
    std::vector<Layer> layers_;
    WPrefsDoc prefs_;
    std::optional<CPoint> rotationCentre_;
    mutable VlrClr::ColorStyleSheet colorStyles_;
    std::vector<std::wstring> externalBitmaps_;
    std::array<std::unique_ptr<Styles::Style>, 3> defaultStyles_;
    mutable SelectionList selection_;
    mutable SelectionState state_{*this};
    Node* override_ = nullptr;
    mutable View view_{*this};
    bool hasView_ = true;
    std::unique_ptr<SvgDrawing> svg_;
    UndoStack history_;
    std::vector<std::wstring> pendingEvents_;
};

} // namespace velor
