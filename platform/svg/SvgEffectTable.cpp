#include "platform/svg/SvgEffectTable.h"

#include "platform/svg/SvgNumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace velor::svg {
namespace {

using Values = std::vector<double>;

bool InRange(double v, const SvgEffectSetting& s) {
    return v >= s.min && v <= s.max;
}

// Values computed from a primitive's numbers carry rounding noise ("40.000000000000004"); a
// millionth of a setting's unit is finer than any effect's dialog offers.
double Clean(double v) {
    const double cleaned = std::round(v * 1e6) / 1e6;
    return cleaned == 0 ? 0.0 : cleaned;
}

std::optional<double> Number(const SvgElement& e, std::string_view attribute, double absent) {
    const std::string* text = e.Attribute(attribute);
    if (!text)
        return absent;
    return ParseSvgNumber(*text);
}

std::string Text(double v) {
    return FormatSvgNumber(v);
}

std::string List(std::span<const double> values) {
    std::string text;
    for (const double v : values) {
        if (!text.empty())
            text += ' ';
        text += FormatSvgNumber(v);
    }
    return text;
}

// ---- Gaussian Blur: feGaussianBlur, its radius the standard deviation in user units ----------

// Below a thousandth of a unit a blur shows nothing, and a renderer may read a tinier number as
// zero, which SVG 1.1 and its successor render differently (nothing, or the input unchanged).
constexpr std::array kBlurSettings = {SvgEffectSetting{L"Radius", 3, 0.001, 10000}};

SvgElement WriteBlur(std::span<const double> v) {
    return SvgElement{"feGaussianBlur", {}, {}}.Set("stdDeviation", Text(v[0]));
}

std::optional<Values> ReadBlur(const SvgElement& e) {
    if (e.name != "feGaussianBlur" || !e.HasOnly({"stdDeviation", "edgeMode"}) ||
        !e.children.empty())
        return std::nullopt;
    // The blur spreads beyond the object as SVG's default edge mode has it; other modes are read
    // differently by different renderers.
    if (const std::string* mode = e.Attribute("edgeMode"); mode && *mode != "none")
        return std::nullopt;
    const std::string* deviation = e.Attribute("stdDeviation");
    if (!deviation)
        return std::nullopt;
    const auto numbers = ParseSvgNumberList(*deviation, 2);
    if (!numbers || numbers->empty() || (numbers->size() == 2 && (*numbers)[0] != (*numbers)[1]))
        return std::nullopt;
    const double radius = (*numbers)[0];
    if (!InRange(radius, kBlurSettings[0]))
        return std::nullopt;
    return Values{radius};
}

// ---- Offset: feOffset, the shift in user units; what is uncovered is transparent -------------

constexpr std::array kOffsetSettings = {SvgEffectSetting{L"Horizontal", 0, -1e6, 1e6},
                                        SvgEffectSetting{L"Vertical", 0, -1e6, 1e6}};

SvgElement WriteOffset(std::span<const double> v) {
    SvgElement e{"feOffset", {}, {}};
    e.Set("dx", Text(v[0])).Set("dy", Text(v[1]));
    return e;
}

std::optional<Values> ReadOffset(const SvgElement& e) {
    if (e.name != "feOffset" || !e.HasOnly({"dx", "dy"}) || !e.children.empty())
        return std::nullopt;
    const std::optional<double> dx = Number(e, "dx", 0);
    const std::optional<double> dy = Number(e, "dy", 0);
    if (!dx || !dy || !InRange(*dx, kOffsetSettings[0]) || !InRange(*dy, kOffsetSettings[1]))
        return std::nullopt;
    return Values{*dx, *dy};
}

// ---- feComponentTransfer: one function per colour channel, alpha untouched -------------------

// The functions for red, green and blue, in that order; nullopt unless each is there once and
// alpha's, if there, is the identity.
std::optional<std::array<const SvgElement*, 3>> ColourFunctions(const SvgElement& e) {
    if (e.name != "feComponentTransfer" || !e.attributes.empty())
        return std::nullopt;
    std::array<const SvgElement*, 3> rgb{};
    bool alpha = false;
    for (const SvgElement& f : e.children) {
        if (!f.children.empty())
            return std::nullopt;
        const SvgElement** slot = f.name == "feFuncR"   ? &rgb[0]
                                  : f.name == "feFuncG" ? &rgb[1]
                                  : f.name == "feFuncB" ? &rgb[2]
                                                        : nullptr;
        if (slot) {
            if (*slot)
                return std::nullopt;
            *slot = &f;
        } else if (f.name == "feFuncA" && !alpha) {
            const std::string* type = f.Attribute("type");
            if (!f.HasOnly({"type"}) || !type || *type != "identity")
                return std::nullopt;
            alpha = true;
        } else {
            return std::nullopt;
        }
    }
    if (!rgb[0] || !rgb[1] || !rgb[2])
        return std::nullopt;
    return rgb;
}

// A linear function's slope and intercept; nullopt for another function.
std::optional<std::pair<double, double>> Linear(const SvgElement& f) {
    const std::string* type = f.Attribute("type");
    if (!type || *type != "linear" || !f.HasOnly({"type", "slope", "intercept"}))
        return std::nullopt;
    const std::optional<double> slope = Number(f, "slope", 1);
    const std::optional<double> intercept = Number(f, "intercept", 0);
    if (!slope || !intercept)
        return std::nullopt;
    return std::pair{*slope, *intercept};
}

SvgElement Transfer(const SvgElement& function) {
    SvgElement e{"feComponentTransfer", {}, {}};
    for (const char* channel : {"feFuncR", "feFuncG", "feFuncB"}) {
        SvgElement f = function;
        f.name = channel;
        e.children.push_back(std::move(f));
    }
    return e;
}

// ---- feColorMatrix --------------------------------------------------------------------------

// The matrix's type and values (the values' text, or null when there are none).
std::optional<std::pair<std::string_view, const std::string*>> Matrix(const SvgElement& e) {
    if (e.name != "feColorMatrix" || !e.HasOnly({"type", "values"}) || !e.children.empty())
        return std::nullopt;
    const std::string* type = e.Attribute("type");
    // SVG's default type is "matrix".
    return std::pair{type ? std::string_view(*type) : std::string_view("matrix"),
                     e.Attribute("values")};
}

// ---- Invert: every colour channel c becomes 1 - c --------------------------------------------

SvgElement WriteInvert(std::span<const double>) {
    return Transfer(SvgElement{"", {{"type", "table"}, {"tableValues", "1 0"}}, {}});
}

bool InvertsChannel(const SvgElement& f) {
    if (const auto line = Linear(f))
        return line->first == -1 && line->second == 1;
    const std::string* type = f.Attribute("type");
    const std::string* table = f.Attribute("tableValues");
    if (!type || *type != "table" || !table || !f.HasOnly({"type", "tableValues"}))
        return false;
    const auto values = ParseSvgNumberList(*table, 2);
    return values && values->size() == 2 && (*values)[0] == 1 && (*values)[1] == 0;
}

// Invert as a colour matrix (c' = -c + 1), as some programs write it; read, never written.
bool InvertMatrix(const SvgElement& e) {
    const auto m = Matrix(e);
    if (!m || m->first != "matrix" || !m->second)
        return false;
    const auto values = ParseSvgNumberList(*m->second, 20);
    constexpr std::array<double, 20> kInvert = {-1, 0, 0,  0, 1, 0, -1, 0, 0, 1,
                                                0,  0, -1, 0, 1, 0, 0,  0, 1, 0};
    return values && std::equal(values->begin(), values->end(), kInvert.begin(), kInvert.end());
}

std::optional<Values> ReadInvert(const SvgElement& e) {
    if (InvertMatrix(e))
        return Values{};
    const auto rgb = ColourFunctions(e);
    if (!rgb || !std::all_of(rgb->begin(), rgb->end(), [](auto* f) { return InvertsChannel(*f); }))
        return std::nullopt;
    return Values{};
}

// ---- Brightness/Contrast/Intensity: c' = s (c - 1/2) + 1/2 + b, s = 1 + contrast/100 and
// b = brightness/100, on each colour channel. Intensity has no SVG form. --------------------

constexpr std::array kBciSettings = {SvgEffectSetting{L"Brightness", 0, -100, 100},
                                     SvgEffectSetting{L"Contrast", 0, -100, 100},
                                     SvgEffectSetting{L"Intensity", 0, 0, 0}};

SvgElement WriteBci(std::span<const double> v) {
    const double slope = 1 + v[1] / 100;
    const double intercept = 0.5 - 0.5 * slope + v[0] / 100;
    return Transfer(SvgElement{
        "", {{"type", "linear"}, {"slope", Text(slope)}, {"intercept", Text(intercept)}}, {}});
}

std::optional<Values> ReadBci(const SvgElement& e) {
    const auto rgb = ColourFunctions(e);
    if (!rgb)
        return std::nullopt;
    const auto red = Linear(*(*rgb)[0]);
    if (!red || Linear(*(*rgb)[1]) != red || Linear(*(*rgb)[2]) != red)
        return std::nullopt;
    const auto [slope, intercept] = *red;
    const double brightness = Clean(100 * (intercept - 0.5 + 0.5 * slope));
    const double contrast = Clean(100 * (slope - 1));
    if (!InRange(brightness, kBciSettings[0]) || !InRange(contrast, kBciSettings[1]))
        return std::nullopt;
    return Values{brightness, contrast, 0};
}

// ---- Grayscale: saturation zero, SVG's luminance weights ------------------------------------

SvgElement WriteGrayscale(std::span<const double>) {
    return SvgElement{"feColorMatrix", {{"type", "saturate"}, {"values", "0"}}, {}};
}

std::optional<Values> ReadGrayscale(const SvgElement& e) {
    const auto m = Matrix(e);
    if (!m || m->first != "saturate" || !m->second)
        return std::nullopt;
    const std::optional<double> s = ParseSvgNumber(*m->second);
    if (!s || *s != 0)
        return std::nullopt;
    return Values{};
}

// ---- Sepia: the sepia tone matrix of SVG's filter functions, its amount in percent ----------

constexpr std::array kSepiaSettings = {SvgEffectSetting{L"Amount", 100, 0, 100}};

std::array<double, 20> SepiaMatrix(double amount) {
    const double k = 1 - amount / 100;
    return {0.393 + 0.607 * k,
            0.769 - 0.769 * k,
            0.189 - 0.189 * k,
            0,
            0,
            0.349 - 0.349 * k,
            0.686 + 0.314 * k,
            0.168 - 0.168 * k,
            0,
            0,
            0.272 - 0.272 * k,
            0.534 - 0.534 * k,
            0.131 + 0.869 * k,
            0,
            0,
            0,
            0,
            0,
            1,
            0};
}

SvgElement WriteSepia(std::span<const double> v) {
    return SvgElement{
        "feColorMatrix", {{"type", "matrix"}, {"values", List(SepiaMatrix(v[0]))}}, {}};
}

std::optional<Values> ReadSepia(const SvgElement& e) {
    const auto m = Matrix(e);
    if (!m || m->first != "matrix" || !m->second)
        return std::nullopt;
    const auto values = ParseSvgNumberList(*m->second, 20);
    if (!values || values->size() != 20)
        return std::nullopt;
    const double amount = Clean(100 * (1 - ((*values)[0] - 0.393) / 0.607));
    if (!InRange(amount, kSepiaSettings[0]))
        return std::nullopt;
    // Files written elsewhere round the matrix to three decimals; half of that is still the
    // same sepia to the eye and to 8-bit colour.
    const std::array<double, 20> expected = SepiaMatrix(amount);
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (std::abs((*values)[i] - expected[i]) > 5e-4)
            return std::nullopt;
    return Values{amount};
}

// ---- Hue/Saturation/Lightness: SVG's hue rotation by the hue in degrees; saturation and
// lightness have no SVG form. ----------------------------------------------------------------

constexpr std::array kHslSettings = {SvgEffectSetting{L"Hue", 0, -360, 360},
                                     SvgEffectSetting{L"Saturation", 0, 0, 0},
                                     SvgEffectSetting{L"Lightness", 0, 0, 0}};

SvgElement WriteHsl(std::span<const double> v) {
    return SvgElement{"feColorMatrix", {{"type", "hueRotate"}, {"values", Text(v[0])}}, {}};
}

std::optional<Values> ReadHsl(const SvgElement& e) {
    const auto m = Matrix(e);
    if (!m || m->first != "hueRotate")
        return std::nullopt;
    const std::optional<double> hue = m->second ? ParseSvgNumber(*m->second) : 0.0;
    if (!hue || !InRange(*hue, kHslSettings[0]))
        return std::nullopt;
    return Values{*hue, 0, 0};
}

// By ascending type. No primitive is read by two forms (Invert's linear functions have a slope
// below Brightness/Contrast's range, its matrix is no sepia), so a primitive names its effect.
constexpr std::array kForms = {
    SvgEffectForm{6, "feComponentTransfer", kBciSettings, true, WriteBci, ReadBci},
    SvgEffectForm{47, "feGaussianBlur", kBlurSettings, true, WriteBlur, ReadBlur},
    SvgEffectForm{51, "feColorMatrix", {}, true, WriteGrayscale, ReadGrayscale},
    SvgEffectForm{55, "feColorMatrix", kHslSettings, true, WriteHsl, ReadHsl},
    SvgEffectForm{71, "feOffset", kOffsetSettings, false, WriteOffset, ReadOffset},
    SvgEffectForm{98, "feColorMatrix", kSepiaSettings, true, WriteSepia, ReadSepia},
    SvgEffectForm{139, "feComponentTransfer", {}, true, WriteInvert, ReadInvert},
};

std::optional<double> NumberOf(const VlrUtils::Any& v) {
    if (v.Is<int>())
        return v.Get<int>();
    if (v.Is<unsigned>())
        return v.Get<unsigned>();
    if (v.Is<std::int64_t>())
        return static_cast<double>(v.Get<std::int64_t>());
    if (v.Is<std::uint64_t>())
        return static_cast<double>(v.Get<std::uint64_t>());
    if (v.Is<double>())
        return v.Get<double>();
    if (v.Is<float>())
        return v.Get<float>();
    return std::nullopt;
}

} // namespace

