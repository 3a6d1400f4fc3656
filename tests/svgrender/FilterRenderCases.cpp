/*
 * Makes small SVG drawings of a coloured square under a stack of filter effects, and judges
 * pictures rendered from them. A table pairs a stack with the colour, edge softness and shift it
 * should give. RenderCases turns the entries into SVG text by way of the filter writer; once a
 * drawing is rendered, CheckRendering finds the entry again by name and samples a few pixels.
 * Expected colours are computed here by plain arithmetic, apart from the writer, so a mistake in
 * the filter written shows as a wrong pixel.
 */
#include "FilterRenderCases.h"

#include "platform/effects/EffectCatalog.h"
#include "platform/effects/EffectStack.h"
#include "platform/svg/SvgEffectRow.h"
#include "platform/svg/SvgFilterWriter.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

namespace velor::svg::render {
namespace {

constexpr int kSize = 64;
// The square: 16 to 48 on both axes, on pixel edges so that only filters soften them.
constexpr int kSquareFrom = 16;
// The far edge is exclusive: the square covers pixels 16 to 47, which leaves a 16 pixel margin on
// all sides for a blur or a shift.
constexpr int kSquareTo = 48;
using Colour = std::array<double, 3>;
// Three unequal channels, so that swapped or mixed channels change the colour.
constexpr Colour kSquare = {200, 60, 20};

struct Effect {
    int type;
    bool visible = true;
    std::vector<std::pair<std::wstring, double>> settings = {};
};

// What the centre of the square becomes, and what the pixels around its edge are: spread means
// a blur reaches past the edge; shift moves the square right.
struct Expectation {
    // The colour at the square's middle after the whole stack, as unrounded values; rounding
    // happens in the comparison.
    Colour centre;
    bool spread = false;
    int shift = 0;
};

// The name is the key between the two halves: it goes out with the drawing and comes back with the
// picture, so it must be unique, or the first match is used.
struct Case {
    std::string name;
    std::vector<Effect> stack; // lowest first
    Expectation expected;
    /// The drawing is made elsewhere (by opdock), not from the stack.
    bool external = false;
};

// What the effects do to a colour, in 0..255 sRGB values, computed as their definitions say.
Colour Clamp(Colour c) {
    for (double& v : c)
        v = std::clamp(v, 0.0, 255.0);
    return c;
}
Colour Inverted(Colour c) {
    return {255 - c[0], 255 - c[1], 255 - c[2]};
}
// The weights add up to 1, so greys keep their value and no clamping is needed. The square's 200,
// 60, 20 gives 42.6 + 42.9 + 1.44 = 86.94 in all three channels.
Colour Grey(Colour c) {
    const double y = 0.213 * c[0] + 0.715 * c[1] + 0.072 * c[2];
    return {y, y, y};
}
// The first two rows of weights add up to more than 1, so light colours overflow and need the
// clamp: white would give 344 for red. The square gives about 129, 114, 89.
Colour Sepia(Colour c) {
    return Clamp({0.393 * c[0] + 0.769 * c[1] + 0.189 * c[2],
                  0.349 * c[0] + 0.686 * c[1] + 0.168 * c[2],
                  0.272 * c[0] + 0.534 * c[1] + 0.131 * c[2]});
}
// The percentage is of the full range, not of the channel: 20 adds 51 to all three, whatever their
// value.
Colour Brighter(Colour c, double percent) {
    const double b = 255 * percent / 100;
    return Clamp({c[0] + b, c[1] + b, c[2] + b});
}

// One shared table, built on first use. CheckRendering calls this twice to get the begin and the
// end of a search, which is valid only because both calls return the same vector.
const std::vector<Case>& Cases() {
    // The two brightness cases show the order. Inverting first gives 55, 195, 235, then adding 51
    // gives 106, 246, 255, with blue cut from 286. Brightening first gives 251, 111, 71, which
    // inverts to 4, 144, 184.
    static const std::vector<Case> cases = {
        {"plain", {}, {kSquare}},
        {"blur", {{47, true, {{L"Radius", 3}}}}, {kSquare, true}},
        {"invert", {{139}}, {Inverted(kSquare)}},
        {"greyscale", {{51}}, {Grey(kSquare)}},
        {"sepia", {{98}}, {Sepia(kSquare)}},
        {"invert-above-blur", {{47, true, {{L"Radius", 3}}}, {139}}, {Inverted(kSquare), true}},
        {"hidden-invert", {{139, false}}, {kSquare}},
        {"hidden-blur-below-invert", {{47, false, {{L"Radius", 3}}}, {139}}, {Inverted(kSquare)}},
        {"no-svg-form", {{38}}, {kSquare}},
        {"offset", {{71, true, {{L"Horizontal", 8}}}}, {kSquare, false, 8}},
        // The order of two effects that do not commute shows in the colour.
        {"brighter-above-invert",
         {{139}, {6, true, {{L"Brightness", 20}}}},
         {Brighter(Inverted(kSquare), 20)}},
        {"invert-above-brighter",
         {{6, true, {{L"Brightness", 20}}}, {139}},
         {Inverted(Brighter(kSquare, 20))}},
        {kEditedInOpdock,
         {{47, false, {{L"Radius", 3}}}, {98}, {139}},
         {Inverted(Sepia(kSquare))},
         true},
    };
    return cases;
}

std::string Document(const Case& c) {
    std::vector<SvgEffectRow> rows;
    // Rows are added in table order, lowest effect first, and that order decides which effect is
    // applied to the result of which.
    for (const Effect& e : c.stack) {
        const fx::EffectInfo* info = fx::FindEffect(static_cast<VlrFX::EffectType>(e.type));
        SvgEffectRow row;
        row.key = std::wstring(info->category);
        row.style = std::make_unique<Styles::Style>(Styles::PropertyKey(row.key),
                                                    std::wstring(info->displayName));
        row.style->SetProperty(fx::EffectTypeKey(), e.type);
        for (const auto& [name, value] : e.settings)
            row.style->SetProperty(Styles::PropertyKey(name), value);
        // Hidden effects stay in the stack with their flag off, so the hidden cases test that the
        // writer passes over them, not that they were left out here.
        row.visible = e.visible;
        rows.push_back(std::move(row));
    }
    const std::unique_ptr<Styles::Style> stack = StackOfRows(rows);

    pugi::xml_document doc;
    pugi::xml_node svg = doc.append_child("svg");
    svg.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
    // The size is given with no viewBox, so one drawing unit is one pixel and the square's edges
    // fall on pixel edges.
    for (const char* size : {"width", "height"})
        svg.append_attribute(size) = kSize;
    pugi::xml_node filter = svg.append_child("defs").append_child("filter");
    filter.append_attribute("id") = "effects";
    const double side = kSquareTo - kSquareFrom;
    // The box handed to the writer has to match the rectangle drawn below, since it tells the
    // writer where the filtered object lies.
    WriteSvgFilter(*stack, filter, {.objectBox = SvgBox{kSquareFrom, kSquareFrom, side, side}});
    pugi::xml_node square = svg.append_child("rect");
    square.append_attribute("x") = kSquareFrom;
    square.append_attribute("y") = kSquareFrom;
    square.append_attribute("width") = side;
    square.append_attribute("height") = side;
    const std::string fill = "rgb(" + std::to_string(int(kSquare[0])) + "," +
                             std::to_string(int(kSquare[1])) + "," +
                             std::to_string(int(kSquare[2])) + ")";
    square.append_attribute("fill") = fill.c_str();
    // Only the plain case has an empty stack, so it shows the square with no filter at all. A
    // stack with nothing but hidden effects still refers to its filter, which must then leave the
    // square unchanged.
    if (!c.stack.empty())
        square.append_attribute("filter") = "url(#effects)";
    std::ostringstream out;
    doc.save(out, "  ");
    return out.str();
}

// Red, green, blue, alpha.
using Pixel = std::array<int, 4>;

// Pixels are four bytes each in rows with no padding: (32, 32) in a 64 wide image starts at byte
// (32 * 64 + 32) * 4 = 8320. Coordinates are not checked, so callers must stay inside the image.
Pixel At(const Image& image, int x, int y) {
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

std::string Describe(const Pixel& p) {
    return "rgba(" + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," +
           std::to_string(p[2]) + "," + std::to_string(p[3]) + ")";
}

} // namespace

std::vector<RenderCase> RenderCases() {
    std::vector<RenderCase> cases;
    // External cases are left out because their drawing does not come from the stack, but
    // CheckRendering still knows them by name.
    for (const Case& c : Cases())
        if (!c.external)
            cases.push_back({c.name, Document(c)});
    return cases;
}

// Returns the problems found, so an empty list means that the picture is as expected. An unknown
// name or a wrong size ends the check at once with a single message.
std::vector<std::string> CheckRendering(const std::string& caseName, const Image& image) {
    const auto found = std::find_if(Cases().begin(), Cases().end(),
                                    [&](const Case& c) { return c.name == caseName; });
    if (found == Cases().end())
        return {"no such case"};
    // Must come before the first pixel is read, since At indexes the bytes directly: 64 * 64 * 4 =
    // 16384 of them are needed.
    if (image.width != kSize || image.height != kSize ||
        image.rgba.size() != static_cast<std::size_t>(kSize * kSize * 4))
        return {"the image is " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                ", not " + std::to_string(kSize) + "x" + std::to_string(kSize)};
    const Expectation& e = found->expected;
    std::vector<std::string> problems;
    // Records a failure and goes on, so one run reports all the wrong samples of a picture
    // together.
    const auto check = [&](const char* where, int x, int y, bool ok, const std::string& wanted) {
        if (!ok)
            problems.push_back(std::string(where) + " (" + std::to_string(x) + "," +
                               std::to_string(y) + ") is " + Describe(At(image, x, y)) +
                               ", expected " + wanted);
    };
    // Colour values agree to a few steps of 8 bits: renderers round differently.
    constexpr int kTolerance = 4;
    const int centre = (kSquareFrom + kSquareTo) / 2;
    // The sample moves with the square: with a shift of 8 it is taken at (40, 32), not (32, 32).
    const Pixel mid = At(image, centre + e.shift, centre);
    // The middle must be opaque even under a blur, as it lies 16 pixels from the nearest edge.
    // Colour is then compared with the rounded expectation: 86.94 becomes 87, so 83 to 91 pass.
    bool sameColour = mid[3] >= 255 - kTolerance;
    for (int i = 0; i < 3; ++i)
        sameColour = sameColour && std::abs(mid[i] - std::lround(e.centre[i])) <= kTolerance;
    check("the centre", centre + e.shift, centre, sameColour,
          Describe({int(std::lround(e.centre[0])), int(std::lround(e.centre[1])),
                    int(std::lround(e.centre[2])), 255}));

    // Two pixels outside the left and right edges, and two inside them.
    const int left = kSquareFrom + e.shift, right = kSquareTo + e.shift;
    // For an unshifted square the columns are 13 and 50 outside, 18 and 45 inside. The offsets 3
    // and 2 differ because the right edge is exclusive; two pixels lie between the sample and the
    // edge in all four places.
    for (const auto& [x, inside] : {std::pair{left - 3, false}, std::pair{right + 2, false},
                                    std::pair{left + 2, true}, std::pair{right - 3, true}}) {
        // Taken on the middle row, far from the top and bottom edges, so only the left or right
        // edge affects the alpha.
        const Pixel p = At(image, x, centre);
        if (e.spread) {
            // A blur of three units leaves about a quarter of the alpha two pixels out and
            // takes about a quarter two pixels in.
            if (inside)
                check("inside the edge", x, centre, p[3] > 150 && p[3] < 240, "alpha 150 to 240");
            else
                check("outside the edge", x, centre, p[3] > 20 && p[3] < 110, "alpha 20 to 110");
        } else {
            // Without a blur the edges must stay sharp, which also catches a hidden blur that was
            // applied after all.
            if (inside)
                check("inside the edge", x, centre, p[3] >= 255 - kTolerance, "opaque");
            else
                check("outside the edge", x, centre, p[3] <= kTolerance, "transparent");
        }
    }
    // With a shift of 8 the square covers 24 to 55, so column 18 was inside it and must now be
    // clear. A square drawn in both places would fail here.
    if (e.shift != 0)
        check("where the square was", kSquareFrom + 2, centre,
              At(image, kSquareFrom + 2, centre)[3] <= kTolerance, "transparent");
    return problems;
}

} // namespace velor::svg::render
