#pragma once

#include <optional>
#include <string_view>

namespace velor::svg {

enum class LengthUnit { None, Px, Pt, Pc, Mm, Cm, In, Q, Em, Ex, Percent };

/// A length as written: "12", "12px", "3.5mm", "50%".
struct Length {
    double value = 0;
    LengthUnit unit = LengthUnit::None;

    /// In user units (CSS pixels, 96 to the inch): an em is fontSize, an ex half of it, a
    /// percentage of percentOf.
    double Pixels(double fontSize, double percentOf) const;
    bool IsAbsolute() const {
        return unit != LengthUnit::Percent && unit != LengthUnit::Em && unit != LengthUnit::Ex;
    }
};

/// nullopt for text that is no length (blanks around it are allowed, and unit names in any case).
std::optional<Length> ParseLength(std::string_view text);

/// Pixels (1/96 inch) per unit of an absolute unit; 0 for a relative one.
double PixelsPerUnit(LengthUnit unit);

} // namespace velor::svg