std::span<const SvgEffectForm> SvgEffectForms() {
    return kForms;
}

const SvgEffectForm* FindSvgEffectForm(std::int32_t type) {
    for (const SvgEffectForm& form : kForms)
        if (form.type == type)
            return &form;
    return nullptr;
}

std::optional<SvgFormMatch> MatchSvgEffectForm(const SvgElement& primitive) {
    // Each form checks the primitive's name: a form may read more than the one it writes.
    for (const SvgEffectForm& form : kForms) {
        if (std::optional<Values> values = form.read(primitive))
            return SvgFormMatch{&form, std::move(*values)};
    }
    return std::nullopt;
}

std::optional<std::vector<double>> SettingValues(const SvgEffectForm& form,
                                                 const Styles::Style& effect) {
    std::vector<double> values;
    values.reserve(form.settings.size());
    for (const SvgEffectSetting& setting : form.settings) {
        const VlrUtils::Any* property = effect.GetProperty(Styles::PropertyKey(setting.name));
        const std::optional<double> value =
            property ? NumberOf(*property) : std::optional<double>(setting.defaultValue);
        if (!value || !InRange(*value, setting))
            return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

VlrUtils::Any SettingProperty(double value) {
    if (value == std::trunc(value) && value >= std::numeric_limits<int>::min() &&
        value <= std::numeric_limits<int>::max())
        return static_cast<int>(value);
    return value;
}

} // namespace velor::svg
