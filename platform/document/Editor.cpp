/*
 * Owns the open documents and carries out the user's actions on the active one. A drawing is read
 * completely, its tools are installed, and Activate then takes the document over, tells the
 * application and raises the event. Selecting and switching tools check the request first and
 * raise their event only after success. Each document's undo history is observed by one function
 * that passes its actions on to the editor's own observers.
 */
#include "platform/document/Editor.h"

#include "platform/drawing/Repeats.h"
#include "platform/svg/SvgDetect.h"
#include "platform/svg/SvgReader.h"
#include "platform/utils/NearestWord.h"
#include "platform/utils/Text.h"

#include <algorithm>

namespace velor {

Editor::Editor(Application& app) : app_(app) {}

Editor::~Editor() {
    // The application holds plain pointers to these documents. It has to drop them here, because
    // the documents are destroyed with the members, after this body has run.
    for (const Open& open : documents_)
        app_.CloseDocument(open.document.get());
}

Document& Editor::OpenDrawing(const std::filesystem::path& file) {
    if (svg::IsSvgFile(file))
        return Install(SvgReader().ReadFile(file));
    return Install(DrawingReader(app_.Tools()).ReadFile(file));
}

Document& Editor::OpenDrawingText(std::string_view text, const std::string& name,
                                  const std::filesystem::path& base) {
    // Only the first 4096 characters are examined to choose the reader; a shorter text is examined
    // whole.
    if (svg::LooksLikeSvg(text.substr(0, 4096)))
        return Install(SvgReader().ReadText(text, name, base));
    return Install(DrawingReader(app_.Tools()).ReadText(text, name, base));
}

Document& Editor::Install(Drawing drawing) {
    // The drawing is whole by now; from here on nothing can fail half-way.
    openWarnings_ = std::move(drawing.warnings);
    // The tools are added before one is made active, since the active one may be among them.
    for (auto& tool : drawing.tools)
        app_.Tools().Add(std::move(tool));
    if (drawing.activeTool)
        app_.Tools().SetActive(*drawing.activeTool);
    return Activate(std::move(drawing.document));
}

Document& Editor::Adopt(std::unique_ptr<Document> document) {
    if (!document)
        throw EditorError("no document to open");
    return Activate(std::move(document));
}

Document& Editor::Activate(std::unique_ptr<Document> document) {
    Document& doc = *document;
    const int key =
        doc.History().AddObserver([this, &doc](UndoStack::Action action, const std::wstring& text) {
            // The loop runs over a copy, so an observer may add or remove observers while it is
            // being called. One removed during a round can still be called in that round.
            auto observers = observers_;
            for (auto& [k, observer] : observers)
                observer(doc, action, text);
        });
    // Moving the pointer does not move the document, so the reference captured above stays valid,
    // also when the vector grows.
    documents_.push_back({std::move(document), key});
    active_ = &doc;
    app_.SetActiveDocument(active_);
    Document::Raise(L"ActiveViewChange");
    return doc;
}

bool Editor::Activate(DocumentId document) {
    const auto it = std::find_if(documents_.begin(), documents_.end(), [&](const Open& o) {
        return o.document->GetDocumentId() == document;
    });
    if (it == documents_.end())
        return false;
    // Activating the document that is already active succeeds without raising an event.
    if (active_ != it->document.get()) {
        active_ = it->document.get();
        app_.SetActiveDocument(active_);
        Document::Raise(L"ActiveViewChange");
    }
    return true;
}

bool Editor::Close() {
    if (!active_)
        return false;
    auto it = std::find_if(documents_.begin(), documents_.end(),
                           [&](const Open& o) { return o.document.get() == active_; });
    // The application forgets the document before it goes, so no one reaches it meanwhile.
    std::unique_ptr<Document> closing = std::move(it->document);
    documents_.erase(it);
    app_.CloseDocument(closing.get());
    // The last document in opening order becomes active, whichever was active before: with A, B
    // and C open, closing A activates C. Closing the last one leaves null, which is passed on to
    // the application too.
    active_ = documents_.empty() ? nullptr : documents_.back().document.get();
    app_.SetActiveDocument(active_);
    Document::Raise(L"ActiveViewChange");
    // The document is destroyed only now, after the handlers of the event have run, so one that
    // still holds a pointer to it can let go in time.
    closing.reset();
    return true;
}

Node* Editor::FindObject(std::string_view id) const {
    return active_ ? active_->FindNode(id) : nullptr;
}

Document& Editor::RequireDocument(const char* what) const {
    if (!active_)
        throw EditorError(std::string("no drawing is open to ") + what);
    return *active_;
}

void Editor::Select(std::span<const std::string> ids) {
    Document& doc = RequireDocument("select in");
    std::vector<WNodeHandle*> nodes;
    nodes.reserve(ids.size());
    for (const auto& id : ids) {
        Node* node = doc.FindNode(id);
        // Stopping at the first unknown id makes nodes.size() the index of that id, which the
        // message below relies on. For a, x, a with x unknown, one node is gathered and ids[1] is
        // reported; for a, a, x the repeat is reported instead.
        if (!node)
            break;
        nodes.push_back(node);
    }
    // Repeats are looked for once, over the ids found; an error is the one met first in the list.
    const std::size_t repeat = FirstRepeat(std::span<WNodeHandle* const>(nodes));
    if (repeat != kNoRepeat)
        throw EditorError("the object '" + ids[repeat] + "' is named twice");
    if (nodes.size() < ids.size())
        throw EditorError("unknown object id '" + ids[nodes.size()] + "'" +
                          doc.NearestIdTo(ids[nodes.size()]));
    Select(std::move(nodes));
}

void Editor::Select(std::vector<WNodeHandle*> nodes) {
    Document& doc = RequireDocument("select in");
    // The selection's own pass checks whose the objects are.
    if (!doc.Select(std::move(nodes)))
        throw EditorError("only objects of the active drawing can be selected");
    Document::Raise(L"SelectionChange");
}

void Editor::SelectAll() {
    Document& doc = RequireDocument("select in");
    std::vector<WNodeHandle*> nodes;
    nodes.reserve(doc.TopLevel().size());
    for (Node* node : doc.TopLevel()) {
        // What is hidden cannot be seen to be chosen; what is locked can, to be unlocked.
        const Layer& layer = doc.LayerAt(node->layer);
        // The lock tested is the layer's; an object's own lock does not keep it out.
        if (!layer.locked && node->IsVisible())
            nodes.push_back(node);
    }
    // With nothing to choose this clears the selection, and the event is still raised.
    Select(std::move(nodes));
}

void Editor::SetActiveTool(std::string_view name) {
    if (!app_.Tools().SetActive(FromUtf8(name))) {
        NearestWord nearest(name);
        for (const std::wstring& tool : app_.Tools().Names())
            nearest.Offer(ToUtf8(tool));
        throw EditorError("unknown tool '" + std::string(name) + "'" + nearest.DidYouMean());
    }
    Document::Raise(L"BaseStateChange");
}

std::vector<std::wstring> Editor::ToolNames() const {
    return app_.Tools().Names();
}

std::optional<std::wstring> Editor::Undo() {
    return active_ ? active_->History().Undo() : std::nullopt;
}

std::optional<std::wstring> Editor::Redo() {
    return active_ ? active_->History().Redo() : std::nullopt;
}

int Editor::AddUndoObserver(UndoObserver observer) {
    // Keys only count up, so one that was removed is not given out again and cannot remove a later
    // observer.
    const int key = nextObserver_++;
    observers_.emplace(key, std::move(observer));
    return key;
}

void Editor::RemoveUndoObserver(int key) {
    observers_.erase(key);
}

} // namespace velor
