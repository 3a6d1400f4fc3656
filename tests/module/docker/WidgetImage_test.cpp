#include "docker/ObjectPropertiesImageList.h"
#include "docker/ObjectPropertiesWidgetImage.h"
#include "host/images/Schemes.h"
#include "platform/images/RasterContext.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Framework::Theme::ARGB;
using velor::images::RasterContext;

constexpr std::uint32_t kFrame = 0x101010FF;      // scheme colour 25
constexpr std::uint32_t kEmptyFrame = 0x202020FF; // scheme colour 11
constexpr std::uint32_t kFace = 0xF0F0F0FF;       // scheme colour 26

// Draws with a scheme whose three widget colours are told apart, then puts the scheme back.
struct WidgetImageTest : ::testing::Test {
    void SetUp() override {
        saved = WindowPainter::Schemes::GetColors();
        auto table = saved;
        table[25] = ARGB(kFrame);
        table[11] = ARGB(kEmptyFrame);
        table[26] = ARGB(kFace);
        WindowPainter::Schemes::SetColors(table);
    }
    void TearDown() override { WindowPainter::Schemes::SetColors(saved); }

    // The image of the list entry drawn into rect of a raster of the given size, as characters:
    // F frame, E empty frame, W face, G inherited, B overridden, . nothing, ? anything else.
    std::vector<std::string> Draw(const wchar_t* name, std::int32_t dpi, CRect rect,
                                  std::int32_t width, std::int32_t height) {
        RasterContext dc(width, height, dpi);
        list.GetItem(name)->Dazo(&dc, rect, 0, 0);
        static const std::map<std::uint32_t, char> names{{kFrame, 'F'},     {kEmptyFrame, 'E'},
                                                         {kFace, 'W'},      {0xD0FBB2FF, 'G'},
                                                         {0x6BAAF3FF, 'B'}, {0, '.'}};
        std::vector<std::string> rows;
        for (std::int32_t y = 0; y < height; ++y) {
            std::string row;
            for (std::int32_t x = 0; x < width; ++x) {
                auto found = names.find(dc.Raster().At(x, y));
                row += found == names.end() ? '?' : found->second;
            }
            rows.push_back(row);
        }
        return rows;
    }
    std::vector<std::string> Draw(const wchar_t* name, std::int32_t dpi, std::int32_t side) {
        return Draw(name, dpi, {0, 0, side, side}, side, side);
    }

    WindowPainter::Schemes::ColorTable saved;
    ObjectPropertiesImageList list;
};

using Rows = std::vector<std::string>;

TEST_F(WidgetImageTest, TheFourStatesAt96Dpi) {
    EXPECT_EQ(Draw(L"InheritedImage", 96, 7),
              (Rows{"FFFFFFF", "FGGFGGF", "FGGFGGF", "FGGFGGF", "FGGFGGF", "FGGFGGF", "FFFFFFF"}));
    EXPECT_EQ(Draw(L"NoneImage", 96, 7),
              (Rows{"EEEEEEE", "EWWWWWE", "EWWWWWE", "EWWWWWE", "EWWWWWE", "EWWWWWE", "EEEEEEE"}));
    EXPECT_EQ(Draw(L"OverriddenImage", 96, 7),
              (Rows{"FFFFFFF", "FBBBBBF", "FBBBBBF", "FFFFFFF", "FBBBBBF", "FBBBBBF", "FFFFFFF"}));
    EXPECT_EQ(Draw(L"AmbiguousImage", 96, 7),
              (Rows{"FFFFFFF", "FWWWWWF", "FWWWWWF", "FWWFWWF", "FWWWWWF", "FWWWWWF", "FFFFFFF"}));
}

