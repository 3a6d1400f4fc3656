#pragma once

#include "platform/undo/UndoRecord.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velor {

/// The undo history of one document.
class UndoStack {
public:
    enum class Action { Recorded, Undone, Redone };
    using Observer = std::function<void(Action, const std::wstring& text)>;

    UndoStack() = default;
    UndoStack(const UndoStack&) = delete;
    UndoStack& operator=(const UndoStack&) = delete;

    /// Takes a change that has just been made; the changes undone before it can no longer be
    /// redone.
    void Push(std::unique_ptr<UndoRecord> record);
    /// Undoes the last change and answers its text; nullopt when there is nothing to undo.
    std::optional<std::wstring> Undo();
    std::optional<std::wstring> Redo();

    bool CanUndo() const { return !done_.empty(); }
    bool CanRedo() const { return !undone_.empty(); }
    std::optional<std::wstring> UndoText() const;
    std::optional<std::wstring> RedoText() const;
    std::size_t Size() const { return done_.size(); }

    /// Told of every change recorded, undone or redone, after it happened. Answers a key.
    int AddObserver(Observer observer);
    void RemoveObserver(int key);

private:
    void Tell(Action action, const std::wstring& text);

    std::vector<std::unique_ptr<UndoRecord>> done_;
    std::vector<std::unique_ptr<UndoRecord>> undone_;
    std::map<int, Observer> observers_;
    int nextKey_ = 1;
};

} // namespace velor
