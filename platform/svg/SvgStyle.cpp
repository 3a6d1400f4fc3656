/*
 * Splits the text of a style attribute into name and value views, and answers which value an
 * element sets itself for a property. The constructor parses the attribute once and keeps the
 * list; Get searches that list first and falls back to the element's other attributes. The results
 * are cut from the attribute text without copying it, so they are valid only as long as that text.
 */
#include "platform/svg/SvgStyle.h"

#include "platform/svg/SvgNumbers.h"

namespace velor::svg {

std::vector<std::pair<std::string_view, std::string_view>>
ParseDeclarations(std::string_view text) {
    std::vector<std::pair<std::string_view, std::string_view>> out;
    std::size_t start = 0;
    while (start < text.size()) {
        // A ';' inside quotes or parentheses (a data address in url(...)) ends nothing.
        std::size_t end = start;
        char quote = 0;
        int depth = 0;
        for (; end < text.size(); ++end) {
            const char c = text[end];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')') {
                // A stray ')' leaves depth at zero; below zero, no later ';' would end a
                // declaration.
                depth -= depth > 0;
            } else if (c == ';' && depth == 0) {
                break;
            }
        }
        const std::string_view declaration = text.substr(start, end - start);
        // After the last declaration this is text.size() + 1, which ends the loop just as well.
        start = end + 1;
        const std::size_t colon = declaration.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view name = Trim(declaration.substr(0, colon));
        std::string_view value = Trim(declaration.substr(colon + 1));
        // The last '!' is taken, and one followed by anything but "important" stays part of the
        // value.
        if (const std::size_t bang = value.rfind('!');
            bang != std::string_view::npos && Trim(value.substr(bang + 1)) == "important")
            value = Trim(value.substr(0, bang));
        if (!name.empty())
            out.emplace_back(name, value);
    }
    return out;
}

ElementStyle::ElementStyle(pugi::xml_node element) : element_(element) {
    if (const pugi::xml_attribute style = element.attribute("style"))
        declarations_ = ParseDeclarations(style.value());
}

std::optional<std::string_view> ElementStyle::Get(std::string_view property) const {
    // The last declaration of a name stands.
    for (auto it = declarations_.rbegin(); it != declarations_.rend(); ++it)
        if (it->first == property)
            return it->second;
    for (pugi::xml_attribute a = element_.first_attribute(); a; a = a.next_attribute())
        if (property == a.name())
            return Trim(a.value());
    return std::nullopt;
}

} // namespace velor::svg
