/*
 * Scans number lists from left to right over a view of the caller's text, which must outlive the
 * scanner. Each read skips separators, lets from_chars take as much as forms a number, and moves
 * the position to where that stopped. The first text that is no number sets a flag that ends the
 * scan for good.
 */
#include "platform/svg/SvgNumbers.h"

#include <charconv>
#include <limits>

namespace velor::svg {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

void NumberScanner::SkipSeparators() {
    while (pos_ < text_.size() && IsBlank(text_[pos_]))
        ++pos_;
    // One comma at most is taken here: for "1,,2" the second comma is still there when Next looks
    // for a number, and the scan fails.
    if (pos_ < text_.size() && text_[pos_] == ',')
        ++pos_;
    while (pos_ < text_.size() && IsBlank(text_[pos_]))
        ++pos_;
}

bool NumberScanner::AtEnd() {
    SkipSeparators();
    return pos_ >= text_.size();
}

std::optional<double> NumberScanner::Next() {
    if (failed_)
        return std::nullopt;
    SkipSeparators();
    if (pos_ >= text_.size())
        return std::nullopt;
    const char* begin = text_.data() + pos_;
    const char* end = text_.data() + text_.size();
    // from_chars takes no '+', and would take "inf" and "nan", which SVG does not.
    const char* start = begin;
    if (*start == '+')
        ++start;
    if (start == end || !(*start == '-' || *start == '.' || (*start >= '0' && *start <= '9'))) {
        failed_ = true;
        return std::nullopt;
    }
    if (*start == '-' && start + 1 < end && start[1] == '+') {
        failed_ = true;
        return std::nullopt;
    }
    double value = 0;
    const auto [stop, error] = std::from_chars(start, end, value);
    if (error == std::errc::result_out_of_range) {
        // Too large for a double: as large as one gets, which later checks refuse as out of range.
        value = (*start == '-' ? -1 : 1) * std::numeric_limits<double>::infinity();
    } else if (error != std::errc()) {
        failed_ = true;
        return std::nullopt;
    }
    // The next read starts exactly where this one stopped, with no separator required: "1e3.5"
    // gives 1000, then 0.5.
    pos_ = static_cast<std::size_t>(stop - text_.data());
    return value;
}

std::optional<double> ParseNumber(std::string_view text) {
    NumberScanner scan(Trim(text));
    const auto value = scan.Next();
    // Anything left over refuses the whole text: "12px" reads 12 and leaves "px".
    if (!value || !scan.Rest().empty())
        return std::nullopt;
    return value;
}

std::optional<std::vector<double>> ParseNumberList(std::string_view text) {
    NumberScanner scan(text);
    std::vector<double> out;
    while (const auto v = scan.Next())
        out.push_back(*v);
    // Next ends the loop both at the end and at a bad item, and only the flag tells them apart.
    // Empty text is no failure and gives an empty list.
    if (scan.Failed())
        return std::nullopt;
    return out;
}

} // namespace velor::svg
