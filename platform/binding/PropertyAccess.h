#pragma once

#include "host/binding/IDataSource.h"
#include "host/utils/Any.h"
#include "host/utils/RuntimeType.h"
#include "platform/utils/ControlText.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velor::binding {

/// A bound name the data source does not have, or a value it cannot take.
class BindingError : public std::runtime_error {
public:
    /// Control characters of an echoed name are written out (what() ends at a NUL).
    explicit BindingError(const std::string& what) : std::runtime_error(EscapeControls(what)) {}
};

/// The framework's access to bound properties and commands: by name only, through the data
/// source's reflection map ("get_X", "put_X", a command's bare name), as bound controls do.

/// The registered type of a property; BindingError when there is none.
runtime_type PropertyType(const IDataSource& source, std::wstring_view property);
bool IsWritable(const IDataSource& source, std::wstring_view property);

VlrUtils::Any ReadProperty(const IDataSource& source, std::wstring_view property);
/// value must hold the property's type (BindingError otherwise, nothing written).
void WriteProperty(const IDataSource& source, std::wstring_view property, VlrUtils::Any value);
/// Runs a command with its arguments; answers what it returns (usually nothing).
VlrUtils::Any RunCommand(const IDataSource& source, std::wstring_view command,
                         std::vector<VlrUtils::Any> args = {});
/// The same with the arguments kept: a parameter taken by reference writes back into its own.
VlrUtils::Any RunCommandInPlace(const IDataSource& source, std::wstring_view command,
                                std::vector<VlrUtils::Any>& args);

} // namespace velor::binding
