#include "platform/undo/UndoStack.h"

namespace velor {

void UndoStack::Push(std::unique_ptr<UndoRecord> record) {
    if (!record)
        return;
    const std::wstring text = record->Text();
    undone_.clear();
    done_.push_back(std::move(record));
    Tell(Action::Recorded, text);
}

std::optional<std::wstring> UndoStack::Undo() {
    if (done_.empty())
        return std::nullopt;
    // Moved over only once undone: a record that throws stays where it was.
    done_.back()->Undo();
    std::wstring text = done_.back()->Text();
    undone_.push_back(std::move(done_.back()));
    done_.pop_back();
    Tell(Action::Undone, text);
    return text;
}

std::optional<std::wstring> UndoStack::Redo() {
    if (undone_.empty())
        return std::nullopt;
    undone_.back()->Redo();
    std::wstring text = undone_.back()->Text();
    done_.push_back(std::move(undone_.back()));
    undone_.pop_back();
    Tell(Action::Redone, text);
    return text;
}

std::optional<std::wstring> UndoStack::UndoText() const {
    return done_.empty() ? std::nullopt : std::optional(done_.back()->Text());
}

std::optional<std::wstring> UndoStack::RedoText() const {
    return undone_.empty() ? std::nullopt : std::optional(undone_.back()->Text());
}

int UndoStack::AddObserver(Observer observer) {
    const int key = nextKey_++;
    observers_.emplace(key, std::move(observer));
    return key;
}

void UndoStack::RemoveObserver(int key) {
    observers_.erase(key);
}

void UndoStack::Tell(Action action, const std::wstring& text) {
    // A copy, so an observer may remove itself.
    auto observers = observers_;
    for (auto& [key, observer] : observers)
        observer(action, text);
}

} // namespace velor
