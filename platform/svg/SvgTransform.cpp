/*
 * Reads a list of transform functions into a single affine map. ParseTransform finds each name and
 * its parenthesised numbers, Function turns them into a matrix, and the matrices are multiplied up
 * in one pass. Any unknown name, wrong argument count or unreadable number rejects the whole text,
 * so no partly built map is returned.
 */
#include "platform/svg/SvgTransform.h"

#include "platform/svg/SvgNumbers.h"

#include <2geom/transforms.h>

#include <array>
#include <cmath>
#include <numbers>

namespace velor::svg {
namespace {

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

/// The map of one function with its arguments; nullopt when their count does not fit.
std::optional<Geom::Affine> Function(std::string_view name, const std::array<double, 6>& a,
                                     std::size_t n) {
    if (name == "matrix" && n == 6)
        return Geom::Affine(a[0], a[1], a[2], a[3], a[4], a[5]);
    if (name == "translate" && (n == 1 || n == 2))
        return Geom::Affine(Geom::Translate(a[0], n == 2 ? a[1] : 0.0));
    // A single factor scales both axes, whereas a single translate argument leaves y unmoved.
    if (name == "scale" && (n == 1 || n == 2))
        return Geom::Affine(Geom::Scale(a[0], n == 2 ? a[1] : a[0]));
    // Two arguments are refused: a centre needs both coordinates.
    if (name == "rotate" && (n == 1 || n == 3)) {
        const Geom::Affine turn = Geom::Rotate(Radians(a[0]));
        if (n == 1)
            return turn;
        // About (cx, cy): there and back.
        return Geom::Translate(-a[1], -a[2]) * turn * Geom::Translate(a[1], a[2]);
    }
    if (name == "skewX" && n == 1)
        return Geom::Affine(1, 0, std::tan(Radians(a[0])), 1, 0, 0);
    if (name == "skewY" && n == 1)
        return Geom::Affine(1, std::tan(Radians(a[0])), 0, 1, 0, 0);
    return std::nullopt;
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

std::optional<Geom::Affine> ParseTransform(std::string_view text) {
    Geom::Affine total = Geom::identity();
    std::size_t pos = 0;
    // Accepts any run of blanks and commas, including none, between functions and at both ends.
    const auto skip = [&] {
        while (pos < text.size() && (IsBlank(text[pos]) || text[pos] == ','))
            ++pos;
    };
    skip();
    while (pos < text.size()) {
        const std::size_t nameStart = pos;
        while (pos < text.size() && IsNameChar(text[pos]))
            ++pos;
        const std::string_view name = text.substr(nameStart, pos - nameStart);
        while (pos < text.size() && IsBlank(text[pos]))
            ++pos;
        if (name.empty() || pos >= text.size() || text[pos] != '(')
            return std::nullopt;
        const std::size_t close = text.find(')', pos);
        if (close == std::string_view::npos)
            return std::nullopt;
        NumberScanner args(text.substr(pos + 1, close - pos - 1));
        std::array<double, 6> a{};
        std::size_t n = 0;
        // A seventh number is refused before it could be written past the array.
        while (const auto v = args.Next()) {
            if (n == a.size())
                return std::nullopt;
            a[n++] = *v;
        }
        // Next also stops at something it cannot read, so the end of the loop alone does not mean
        // that all arguments were good.
        if (args.Failed())
            return std::nullopt;
        // For "translate(10) scale(2)" the total ends as scale times translate: x = 3 is first
        // doubled to 6, then moved to 16.
        const auto map = Function(name, a, n);
        if (!map)
            return std::nullopt;
        // The later function applies first: it goes on the left.
        total = *map * total;
        pos = close + 1;
        skip();
    }
    return total;
}

} // namespace velor::svg
