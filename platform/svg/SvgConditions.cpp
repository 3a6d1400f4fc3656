/*
 * Evaluates the conditional attributes of an SVG element in turn; the first that fails decides,
 * and an element without them passes.
 */
#include "platform/svg/SvgConditions.h"

#include "platform/svg/SvgNumbers.h"

#include <string_view>

namespace velor::svg {

bool ConditionsHold(pugi::xml_node element) {
    if (element.attribute("requiredExtensions"))
        return false;
    if (const pugi::xml_attribute features = element.attribute("requiredFeatures"))
        if (Trim(features.value()).empty())
            return false;
    if (const pugi::xml_attribute languages = element.attribute("systemLanguage")) {
        std::string_view list = languages.value();
        while (!list.empty()) {
            const std::size_t comma = list.find(',');
            const std::string_view language = Trim(list.substr(0, comma));
            // For "fr, en-GB" the second entry matches once its blank is trimmed. The hyphen keeps
            // out longer words such as "eng". An empty list names no language and fails.
            if (language == "en" || language.starts_with("en-"))
                return true;
            if (comma == std::string_view::npos)
                break;
            list.remove_prefix(comma + 1);
        }
        return false;
    }
    return true;
}

} // namespace velor::svg
