#include "platform/utils/JsonObject.h"

namespace velor {

std::optional<nlohmann::json> ParseJsonObject(std::string_view utf8, std::string_view what,
                                              std::string& error) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(utf8.begin(), utf8.end());
    } catch (const nlohmann::json::exception& e) {
        // A parse error, or a number too large for any type.
        error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
    if (!document.is_object()) {
        error = "not " + std::string(what);
        return std::nullopt;
    }
    return document;
}

} // namespace velor
