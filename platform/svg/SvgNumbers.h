#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace velor::svg {

/// Reads the numbers of an SVG list ("10,20 30-40", "1e3.5"): separated by blanks and at most one
/// comma, or by nothing where the next number's sign or point ends the last one.
class NumberScanner {
public:
    explicit NumberScanner(std::string_view text) : text_(text) {}

    /// The next number; nullopt at the end or at text that is no number (Failed tells them apart).
    std::optional<double> Next();
    /// Whether the scan stopped at something that is not a number.
    bool Failed() const { return failed_; }
    bool AtEnd();
    /// The text not read yet.
    std::string_view Rest() const { return text_.substr(pos_); }

private:
    void SkipSeparators();

    std::string_view text_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

/// One number with nothing around it but blanks; nullopt otherwise. A leading '+' is allowed.
std::optional<double> ParseNumber(std::string_view text);

/// All the numbers of a list; nullopt when it holds anything else.
std::optional<std::vector<double>> ParseNumberList(std::string_view text);

/// The text without blanks (space, tab, line breaks) at either end.
std::string_view Trim(std::string_view text);

/// Whether c is an XML blank.
constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace velor::svg
