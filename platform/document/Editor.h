#pragma once

#include "platform/document/Application.h"
#include "platform/document/Document.h"
#include "platform/drawing/DrawingError.h"
#include "platform/drawing/DrawingReader.h"
#include "platform/utils/ControlText.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velor {

/// A request the editor cannot meet (an unknown object id or tool, no open drawing); what() is
/// the message alone, for the caller to place.
class EditorError : public std::runtime_error {
public:
    /// Control characters of an echoed id or name are written out (what() ends at a NUL).
    explicit EditorError(const std::string& what) : std::runtime_error(EscapeControls(what)) {}
};

/// The sandbox editor: opens drawings into the application, and does what a user does to them:
/// select, switch tools, undo, redo, close. Every change raises the application events the editor
/// would raise (docs/drawing-format.md lists them). A drawing that cannot be read throws
/// DrawingError, a request that cannot be met EditorError; either way nothing changes.
class Editor {
public:
    using UndoObserver =
        std::function<void(const Document&, UndoStack::Action, const std::wstring& text)>;

    /// app stays the caller's and must outlive the editor.
    explicit Editor(Application& app);
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;
    ~Editor();

    /// Opens the drawing and makes it the active document; raises "ActiveViewChange". The reader
    /// is chosen by the content: an XML document whose root is `svg` is an SVG drawing
    /// (docs/svg-format.md), and so is a file named .svg that is not JSON; anything else is a
    /// drawing file (docs/drawing-format.md).
    Document& OpenDrawing(const std::filesystem::path& file);
    /// The same for a drawing held in memory: name is what errors call it, base where its PNG
    /// paths start.
    Document& OpenDrawingText(std::string_view text, const std::string& name,
                              const std::filesystem::path& base);
    /// What the last drawing opened left out or could not use, one line each; taken once.
    std::vector<std::string> TakeOpenWarnings() { return std::move(openWarnings_); }
    /// Takes a document made in code (a large drawing for a benchmark) and makes it active.
    Document& Adopt(std::unique_ptr<Document> document);
    /// Makes an open document the active one (raising "ActiveViewChange" when it was not); false
    /// for a document the editor does not have open (closed since, or never opened).
    bool Activate(DocumentId document);
    /// Closes the active document; the one opened before it becomes active. Raises
    /// "ActiveViewChange". False when no document is open.
    bool Close();

    Document* ActiveDocument() const { return active_; }
    /// The object of the active document with that id; null when there is none.
    Node* FindObject(std::string_view id) const;

    /// Makes the objects with these ids the selection (none: nothing selected) and raises
    /// "SelectionChange". An unknown id, a repeated one or no open document throws.
    void Select(std::span<const std::string> ids);
    void Select(std::vector<WNodeHandle*> nodes);
    /// Selects every top-level object of every visible, unlocked layer (an object directly on a
    /// layer; a group counts once) that is not hidden itself, and raises "SelectionChange".
    void SelectAll();

    /// Makes the named tool active and raises "BaseStateChange"; an unknown name throws.
    void SetActiveTool(std::string_view name);
    std::vector<std::wstring> ToolNames() const;

    /// Undoes the last change of the active document; its undo text, or nullopt when there was
    /// nothing to undo.
    std::optional<std::wstring> Undo();
    std::optional<std::wstring> Redo();

    /// Told of every change recorded, undone or redone in any document of the editor.
    int AddUndoObserver(UndoObserver observer);
    void RemoveUndoObserver(int key);

private:
    struct Open {
        std::unique_ptr<Document> document;
        int observerKey;
    };

    Document& Install(Drawing drawing);
    Document& Activate(std::unique_ptr<Document> document);
    Document& RequireDocument(const char* what) const;

    Application& app_;
    std::vector<Open> documents_;
    Document* active_ = nullptr;
    std::map<int, UndoObserver> observers_;
    std::vector<std::string> openWarnings_;
    int nextObserver_ = 1;
};

} // namespace velor
