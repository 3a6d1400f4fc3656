/*
 * Holds the reusable parts behind the geometry texts against the plain way of getting the same
 * result. TextTemplate must fill a text exactly as FormatArguments does, ResourceTexts must look
 * its texts up again just when the resource module changes, and a GeometryFormatter used over and
 * over must match both a hand-built text and a fresh formatter. Two of the tests swap the
 * process-wide resource module and put the loaded one back at the end.
 */
#include "host/document/WPrefsDoc.h"
#include "host/geometry/VlrMath.h"
#include "host/resources/IGLB_UILanguage.h"
#include "host/resources/Resources.h"
#include "host/units/Units.h"
#include "platform/resources/ResourceModule.h"
#include "summary/ResourceTexts.h"
#include "summary/SummaryGeometry.h"
#include "summary/TextTemplate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Framework::Resources::Format;
using namespace std::literals;

constexpr std::wstring_view kWidthKey = L"3b560d10-0405-4d38-8382-02ff353a38d7";
constexpr std::wstring_view kHeightKey = L"2843a375-b818-4b9b-8605-c94ecd35d739";
constexpr std::wstring_view kSizeKey = L"e8e3a4e8-a720-437a-ad5e-e063425e785f";
constexpr std::wstring_view kPointKey = L"2a4ab404-e28d-41fc-8a1f-174fb7e7908f";

// Cuts each wide character down to a char, which will do for failure messages but not for
// comparing texts.
std::string Narrow(std::wstring_view text) {
    return {text.begin(), text.end()};
}

TEST(TextTemplate, FillsEveryTextAsFormatDoes) {
    // Plain texts, texts Format refuses, and texts only Format can fill.
    const std::wstring_view texts[] = {
        L"",          L"no places", L"%s",   L"%s %s", L"%s × %s",   L"%s, %s %s",
        L"%s%s",      L"100%% %s",  L"%s%%", L"%%s",   L"%%%s",      L"%%",
        L"%",         L"50%",       L"%s %", L"%d",    L"%1$s %2$s", L"%2$s, %1$s",
        L"%5s|",      L"%-4s|",     L"%.1s", L"%S",    L"%s %s %s",  L"%s %s %s %s",
        L"a\0b %s"sv, L"%\0"sv,     L"%ls",  L"%*s",   L"%s %1$s",   L"%c"};
    // The last list holds arguments that look like places themselves. A filler that scanned its
    // own output again would replace them and differ from the expected text.
    const std::vector<std::vector<std::wstring_view>> argumentLists = {
        {}, {L"1.00"}, {L"1.00", L"in"}, {L"-2.50", L"30.00", L"mm"}, {L"%s", L"%%", L""}};
    for (const std::wstring_view text : texts)
        for (const auto& arguments : argumentLists) {
            std::vector<Framework::Resources::FormatArgument> list;
            for (const std::wstring_view argument : arguments)
                list.emplace_back(std::wstring(argument));
            // FormatArguments sets the standard, also for malformed texts; the test states no
            // expected strings of its own.
            const std::wstring expected = Framework::Resources::FormatArguments(text, list);

            // Text already in the string has to survive, so AppendTo may add to the end but not
            // replace.
            std::wstring out = L"before:";
            const Summary::TextTemplate filled{std::wstring(text)};
            // A braced list has its length fixed at compile time, so each argument count needs its
            // own call. The default branch passes exactly three; a longer list in argumentLists
            // would need a case of its own.
            switch (arguments.size()) {
            case 0:
                filled.AppendTo(out, {});
                break;
            case 1:
                filled.AppendTo(out, {arguments[0]});
                break;
            case 2:
                filled.AppendTo(out, {arguments[0], arguments[1]});
                break;
            default:
                filled.AppendTo(out, {arguments[0], arguments[1], arguments[2]});
                break;
            }
            EXPECT_EQ(out, L"before:" + expected)
                << "text \"" << Narrow(text) << "\" with " << arguments.size() << " arguments";
        }
}

TEST(ResourceTexts, LookedUpAgainOnlyWhenTheModuleChanges) {
    const ResourceHandle loaded = Framework::Resources::GetModule();
    ResourceModule first;
    first.texts = {{L"3b560d10-0405-4d38-8382-02ff353a38d7", L"first"}};
    // The copy has the same key, so later only the module itself and the value under that key
    // differ.
    ResourceModule second = first;
    Framework::Resources::SetModule(&first);

    Summary::ResourceTexts texts({kWidthKey, kHeightKey});
    EXPECT_TRUE(texts.Refresh());
    EXPECT_EQ(texts[0], L"first");
    // The module has no text for the height key, and a missing text reads as empty.
    EXPECT_EQ(texts[1], L"");
    EXPECT_FALSE(texts.Refresh());

    second.texts.begin()->second = L"second";
    Framework::Resources::SetModule(&second);
    EXPECT_TRUE(texts.Refresh());
    EXPECT_EQ(texts[0], L"second");
    Framework::Resources::SetModule(nullptr);
    EXPECT_TRUE(texts.Refresh());
    EXPECT_EQ(texts[0], L"");
    // Having no module counts as a known state too: the change to it is reported once and not
    // again.
    EXPECT_FALSE(texts.Refresh());
    // first and second are locals, so the module must be set back before they go out of scope.
    Framework::Resources::SetModule(loaded);
}

