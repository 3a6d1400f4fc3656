#pragma once

#include "host/utils/Delegate.h"
#include "host/utils/RuntimeType.h"

#include <string>
#include <string_view>

/// The reflection map of a data source: delegates by name ("get_X", "put_X", a command's bare
/// name) and the types of its properties. The binding layer reads and writes properties only
/// through this map.
class IReflectable {
public:
    virtual ~IReflectable() = default;

    virtual void _AddDelegate(const std::wstring& name, VlrUtils::Delegate delegate) = 0;
    virtual void _AddType(const std::wstring& name, runtime_type type) = 0;

    /// Null when nothing is registered under the name.
    virtual const VlrUtils::Delegate* _FindDelegate(std::wstring_view name) const = 0;
    virtual const runtime_type* _FindType(std::wstring_view name) const = 0;
};
