#pragma once

#include <string>

namespace Styles {

/// An undo record of a style modification, as a style-editing data source hands it to the host.
class IModifyStyleOverrides {
public:
    virtual ~IModifyStyleOverrides() = default;
    /// The text the editor shows for undoing and redoing the change.
    virtual std::wstring GetUndoText() const = 0;
};

} // namespace Styles
