/*
 * Turns the text of a style attribute into owned name and value strings, or refuses the whole text
 * as soon as one part is in doubt. ParseStyleAttribute cuts at each ';' and uses AsciiLower both
 * for the names it returns and to recognise the "important" keyword.
 */
#include "platform/svg/SvgStyleAttribute.h"

#include "platform/svg/SvgNumberText.h"

namespace velor::svg {

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::optional<std::vector<std::pair<std::string, std::string>>>
ParseStyleAttribute(std::string_view text) {
    // With these characters ruled out, no ';' or ':' below can sit inside a string, comment or
    // escape.
    if (text.find_first_of("/\\\"'{}") != std::string_view::npos)
        return std::nullopt;
    std::vector<std::pair<std::string, std::string>> declarations;
    while (!text.empty()) {
        const std::size_t end = text.find(';');
        const std::string_view declaration = TrimXmlBlanks(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // An empty piece, as in "a:b;;", is no error.
        if (declaration.empty())
            continue;
        const std::size_t colon = declaration.find(':');
        if (colon == std::string_view::npos)
            return std::nullopt;
        const std::string_view name = TrimXmlBlanks(declaration.substr(0, colon));
        std::string_view value = TrimXmlBlanks(declaration.substr(colon + 1));
        if (name.empty())
            return std::nullopt;
        // The first '!' is taken, so "red !x !important" leaves "x !important" after it and is
        // refused.
        if (const std::size_t bang = value.find('!'); bang != std::string_view::npos) {
            if (AsciiLower(TrimXmlBlanks(value.substr(bang + 1))) != "important")
                return std::nullopt;
            value = TrimXmlBlanks(value.substr(0, bang));
        }
        declarations.emplace_back(AsciiLower(name), std::string(value));
    }
    return declarations;
}

} // namespace velor::svg
