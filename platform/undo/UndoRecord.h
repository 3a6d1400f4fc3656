#pragma once

#include <string>

namespace velor {

/// One logged change of a document. It is recorded after it has been made; Undo and Redo then
/// alternate, starting with Undo.
class UndoRecord {
public:
    virtual ~UndoRecord() = default;
    virtual std::wstring Text() const = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
};

} // namespace velor
