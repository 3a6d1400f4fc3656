#pragma once

#include <string>
#include <typeinfo>

namespace DataBinding {

/// The undecorated class name of a type as a wide string ("ObjectPropertiesDS"). The host keeps
/// the string for the life of the process, so a name handed out stays valid while a factory is
/// being withdrawn at unload.
const std::wstring& RegisteredName(const std::type_info& type);

} // namespace DataBinding
