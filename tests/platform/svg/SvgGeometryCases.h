#pragma once

// Small drawings whose boxes were worked out by hand, in document units (254,000 to the inch, so
// 10,000 to the millimetre). Each box is that of the element with the id "t". Shared by the
// reader's geometry test and its cross-check against the renderer.

#include <array>
#include <string>

namespace svgcases {

struct GeometryCase {
    const char* name;
    /// The drawing; MM wraps its content in a root of 100 mm square with a viewBox of 100, so a
    /// user unit is a millimetre.
    std::string svg;
    std::array<int, 4> box; // left, top, right, bottom
    /// The renderer's box is loose here (rotation, skew): it must hold ours, not equal it.
    bool rendererLoose = false;
    /// Text: the renderer has fonts, the reader estimates; no cross-check.
    bool text = false;
};

inline std::string MM(const std::string& content) {
    return R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )svg"
           R"svg(width="100mm" height="100mm" viewBox="0 0 100 100">)svg" +
           content + "</svg>";
}

inline const std::array<GeometryCase, 16>& GeometryCases() {
    static const std::array<GeometryCase, 16> cases{{
        // Ancestors' transforms apply innermost first: (1..4, 2..6) + (1, 1), times 2, + (10, 5).
        {"rect through a chain of transforms",
         MM(R"svg(<g transform="translate(10,5)"><g transform="scale(2)">)svg"
            R"svg(<rect id="t" x="1" y="2" width="3" height="4" transform="translate(1 1)"/></g></g>)svg"),
         {140000, 110000, 200000, 190000}},
        // Corners 5 * sqrt(2) from the centre.
        {"rotated square",
         MM(R"svg(<rect id="t" x="-5" y="-5" width="10" height="10" transform="translate(50 50) rotate(45)"/>)svg"),
         {429289, 429289, 570711, 570711},
         true},
        // Turned one way by its group and back by itself: square again, not the box of a box.
        {"rotation undone inside a rotated group",
         MM(R"svg(<g transform="translate(50 50) rotate(45)"><rect id="t" x="-5" y="-5" width="10" )svg"
            R"svg(height="10" transform="rotate(-45)"/></g>)svg"),
         {450000, 450000, 550000, 550000},
         true},
        // A half circle of radius 20 about (30, 50), over the top.
        {"elliptical arc",
         MM(R"svg(<path id="t" d="M 10 50 A 20 20 0 0 1 50 50"/>)svg"),
         {100000, 300000, 500000, 500000}},
        // Control points at y 100; the curve reaches 75 (at t = 1/2, 300 t (1 - t)).
        {"cubic with far control points",
         MM(R"svg(<path id="t" d="M 0 0 C 0 100 100 100 100 0"/>)svg"),
         {0, 0, 1000000, 750000}},
        // Quadratic: control point at y 60, the curve reaches 30; relative commands.
        {"relative quadratic",
         MM(R"svg(<path id="t" d="m 20 0 q 20 60 40 0"/>)svg"),
         {200000, 0, 600000, 300000}},
        // Turned a quarter about its centre: rx along y.
        {"rotated ellipse",
         MM(R"svg(<ellipse id="t" cx="50" cy="50" rx="20" ry="10" transform="rotate(90 50 50)"/>)svg"),
         {400000, 300000, 600000, 700000},
         true},
        // Half a millimetre per unit: 50 mm over a viewBox 100 wide.
        {"viewBox with millimetres",
         R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="50mm" height="20mm" viewBox="0 0 100 40">)svg"
         R"svg(<rect id="t" x="10" y="10" width="20" height="10"/></svg>)svg",
         {50000, 50000, 150000, 100000}},
        // Points: 72 to the inch.
        {"viewBox with points",
         R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="72pt" height="72pt" viewBox="0 0 72 72">)svg"
         R"svg(<rect id="t" x="36" y="0" width="36" height="72"/></svg>)svg",
         {127000, 0, 254000, 254000}},
        // No viewBox: user units are pixels, 96 to the inch, whatever the size says.
        {"pixels without a viewBox",
         R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10cm" height="10cm">)svg"
         R"svg(<rect id="t" x="96" y="48" width="96" height="48"/></svg>)svg",
         {254000, 127000, 508000, 254000}},
        // A viewBox of another shape than the page: centred (xMidYMid meet), 25 mm down.
        {"viewBox centred in its page",
         R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100mm" height="100mm" viewBox="0 0 100 50">)svg"
         R"svg(<rect id="t" x="0" y="0" width="100" height="50"/></svg>)svg",
         {0, 250000, 1000000, 750000}},
        // A nested viewport at (10, 10), 20 wide for a viewBox of 10: twice the size.
        {"nested svg",
         MM(R"svg(<svg x="10" y="10" width="20" height="20" viewBox="0 0 10 10">)svg"
            R"svg(<rect id="t" width="5" height="5"/></svg>)svg"),
         {100000, 100000, 200000, 200000}},
        // use: its x and y, then its transform.
        {"use of a rect",
         MM(R"svg(<defs><rect id="u" width="10" height="10"/></defs>)svg"
            R"svg(<use id="t" xlink:href="#u" x="5" y="5" transform="scale(2)"/>)svg"),
         {100000, 100000, 300000, 300000}},
        // A nested svg drawn by a use: its own place and viewBox.
        {"use of a nested svg",
         MM(R"svg(<defs><svg id="n" x="10" y="20" width="10" height="10" viewBox="0 0 5 5">)svg"
            R"svg(<rect width="5" height="5"/></svg></defs><use id="t" href="#n" x="5"/>)svg"),
         {150000, 200000, 250000, 300000}},
        // A symbol's viewBox fills the use's width and height.
        {"use of a symbol",
         MM(R"svg(<symbol id="s" viewBox="0 0 10 10"><circle cx="5" cy="5" r="5"/></symbol>)svg"
            R"svg(<use id="t" href="#s" x="10" y="10" width="20" height="20"/>)svg"),
         {100000, 100000, 300000, 300000}},
        // Estimated: 0.8 em above the baseline, 0.2 below, half an em a character; centred.
        {"text, estimated",
         MM(R"svg(<text id="t" x="50" y="20" font-size="10" text-anchor="middle">abcd</text>)svg"),
         {400000, 120000, 600000, 220000},
         false,
         true},
    }};
    return cases;
}

} // namespace svgcases