TEST_F(WidgetImageTest, SquareAndFrameGrowWithTheResolution) {
    struct Case {
        std::int32_t dpi;
        std::int32_t side;
        std::int32_t frame;
    };
    for (const Case& c : {Case{96, 7, 1}, Case{144, 11, 1}, Case{192, 15, 2}}) {
        // Drawn into a roomy cell, the square is side x side and centred.
        const std::int32_t cell = c.side + 8;
        const Rows none = Draw(L"NoneImage", c.dpi, {0, 0, cell, cell}, cell, cell);
        const std::string& middle = none[cell / 2];
        EXPECT_EQ(middle.find_first_not_of('.'), 4u) << c.dpi;
        EXPECT_EQ(middle.find_last_not_of('.'), static_cast<std::size_t>(4 + c.side - 1)) << c.dpi;
        EXPECT_EQ(middle.substr(4, c.frame + 1), std::string(c.frame, 'E') + 'W') << c.dpi;
        EXPECT_EQ(none[4 + c.frame].substr(4, c.side), std::string(c.frame, 'E') +
                                                           std::string(c.side - 2 * c.frame, 'W') +
                                                           std::string(c.frame, 'E'))
            << c.dpi;
    }
    // At 192 the middle line is three pixels wide (half 1) and so is the dot.
    const Rows inherited = Draw(L"InheritedImage", 192, 15);
    EXPECT_EQ(inherited[7], "FFGGGGFFFGGGGFF");
    const Rows ambiguous = Draw(L"AmbiguousImage", 192, 15);
    EXPECT_EQ(ambiguous[5], "FFWWWWWWWWWWWFF");
    EXPECT_EQ(ambiguous[6], "FFWWWWFFFWWWWFF");
    EXPECT_EQ(ambiguous[8], "FFWWWWFFFWWWWFF");
    EXPECT_EQ(ambiguous[9], "FFWWWWWWWWWWWFF");
    // At 144 the square is 11 wide with a one-pixel middle line.
    EXPECT_EQ(Draw(L"InheritedImage", 144, 11)[5], "FGGGGFGGGGF");
}

TEST_F(WidgetImageTest, PlacedInTheMiddleWithTheOddPixelRightAndDown) {
    // A 20 x 16 cell at 96 dpi: x from left + 6 to right - 7, y from top + 4 to bottom - 5.
    const Rows rows = Draw(L"OverriddenImage", 96, {10, 20, 30, 36}, 40, 40);
    for (std::int32_t y = 0; y < 40; ++y) {
        const bool inside = y >= 24 && y < 31;
        EXPECT_EQ(rows[y], inside
                               ? std::string(16, '.') + rows[y].substr(16, 7) + std::string(17, '.')
                               : std::string(40, '.'))
            << y;
        if (inside) {
            EXPECT_EQ(rows[y].substr(16, 7).find('.'), std::string::npos) << y;
        }
    }
}

TEST_F(WidgetImageTest, NothingForUnknownNamesAndRectanglesWithoutRoom) {
    EXPECT_EQ(Draw(L"noneimage", 96, 7), Rows(7, "......."));
    // Empty and inverted rectangles draw nothing, nor does a context without a resolution.
    for (const CRect rect : {CRect{5, 5, 5, 9}, CRect{3, 3, 10, 3}, CRect{9, 9, 2, 2}})
        EXPECT_EQ(Draw(L"InheritedImage", 96, rect, 12, 12), Rows(12, std::string(12, '.')));
    EXPECT_EQ(Draw(L"InheritedImage", 0, {0, 0, 12, 12}, 12, 12), Rows(12, std::string(12, '.')));
}

TEST_F(WidgetImageTest, NamesGiveStatesAndImagesAreMadeOnce) {
    const std::pair<const wchar_t*, std::uint32_t> cases[] = {
        {L"InheritedImage", 0}, {L"NoneImage", 1}, {L"OverriddenImage", 2},
        {L"AmbiguousImage", 3}, {L"noneimage", 4}, {L"", 4}};
    for (const auto& [name, state] : cases) {
        auto* image = dynamic_cast<ObjectPropertiesWidgetImage*>(list.GetItem(name));
        ASSERT_NE(image, nullptr) << state;
        EXPECT_EQ(image->GetWidgetState(), state);
    }
    Framework::IImage* first = list.GetItem(L"NoneImage");
    list.InvalidateItem(L"NoneImage");
    EXPECT_EQ(list.GetItem(L"NoneImage"), first);
    EXPECT_EQ(list.GetCount(), 6u);
}

} // namespace
