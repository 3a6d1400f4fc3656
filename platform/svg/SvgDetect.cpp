/*
 * Tells SVG files from others by their first bytes, with the file name as a fallback. The scan
 * skips a byte order mark, then one prolog item after another, until the first real tag decides by
 * its name.
 */
#include "platform/svg/SvgDetect.h"

#include "platform/svg/RegularFile.h"
#include "platform/svg/SvgNumbers.h"

#include <algorithm>
#include <cctype>

namespace velor::svg {

bool LooksLikeSvg(std::string_view head) {
    if (head.starts_with("\xEF\xBB\xBF"))
        head.remove_prefix(3);
    std::size_t pos = 0;
    while (true) {
        while (pos < head.size() && IsBlank(head[pos]))
            ++pos;
        if (pos >= head.size() || head[pos] != '<')
            return false;
        const std::string_view rest = head.substr(pos);
        std::size_t end = std::string_view::npos;
        if (rest.starts_with("<?")) {
            end = rest.find("?>");
            end = end == std::string_view::npos ? end : end + 2;
        } else if (rest.starts_with("<!--")) {
            end = rest.find("-->");
            end = end == std::string_view::npos ? end : end + 3;
        } else if (rest.starts_with("<!")) {
            // A DOCTYPE, with its internal subset in brackets.
            int depth = 0;
            // In <!DOCTYPE svg [<!ENTITY a "b">]> the first '>' lies at depth 1 and is passed
            // over; the one after the bracket ends the item.
            for (std::size_t i = 2; i < rest.size(); ++i) {
                if (rest[i] == '[')
                    ++depth;
                else if (rest[i] == ']')
                    --depth;
                else if (rest[i] == '>' && depth <= 0) {
                    end = i + 1;
                    break;
                }
            }
        } else {
            std::size_t i = 1;
            while (i < rest.size() && !IsBlank(rest[i]) && rest[i] != '>' && rest[i] != '/')
                ++i;
            // The prefix is cut off without looking up its namespace, so "svg:svg" becomes "svg".
            std::string_view name = rest.substr(1, i - 1);
            if (const std::size_t colon = name.find(':'); colon != std::string_view::npos)
                name = name.substr(colon + 1);
            return name == "svg";
        }
        // An item that does not close within the given bytes leaves the root element unknown,
        // which counts as no.
        if (end == std::string_view::npos)
            return false;
        pos += end;
    }
}

namespace {

bool NamedSvg(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // The character goes in as unsigned because tolower is undefined for negative values other
    // than EOF.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".svg";
}

} // namespace

bool IsSvgFile(const std::filesystem::path& file) {
    const LinkedBytes head = ReadRegularFileHead(file, 4096);
    if (!head.problem.empty())
        return NamedSvg(file);
    const std::string_view text(reinterpret_cast<const char*>(head.bytes.data()),
                                head.bytes.size());
    if (LooksLikeSvg(text))
        return true;
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // Content that opens with '{' overrules the name, so JSON called .svg is not read as SVG. An
    // empty file has no first character and goes by its name.
    const bool json = first != std::string_view::npos && text[first] == '{';
    return !json && NamedSvg(file);
}

} // namespace velor::svg
