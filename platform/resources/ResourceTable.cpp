#include "platform/resources/ResourceTable.h"

#include "platform/utils/JsonObject.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <fstream>
#include <iterator>
#include <system_error>

namespace velor::resources {

namespace {

// Keeps error messages short when a key is a long stretch of garbage.
std::string Excerpt(const std::string& text) {
    constexpr std::size_t limit = 60;
    return text.size() <= limit ? text : text.substr(0, limit) + "...";
}

} // namespace

bool IsGuidString(std::wstring_view text) {
    if (text.size() != 36)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != L'-')
                return false;
        } else if (!((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') ||
                     (c >= L'A' && c <= L'F'))) {
            return false;
        }
    }
    return true;
}

std::wstring NormalizeKey(std::wstring_view key) {
    std::wstring result(key);
    for (wchar_t& c : result)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return result;
}

std::optional<ResourceModule> ReadResourceTable(std::string_view utf8, std::string& error) {
    const auto parsed = velor::ParseJsonObject(utf8, "a JSON object of texts", error);
    if (!parsed)
        return std::nullopt;
    const nlohmann::json& document = *parsed;

    ResourceModule module;
    const nlohmann::json* texts = nullptr;
    for (const auto& [name, value] : document.items()) {
        if (name == "language") {
            if (!value.is_string()) {
                error = "\"language\" is not a string";
                return std::nullopt;
            }
            module.language = pugi::as_wide(value.get_ref<const std::string&>());
        } else if (name == "texts") {
            if (!value.is_object()) {
                error = "\"texts\" is not an object";
                return std::nullopt;
            }
            texts = &value;
        } else {
            error = "unknown member \"" + Excerpt(name) +
                    "\" (a table has \"language\" and "
                    "\"texts\")";
            return std::nullopt;
        }
    }
    if (texts == nullptr) {
        error = "the table has no \"texts\"";
        return std::nullopt;
    }

    module.texts.reserve(texts->size());
    for (const auto& [key, value] : texts->items()) {
        const std::wstring wideKey = pugi::as_wide(key);
        if (!IsGuidString(wideKey)) {
            error = "key \"" + Excerpt(key) + "\" is not a GUID string";
            return std::nullopt;
        }
        if (!value.is_string()) {
            error = "the text of key " + key + " is not a string";
            return std::nullopt;
        }
        if (!module.texts
                 .emplace(NormalizeKey(wideKey), pugi::as_wide(value.get_ref<const std::string&>()))
                 .second) {
            error = "key " + key + " appears twice";
            return std::nullopt;
        }
    }
    return module;
}

std::optional<ResourceModule> LoadResourceTable(const std::filesystem::path& file,
                                                std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = file.string() + ": no such resource table";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = file.string() + ": not a file";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxTableBytes) {
        error =
            file.string() + (ec ? ": cannot read the size" : ": too large for a resource table");
        return std::nullopt;
    }

    std::ifstream in(file, std::ios::binary);
    std::string text;
    if (in)
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    if (text.size() > kMaxTableBytes) {
        error = file.string() + ": too large for a resource table";
        return std::nullopt;
    }

    auto module = ReadResourceTable(text, error);
    if (!module)
        error = file.string() + ": " + error;
    return module;
}

} // namespace velor::resources
