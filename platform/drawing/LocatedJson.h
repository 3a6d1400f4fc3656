#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

namespace velor {

/// A JSON document with the line each of its values starts on, so that a reader can say where
/// in the file a value it rejects stands.
class LocatedJson {
public:
    /// Parses text; throws DrawingError naming file and the line of a syntax error. Nesting deeper
    /// than a few hundred levels is refused rather than risking the stack.
    static LocatedJson Parse(std::string_view text, const std::string& file);

    const nlohmann::json& Root() const { return root_; }
    /// The line the value at the JSON pointer starts on; 0 when unknown.
    int LineOf(const nlohmann::json::json_pointer& pointer) const;

private:
    nlohmann::json root_;
    std::unordered_map<std::string, int> lines_;
};

} // namespace velor
