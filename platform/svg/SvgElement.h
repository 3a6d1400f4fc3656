#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velor::svg {

/// An SVG element as the effects table reads and writes it: its local name, its attributes in no
/// namespace (none twice) and its child elements, all in the SVG namespace. Prefixes, wiring and
/// this editor's own markings are the reader's and the writer's business, not the table's.
struct SvgElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<SvgElement> children;

    /// The attribute's value, or null.
    const std::string* Attribute(std::string_view attribute) const {
        for (const auto& [n, v] : attributes)
            if (n == attribute)
                return &v;
        return nullptr;
    }
    /// Whether every attribute is one of these.
    bool HasOnly(std::initializer_list<std::string_view> allowed) const {
        for (const auto& a : attributes) {
            bool known = false;
            for (const std::string_view n : allowed)
                known = known || a.first == n;
            if (!known)
                return false;
        }
        return true;
    }
    SvgElement& Set(std::string attribute, std::string value) {
        attributes.emplace_back(std::move(attribute), std::move(value));
        return *this;
    }
};

} // namespace velor::svg
