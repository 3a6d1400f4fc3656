#pragma once

#include "host/utils/Guid.h"

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

class WNodeHandle;

/// The kinds of object the docker knows, in one table: what each is (its class and type codes),
/// the panel of its own, the button that scrolls to it and the tab the docker prefers for it.
namespace ObjectKinds {

/// A row's class or type code that matches every code.
inline constexpr std::uint32_t AnyCode = std::numeric_limits<std::uint32_t>::max();

/// What a polygon's star data must say for the row to match (rows of one code are tried in order).
enum class StarShape : std::uint8_t { Any, Star, ComplexStar };

/// When the kind's panel is offered.
enum class PanelRule : std::uint8_t {
    Always,
    /// Not for an object that is part of a logical whole.
    OutsideLogicalPath,
    /// Only while the host's guidelines docker feature is on.
    WithGuidelinesFeature,
    /// The panel is the tool's behind the object (its active or representative state): the row
    /// names no panel itself.
    ToolsOwn,
};

/// The tab the docker prefers for an object of the kind.
enum class Tab : std::uint8_t { None, OwnPanel, Outline, Character };

struct ObjectKind {
    std::string_view name;
    std::uint32_t classCode;
    std::uint32_t typeCode;
    StarShape star;
    /// The object-type key: the reference of the kind's panel; empty when it has none.
    std::wstring_view panel;
    /// The button that scrolls to the panel.
    std::wstring_view button;
    Tab tab;
    PanelRule rule;
    /// The base states of the tools that draw the kind; with nothing selected, the active tool's
    /// kind names the object type.
    std::array<std::wstring_view, 2> tools;
};

/// Every row, in matching order: the first row that fits an object is its kind.
std::span<const ObjectKind> Kinds();

/// The object's kind; null for a null object and for one no row fits.
const ObjectKind* KindOf(WNodeHandle* object);
/// The kind whose panel is this key (compared as GUID values); null when no kind's panel is.
const ObjectKind* KindOfPanel(const VlrUtils::Guid& key);
/// The kind the tool of this base state draws; null when none.
const ObjectKind* KindOfTool(const VlrUtils::Guid& baseState);

/// The key of the object's own panel under its kind's rule; empty when it has none.
std::wstring PanelKeyOf(const ObjectKind& kind, WNodeHandle* object);
/// The preferred tab of an object of the kind whose own panel key is panelKey.
std::wstring PreferredTabOf(const ObjectKind& kind, const std::wstring& panelKey);

} // namespace ObjectKinds
