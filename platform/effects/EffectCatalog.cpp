/*
 * Holds the fixed table of known effects and finds rows in it by type number, by category or by
 * the key an effect has in a stack. The table is a compile-time array, so the pointers, spans and
 * string views handed out stay valid for the whole run. Lookup by type is a binary search on the
 * array itself, while lookup by category uses a hash map built on first use. Lookup by stack key
 * tries the whole key as a category, then strips an instance number and tries again. A failed
 * lookup gives null.
 */
#include "platform/effects/EffectCatalog.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace velor::fx {
namespace {

// Lets a row leave out the last argument when its effect has settings to show; only the rows that
// pass true are applied without a dialog.
constexpr EffectInfo E(std::int32_t type, std::wstring_view category, std::wstring_view name,
                       bool dialogless = false) {
    return EffectInfo{type, category, name, dialogless};
}

// Ascending by type; 4, 24, 50, 58, 74 and 133 are unused. 39 and 78 are never added by a
// command, but drawings can carry them, so they need names.
constexpr std::array kEffects = {
    E(0, L"ThreeDRotate", L"3D Rotate"),
    E(1, L"ThreeDStereoNoise", L"3D Stereo Noise"),
    E(2, L"AdaptiveUnsharp", L"Adaptive Unsharp"),
    E(3, L"AddNoise", L"Add Noise"),
    E(5, L"BandPass", L"Band Pass"),
    E(6, L"BCI", L"Brightness/Contrast/Intensity"),
    E(7, L"BevelFactory", L"Bevel Factory"),
    E(8, L"BitPlanes", L"Bit Planes"),
    E(9, L"Blocks", L"Blocks"),
    E(10, L"BokehBlur", L"Bokeh Blur"),
    E(11, L"BrickWall", L"Brick Wall"),
    E(12, L"Bubbles", L"Bubbles"),
    E(13, L"BumpMap", L"Bump Map"),
    E(14, L"CameraRaw", L"Camera Raw"),
    E(15, L"Canvas", L"Canvas"),
    E(16, L"ChannelMixer", L"Channel Mixer"),
    E(17, L"Charcoal", L"Charcoal"),
    E(18, L"CobbleStone", L"Cobblestone"),
    E(19, L"ColorBalance", L"Color Balance"),
    E(20, L"ColorHue", L"Color/Hue"),
    E(21, L"Colorize", L"Colorize"),
    E(22, L"ColorTone", L"Color/Tone"),
    E(23, L"ConteCrayon", L"Conte Crayon"),
    E(25, L"Crayon", L"Crayon"),
    E(26, L"Crystallize", L"Crystallize"),
    E(27, L"Cubist", L"Cubist"),
    E(28, L"Cylinder", L"Cylinder"),
    E(29, L"Dabble", L"Dabble"),
    E(30, L"DeInterlace", L"De-Interlace"),
    E(31, L"Diffuse", L"Diffuse"),
    E(32, L"DirectionalSharpen", L"Directional Sharpen"),
    E(33, L"DirectionalSmooth", L"Directional Smooth"),
    E(34, L"Displace", L"Displace"),
    E(35, L"DustScratch", L"Dust and Scratch"),
    E(36, L"EdgeDetect", L"Edge Detect"),
    E(37, L"ElephantSkin", L"Elephant Skin"),
    E(38, L"Emboss", L"Emboss"),
    E(39, L"Overlay", L"Overlay"),
    E(40, L"Equalize", L"Equalize", true),
    E(41, L"AutoEqualize", L"Auto Equalize", true),
    E(42, L"Etching", L"Etching"),
    E(43, L"Fabric", L"Fabric"),
    E(44, L"FindEdges", L"Find Edges"),
    E(45, L"Frame", L"Frame"),
    E(46, L"Gamma", L"Gamma"),
    E(47, L"GaussianBlur", L"Gaussian Blur"),
    E(48, L"GlassBlock", L"Glass Block"),
    E(49, L"Glass", L"Glass"),
    E(51, L"Grayscale", L"Grayscale"),
    E(52, L"Halftone", L"Halftone"),
    E(53, L"HighPass", L"High Pass"),
    E(54, L"HistogramEqualize", L"Histogram Equalize", true),
    E(55, L"HueSaturationLightness", L"Hue/Saturation/Lightness"),
    E(56, L"Impressionist", L"Impressionist"),
    E(57, L"JaggyDespeckle", L"Jaggy Despeckle"),
    E(59, L"LensCorrect", L"Lens Correction"),
    E(60, L"LensFlare", L"Lens Flare"),
    E(61, L"Lighting", L"Lighting"),
    E(62, L"LocalEqualize", L"Local Equalize"),
    E(63, L"LowPass", L"Low Pass"),
    E(64, L"Maximum", L"Maximum"),
    E(65, L"Median", L"Median"),
    E(66, L"MeshWarp", L"Mesh Warp"),
    E(67, L"Minimum", L"Minimum"),
    E(68, L"Mosaic", L"Mosaic"),
    E(69, L"MotionBlur", L"Motion Blur"),
    E(70, L"Multi", L"Multi"),
    E(71, L"Offset", L"Offset"),
    E(72, L"PageCurl", L"Page Curl"),
    E(73, L"PaletteKnife", L"Palette Knife"),
    E(75, L"PhotoLab", L"Photo Lab"),
    E(76, L"Pastels", L"Pastels"),
    E(77, L"PenInk", L"Pen and Ink"),
    E(78, L"Finish", L"Finish"),
    E(79, L"PhotoFilter", L"Photo Filter"),
    E(80, L"PinchPunch", L"Pinch/Punch"),
    E(81, L"Pixelate", L"Pixelate"),
    E(82, L"PlasterWall", L"Plaster Wall"),
    E(83, L"Plastic", L"Plastic"),
    E(84, L"Pointillist", L"Pointillist"),
    E(85, L"Posterize", L"Posterize"),
    E(86, L"Psychedelic", L"Psychedelic"),
    E(87, L"RadialBlur", L"Radial Blur"),
    E(88, L"ReliefSculpture", L"Relief Sculpture"),
    E(89, L"RemoveMoire", L"Remove Moire"),
    E(90, L"RemoveNoise", L"Remove Noise"),
    E(91, L"ReplaceColors", L"Replace Colors"),
    E(92, L"Ripple", L"Ripple"),
    E(93, L"SampleTargetBalance", L"Sample/Target Balance"),
    E(94, L"Scatter", L"Scatter"),
    E(95, L"ScraperBoard", L"Scraperboard"),
    E(96, L"ScreenDoor", L"Screen Door"),
    E(97, L"SelectiveClr", L"Selective Color"),
    E(98, L"Sepia", L"Sepia"),
    E(99, L"Sharpen", L"Sharpen"),
    E(100, L"Shear", L"Shear"),
    E(101, L"SketchPad", L"Sketch Pad"),
    E(102, L"SmartBlur", L"Smart Blur"),
    E(103, L"SMH", L"Shadows/Midtones/Highlights"),
    E(104, L"SmokedGlass", L"Smoked Glass"),
    E(105, L"Smooth", L"Smooth"),
    E(106, L"Soften", L"Soften"),
    E(107, L"Solarize", L"Solarize"),
    E(108, L"Sphere", L"Sphere"),
    E(109, L"SpotFilter", L"Spot Filter"),
    E(110, L"StainedGlass", L"Stained Glass"),
    E(111, L"Stone", L"Stone"),
    E(112, L"StraightenImage", L"Straighten Image"),
    E(113, L"Swirl", L"Swirl"),
    E(114, L"TheBoss", L"The Boss"),
    E(115, L"Threshold", L"Threshold"),
    E(116, L"Tile", L"Tile"),
    E(117, L"TimeMachine", L"Time Machine"),
    E(118, L"ToneCurve", L"Tone Curve"),
    E(119, L"TraceContour", L"Trace Contour"),
    E(120, L"TintTemp", L"Tint/Temperature"),
    E(121, L"TuneBlur", L"Tune Blur"),
    E(122, L"TuneNoise", L"Tune Noise"),
    E(123, L"TuneSharpness", L"Tune Sharpness"),
    E(124, L"Underpainting", L"Underpainting"),
    E(125, L"UnsharpMask", L"Unsharp Mask"),
    E(126, L"UserDefined", L"User Defined"),
    E(127, L"Vibrance", L"Vibrance"),
    E(128, L"Vignette", L"Vignette"),
    E(129, L"Vortex", L"Vortex"),
    E(130, L"Watercolor", L"Watercolor"),
    E(131, L"WaterMarker", L"Water Marker"),
    E(132, L"WavePaper", L"Wave Paper"),
    E(134, L"WetPaint", L"Wet Paint"),
    E(135, L"Whirlpool", L"Whirlpool"),
    E(136, L"Wind", L"Wind"),
    E(137, L"Zigzag", L"Zigzag"),
    E(138, L"Zoom", L"Zoom"),
    E(139, L"Invert", L"Invert", true),
    E(140, L"Desaturate", L"Desaturate", true),
    E(141, L"PhotoFrame", L"Photo Frame"),
    E(142, L"ToneBalance", L"Tone Balance"),
};

// The binary search in FindEffect relies on this order, so a row put in the wrong place stops the
// build instead of making some types impossible to find. Types must also be unique, since the
// search would reach only the first of two equal rows.
static_assert(std::is_sorted(kEffects.begin(), kEffects.end(),
                             [](const EffectInfo& a, const EffectInfo& b) {
                                 return a.type < b.type;
                             }),
              "the catalog is kept by ascending type");

// The map is filled once, on the first call, and the language makes that initialization
// thread-safe. Its keys are views of the table's string literals and its values point into
// kEffects, so nothing is copied and nothing needs to be freed.
const std::unordered_map<std::wstring_view, const EffectInfo*>& ByCategory() {
    static const auto map = [] {
        std::unordered_map<std::wstring_view, const EffectInfo*> m;
        // The loop must bind by reference: the address of a by-value copy would dangle after each
        // pass.
        for (const EffectInfo& e : kEffects)
            m.emplace(e.category, &e);
        return m;
    }();
    return map;
}

} // namespace

