#pragma once

#include "host/styles/PropertyKey.h"
#include "host/tools/IStateProperties.h"
#include "host/tools/IToolState.h"
#include "host/tools/IToolStyleCategories.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velor {

/// What makes a tool: its name and state identifiers, and, when it has them, the style categories
/// its objects use and the keys of its own docker panel.
struct ToolDefinition {
    std::wstring name;
    VlrUtils::Guid state;
    /// Empty: the state itself.
    VlrUtils::Guid baseState;
    /// With a value, the tool implements IToolStyleCategories.
    std::optional<std::vector<Styles::PropertyKey>> categories;
    /// With a value, the tool implements IStateProperties: the object-type key and the button key
    /// of its panel.
    std::optional<std::pair<std::wstring, std::wstring>> panelKeys;
    /// Type codes of the objects the tool stands for (the objects it makes and edits).
    std::vector<std::uint32_t> represents;
    /// What a person reads ("3-point rectangle" for "rectangle3point"); empty: the name.
    std::wstring title;
};

/// A tool state made from its definition; it implements the interfaces the definition asks for.
std::unique_ptr<IToolState> MakeToolState(ToolDefinition definition);

/// The definition a tool state was made from.
const ToolDefinition& DefinitionOf(const IToolState& state);

/// The tool's title, or its name when it has none.
std::wstring TitleOf(const IToolState& state);

/// The tools the sandbox editor ships.
std::vector<ToolDefinition> BuiltInTools();

} // namespace velor
