#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velor::svg {

/// A number as SVG writes one ("12", "-.5", "1e-3"), with blanks around it allowed. Nullopt for
/// anything else, and for a value that does not fit a double: callers never see NaN or infinity.
std::optional<double> ParseSvgNumber(std::string_view text);

/// Numbers separated by blanks, or by one comma with blanks around it ("1 0", "1,0"). Nullopt when
/// one is malformed or there are more than max of them.
std::optional<std::vector<double>> ParseSvgNumberList(std::string_view text, std::size_t max);

/// The shortest text that reads back as the same finite value.
std::string FormatSvgNumber(double value);

/// XML's blanks: space, tab, line feed, carriage return.
bool IsXmlBlank(char c);
std::string_view TrimXmlBlanks(std::string_view text);

} // namespace velor::svg
