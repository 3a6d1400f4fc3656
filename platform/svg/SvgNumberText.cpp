#include "platform/svg/SvgNumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace velor::svg {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the number at the start of text in SVG's grammar, 0 when there is none. from_chars
// alone would take "inf", "nan" and hexadecimal, which SVG does not.
std::size_t NumberLength(std::string_view text) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t whole = digits();
    std::size_t fraction = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        fraction = digits();
        if (fraction == 0)
            return 0;
    }
    if (whole == 0 && fraction == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t exponent = i + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        std::size_t end = exponent;
        while (end < text.size() && IsDigit(text[end]))
            ++end;
        // An "e" without digits belongs to what follows (a unit), not to the number.
        if (end > exponent)
            i = end;
    }
    return i;
}

std::optional<double> Convert(std::string_view number) {
    if (!number.empty() && number.front() == '+')
        number.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

bool IsXmlBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view TrimXmlBlanks(std::string_view text) {
    while (!text.empty() && IsXmlBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsXmlBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<double> ParseSvgNumber(std::string_view text) {
    text = TrimXmlBlanks(text);
    if (text.empty() || NumberLength(text) != text.size())
        return std::nullopt;
    return Convert(text);
}

std::optional<std::vector<double>> ParseSvgNumberList(std::string_view text, std::size_t max) {
    std::vector<double> numbers;
    text = TrimXmlBlanks(text);
    while (!text.empty()) {
        if (numbers.size() == max)
            return std::nullopt;
        const std::size_t length = NumberLength(text);
        if (length == 0)
            return std::nullopt;
        const std::optional<double> value = Convert(text.substr(0, length));
        if (!value)
            return std::nullopt;
        numbers.push_back(*value);
        text.remove_prefix(length);
        const std::size_t before = text.size();
        text = TrimXmlBlanks(text);
        if (!text.empty() && text.front() == ',') {
            text = TrimXmlBlanks(text.substr(1));
            if (text.empty())
                return std::nullopt;
        } else if (!text.empty() && text.size() == before) {
            // Numbers run together ("1-2") are read alike by few renderers: not taken.
            return std::nullopt;
        }
    }
    return numbers;
}

std::string FormatSvgNumber(double value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc())
        return "0";
    std::string text(buffer, end);
    // Negative zero renders as zero; "-0" would only puzzle a reader of the file.
    return text == "-0" ? "0" : text;
}

} // namespace velor::svg