// The span refers to the table directly, so callers can walk it without owning anything.
std::span<const EffectInfo> EffectCatalog() {
    return kEffects;
}

const EffectInfo* FindEffect(VlrFX::EffectType type) {
    const auto value = static_cast<std::int32_t>(type);
    // lower_bound gives the first row whose type is not less than value, which need not be a
    // match. Type 24 lands on the row for 25, and 143 lands on the end, so both the end and the
    // type have to be checked before the row is returned.
    auto it = std::lower_bound(kEffects.begin(), kEffects.end(), value,
                               [](const EffectInfo& e, std::int32_t t) { return e.type < t; });
    return it != kEffects.end() && it->type == value ? &*it : nullptr;
}

// The match is exact and case-sensitive: "Invert" is found, but "invert" and "Invert2" are not.
const EffectInfo* FindEffect(std::wstring_view category) {
    const auto& map = ByCategory();
    auto it = map.find(category);
    return it == map.end() ? nullptr : it->second;
}

// Accepts the keys FreeEffectKey makes: the category alone, or the category followed by 2, 3 and
// so on. The number is only checked as text and never converted, so a long run of digits cannot
// overflow.
const EffectInfo* FindEffectOfStackKey(std::wstring_view key) {
    // The whole key goes first, so a category that itself ended in a digit would not be cut short.
    if (const EffectInfo* exact = FindEffect(key))
        return exact;
    // A later instance carries a number from 2 up, without leading zeros.
    const std::size_t digits = key.find_last_not_of(L"0123456789") + 1;
    // Refuses a key with no name before the digits, one with no digits at all, and one with a
    // leading zero such as "Invert02".
    if (digits == 0 || digits == key.size() || key[digits] == L'0')
        return nullptr;
    const std::wstring_view number = key.substr(digits);
    // The first instance has no number, so "Invert1" is no valid key, while "Invert10" passes.
    if (number == L"1")
        return nullptr;
    // The rest must still be a known category; otherwise this lookup gives null as well.
    return FindEffect(key.substr(0, digits));
}

} // namespace velor::fx
