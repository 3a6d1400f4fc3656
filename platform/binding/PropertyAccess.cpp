/*
 * Reads and writes bound properties and runs commands by turning a name into a key of the source's
 * reflection map and invoking the delegate found there. Reflection reaches the map through a cast,
 * Find looks up the delegate, and writes and commands then compare the arguments with its
 * parameters. A failed lookup or a mismatch throws BindingError before anything is invoked.
 */
#include "platform/binding/PropertyAccess.h"

#include "host/binding/DataSourceImpl.h"
#include "host/binding/IReflectable.h"
#include "platform/utils/Counted.h"
#include "platform/utils/NearestWord.h"
#include "platform/utils/Text.h"

#include <fmt/format.h>

namespace velor::binding {
namespace {

std::string Narrow(std::wstring_view text) {
    return ToUtf8(text);
}

// The cast goes sideways from IDataSource to IReflectable, so it works only for a source whose
// class derives from both.
const IReflectable& Reflection(const IDataSource& source) {
    if (auto* reflectable = dynamic_cast<const IReflectable*>(&source))
        return *reflectable;
    throw BindingError(fmt::format("{} has no reflection map", Narrow(source.GetDataSourceName())));
}

/// "; did you mean 'NAME'?" with the bound name of the source nearest to one it does not have.
std::string NearestName(const IDataSource& source, std::wstring_view name) {
    // Only DataSourceImpl can list its names; for another kind of source the error simply carries
    // no suggestion.
    const auto* impl = dynamic_cast<const DataSourceImpl*>(&source);
    if (!impl)
        return {};
    NearestWord nearest(Narrow(name));
    for (const auto& names : {impl->PropertyNames(), impl->CommandNames()})
        for (const std::wstring& known : names)
            nearest.Offer(Narrow(known));
    return nearest.DidYouMean();
}

// Looks up name, the key in the map, but reports shown, the name the caller used: writing "Width"
// looks for "put_Width" and a failure reads "has no writable property 'Width'". The reference
// points into the source's own map, so it must not outlive the source's entry.
const VlrUtils::Delegate& Find(const IDataSource& source, const std::wstring& name,
                               std::wstring_view shown) {
    // An entry that holds an empty delegate counts as missing, so callers can invoke the result
    // without testing it.
    if (const auto* delegate = Reflection(source)._FindDelegate(name); delegate && *delegate)
        return *delegate;
    throw BindingError(fmt::format("{} has no {} '{}'{}", Narrow(source.GetDataSourceName()),
                                   name.starts_with(L"put_") ? "writable property" : "property",
                                   Narrow(shown), NearestName(source, shown)));
}

} // namespace

runtime_type PropertyType(const IDataSource& source, std::wstring_view property) {
    if (const runtime_type* type = Reflection(source)._FindType(property))
        return *type;
    throw BindingError(fmt::format("{} has no property '{}'{}", Narrow(source.GetDataSourceName()),
                                   Narrow(property), NearestName(source, property)));
}

bool IsWritable(const IDataSource& source, std::wstring_view property) {
    return Reflection(source)._FindDelegate(L"put_" + std::wstring(property)) != nullptr;
}

VlrUtils::Any ReadProperty(const IDataSource& source, std::wstring_view property) {
    const auto& getter = Find(source, L"get_" + std::wstring(property), property);
    // The getter runs with no arguments, and its result is passed on as it is, without a
    // comparison with the registered type.
    return getter.Invoke({});
}

void WriteProperty(const IDataSource& source, std::wstring_view property, VlrUtils::Any value) {
    const auto& setter = Find(source, L"put_" + std::wstring(property), property);
    // No conversion is tried: the value's type must equal that of the setter's single parameter.
    // The size is tested first, so Parameters()[0] is not read from an empty list.
    if (setter.Parameters().size() != 1 || value.Type() != setter.Parameters()[0].type)
        throw BindingError(fmt::format("{}.{} takes a value of another type",
                                       Narrow(source.GetDataSourceName()), Narrow(property)));
    std::vector<VlrUtils::Any> args{std::move(value)};
    setter.Invoke(args);
}

VlrUtils::Any RunCommand(const IDataSource& source, std::wstring_view command,
                         std::vector<VlrUtils::Any> args) {
    // args is this function's own copy, so whatever a command writes back into a by-reference
    // parameter is lost on return.
    return RunCommandInPlace(source, command, args);
}

VlrUtils::Any RunCommandInPlace(const IDataSource& source, std::wstring_view command,
                                std::vector<VlrUtils::Any>& args) {
    const auto& handler = Find(source, std::wstring(command), command);
    // The count has to match before the loop below may use one index for both lists.
    if (handler.Parameters().size() != args.size())
        throw BindingError(fmt::format("{}.{} takes {}", Narrow(source.GetDataSourceName()),
                                       Narrow(command),
                                       Counted(handler.Parameters().size(), "argument")));
    // Positions are reported from 1: a mismatch at i = 0 is called argument 1. The first mismatch
    // ends the call, with the command not yet run.
    for (std::size_t i = 0; i < args.size(); ++i)
        if (args[i].Type() != handler.Parameters()[i].type)
            throw BindingError(fmt::format("{}.{}: argument {} has the wrong type",
                                           Narrow(source.GetDataSourceName()), Narrow(command),
                                           i + 1));
    return handler.Invoke(args);
}

} // namespace velor::binding
