/*
 * Turns a JSON table of display texts into a ResourceModule, from a file or from text already in
 * memory. Loading checks and reads the file, with its size bounded, then hands the bytes to the
 * parser, which validates the members and every key before it stores a text under its lower-case
 * key. The first problem ends the work: the result is nullopt and the reason goes into the
 * caller's error string, with the file's path in front when a file was being loaded. No partly
 * filled module is returned.
 */
#include "platform/resources/ResourceTable.h"

#include "platform/utils/JsonObject.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velor::resources {

namespace {

// Keeps error messages short when a key is a long stretch of garbage.
std::string Excerpt(const std::string& text) {
    // The limit counts bytes: a key of 60 is shown whole, one of 61 becomes its first 60 and three
    // dots.
    constexpr std::size_t limit = 60;
    return text.size() <= limit ? text : text.substr(0, limit) + "...";
}

std::string NotAFileReason(mode_t mode) {
    if (S_ISDIR(mode))
        return "is a folder, not a resource table";
    if (S_ISFIFO(mode))
        return "is a FIFO, not a resource table";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "is a device, not a resource table";
    // Sockets end up here. Symbolic links do not, because stat and fstat report what a link leads
    // to.
    return "is not a regular file";
}

} // namespace

bool IsGuidString(std::wstring_view text) {
    if (text.size() != 36)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        // The hyphens follow from the 8-4-4-4-12 pattern: 8, then 8+1+4 = 13, 18 and 23, which
        // leaves 24 to 35 for the last twelve digits.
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

// Changes only A to Z, whatever the locale, so the same key gives the same form everywhere. A
// lookup in a module's texts has to use this form.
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
    // Points into parsed, which therefore has to outlive the second loop. It stays null until the
    // member is found, so an empty "texts" object is accepted while an absent one is refused.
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
            // The key goes in whole, without Excerpt, because it has passed IsGuidString and is 36
            // characters long.
            error = "the text of key " + key + " is not a string";
            return std::nullopt;
        }
        // A parsed JSON object holds each exact key once, so the collisions caught here are keys
        // that differ only in case, which NormalizeKey makes equal.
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
    const auto fail = [&](const std::string& why) {
        error = file.string() + ": " + why;
        return std::nullopt;
    };
    // Looked at before it is opened, so that a device is never opened at all; O_NONBLOCK keeps a
    // FIFO put there since from blocking the open, and fstat refuses it.
    struct stat named {};
    if (::stat(file.c_str(), &named) != 0) {
        // Copied at once, since later library calls may change errno.
        const int code = errno;
        if (code == ENOENT)
            return fail("no such resource table");
        return fail(code == ELOOP ? "is a loop of symbolic links"
                                  : std::string("cannot be read: ") + std::strerror(code));
    }
    if (!S_ISREG(named.st_mode))
        return fail(NotAFileReason(named.st_mode));
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail(std::string("cannot be read: ") + std::strerror(errno));
    std::string text;
    // Collects a failure instead of returning at once, so that every path after the open reaches
    // the close.
    std::string problem;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0)
        problem = std::string("cannot be read: ") + std::strerror(errno);
    else if (!S_ISREG(opened.st_mode))
        problem = NotAFileReason(opened.st_mode);
    char buffer[65536];
    // Using <= lets a file of exactly the limit read on to its end and pass, while one byte more
    // stops the loop and is refused below. The text never exceeds the limit by more than one
    // buffer, even if the file grows meanwhile.
    while (problem.empty() && text.size() <= kMaxTableBytes) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got < 0)
            problem = std::string("cannot be read: ") + std::strerror(errno);
        else if (got == 0)
            break;
        else
            text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (!problem.empty())
        return fail(problem);
    if (text.size() > kMaxTableBytes)
        return fail("too large for a resource table");

    auto module = ReadResourceTable(text, error);
    if (!module)
        error = file.string() + ": " + error;
    return module;
}

} // namespace velor::resources