TEST(GeometryFormatter, OneFormatterKeepsGivingWhatAFreshOneGives) {
    ASSERT_NE(IGLB_UILanguage::GetInst().LoadLocalizedResourceModule(L"ObjectPropertiesIntl.dll"),
              nullptr);
    const ResourceHandle loaded = Framework::Resources::GetModule();
    // Texts of another language: places reordered, a percent sign, one text only Format fills.
    ResourceModule other;
    // In the fourth case, a box of one unit by one unit, these give "W 0.00% mm" and "H in 0.00",
    // joined as "[W 0.00% mm | H in 0.00]". The percent sign in the finished width must pass
    // through the size text untouched.
    other.texts = {{std::wstring(kWidthKey), L"W %s%% %s"},
                   {std::wstring(kHeightKey), L"H %2$s %1$s"},
                   {std::wstring(kSizeKey), L"[%s | %s]"},
                   {std::wstring(kPointKey), L"(%s; %s) %s"}};

    struct Case {
        UNIT_CODE x, y;
        double scale;
        CRect box;
        CPoint rotation;
        CPoint origin;
        ResourceHandle texts;
    };
    // Neighbouring cases differ in units, scale, origin or texts, and the module changes to other
    // and back again, so anything the kept formatter fails to renew shows up in a later case.
    const Case cases[] = {
        {UNIT_CODE::Millimeters,
         UNIT_CODE::Millimeters,
         1.0,
         {0, 0, 200000, 100000},
         {},
         {},
         loaded},
        {UNIT_CODE::Inches, UNIT_CODE::Pixels, 2.5, {-5, 7, 254000, 3}, {10, -20}, {1, 1}, loaded},
        {UNIT_CODE::Points, UNIT_CODE::Feet, 1.0, {3, 3, 3, 3}, {0, 0}, {-9, 4}, &other},
        {UNIT_CODE::Millimeters, UNIT_CODE::Inches, 1.0, {0, 0, 1, 1}, {5, 5}, {}, &other},
        {UNIT_CODE::Centimeters, UNIT_CODE::Millimeters, 0.5, {100, 200, 300, 400}, {}, {}, loaded},
    };
    Summary::GeometryFormatter kept;
    // The old contents must be replaced, not added to; the same three strings are used again for
    // each case.
    Summary::GeometryTexts texts{L"old", L"old", L"old"};
    for (const Case& c : cases) {
        Framework::Resources::SetModule(c.texts);
        WPrefsDoc prefs;
        prefs.SetRulerUnits(c.x, c.y);
        prefs.SetWorldScale(c.scale);
        prefs.SetDrawingOrigin(c.origin);
        kept.Make(prefs, c.box, c.rotation, texts);

        const std::wstring xName = UNITGetUnitAsString(c.x, UNIT_NAME_ABBREVIATION);
        const std::wstring yName = UNITGetUnitAsString(c.y, UNIT_NAME_ABBREVIATION);
        // The resolutions come from Summary::WholeResolution itself, so this comparison does not
        // check how that function rounds.
        const double xRes = Summary::WholeResolution(prefs.GetHPixelResolution());
        const double yRes = Summary::WholeResolution(prefs.GetVPixelResolution());
        const auto number = [&](double length, UNIT_CODE unit, double resolution) {
            // The scale is applied to the length before the conversion. In the second case the
            // width is 254005 * 2.5 = 635012.5 units, about 63.5 mm or 2.50 in.
            return UNITConvToUnitAndString(length * c.scale, unit, resolution, 2);
        };
        const auto point = [&](CPoint p) {
            return Format(Framework::Resources::GetString(kPointKey),
                          number(double(p.x) - c.origin.x, c.x, xRes),
                          number(double(p.y) - c.origin.y, c.x, xRes), xName);
        };
        const std::wstring dimension =
            Format(Framework::Resources::GetString(kSizeKey),
                   Format(Framework::Resources::GetString(kWidthKey),
                          number(std::abs(double(c.box.Width())), c.x, xRes), xName),
                   Format(Framework::Resources::GetString(kHeightKey),
                          number(std::abs(double(c.box.Height())), c.y, yRes), yName));
        EXPECT_EQ(texts.dimension, dimension) << Narrow(dimension);
        EXPECT_EQ(texts.center, point(VlrMath::GetRectCenter(c.box)));
        EXPECT_EQ(texts.rotationCenter, point(c.rotation));
        // A formatter without any history must agree, which separates a stale value in kept from a
        // wrong formula.
        const Summary::GeometryTexts fresh = Summary::MakeGeometryTexts(prefs, c.box, c.rotation);
        EXPECT_EQ(texts.dimension, fresh.dimension);
        EXPECT_EQ(texts.center, fresh.center);
        EXPECT_EQ(texts.rotationCenter, fresh.rotationCenter);
    }
    // other is a local module, so it must not stay set after the test.
    Framework::Resources::SetModule(loaded);
}

} // namespace
