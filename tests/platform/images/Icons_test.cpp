/*
 * Checks how icons are looked up by key, added, removed and drawn. The tests go through two doors
 * to the same store: IconLibrary directly, and an icon object from CreateNewIcon that is loaded by
 * key and then painted into a RasterContext. The library is one instance shared by the whole
 * process, so anything a test adds must be removed again or later tests would see it. Icon objects
 * are reference counted and are released by the test that made them.
 */
#include "host/images/IBitmap.h"
#include "host/images/ImageListBase.h"
#include "platform/images/IconLibrary.h"
#include "platform/images/RasterContext.h"

#include <gtest/gtest.h>

namespace {

using velor::images::IconLibrary;
using velor::images::RasterContext;
using velor::images::RgbaRaster;

constexpr std::wstring_view kLink = L"e7ede7e9-1a95-428c-b5e1-3ba6a75252c5";
constexpr std::wstring_view kBookmark = L"2ee23e91-ba30-42b4-b2e6-5dfdd530560a";
constexpr std::wstring_view kMark = L"7411ad7a-3121-4cad-ab8f-114152280667";

// An icon with one opaque pixel in each corner and a distinct colour per corner.
RgbaRaster Corners() {
    // The dots have no colour entry and stay transparent, so a test can tell the icon's corners
    // from its background.
    return velor::images::RasterFromArt(
        {"r..g", "....", "....", "b..w"},
        {{'r', 0xFF0000FF}, {'g', 0x00FF00FF}, {'b', 0x0000FFFF}, {'w', 0xFFFFFFFF}});
}

struct IconTest : ::testing::Test {
    // Also runs after tests that never added the key; Remove just answers false then.
    void TearDown() override { IconLibrary::Instance().Remove(L"test-corners"); }
    // The caller owns the returned reference and must Release it. A failed Load is reported here
    // but the icon is still returned.
    static Framework::IBitmap* Loaded(std::wstring_view key) {
        Framework::IBitmap* icon = Framework::ImageListBase::CreateNewIcon();
        EXPECT_TRUE(icon->Load(key, 0));
        return icon;
    }
};

TEST_F(IconTest, StockIconsLoadByKeyInEitherCase) {
    for (std::wstring_view key : {kLink, kBookmark, kMark}) {
        Framework::IBitmap* icon = Loaded(key);
        EXPECT_EQ(icon->GetWidth(), 16);
        EXPECT_EQ(icon->GetHeight(), 16);
        EXPECT_TRUE(icon->IsValid());
        // Zero left shows that loading took no lasting extra reference on the icon.
        EXPECT_EQ(icon->Release(), 0u);
    }
    Framework::IBitmap* upper = Loaded(L"E7EDE7E9-1A95-428C-B5E1-3BA6A75252C5");
    upper->Release();

    Framework::IBitmap* unknown = Framework::ImageListBase::CreateNewIcon();
    EXPECT_FALSE(unknown->Load(L"00000000-0000-0000-0000-000000000001", 0));
    EXPECT_FALSE(unknown->IsValid());
    RasterContext dc(16, 16, 96);
    unknown->Dazo(&dc, dc.GetClipBox(), 6, 1); // an empty icon draws nothing
    EXPECT_FALSE(dc.Raster().AnyPainted(dc.GetClipBox()));
    unknown->Release();
}

TEST_F(IconTest, AddedIconsTakePrecedenceUntilRemoved) {
    auto& library = IconLibrary::Instance();
    // Kept from before the override, to prove later that the stock picture comes back unchanged.
    const auto stock = library.Find(kMark);
    ASSERT_TRUE(stock);
    EXPECT_TRUE(library.Add(L"test-corners", Corners()));
    EXPECT_EQ(library.Find(L"TEST-CORNERS"), Corners());
    EXPECT_FALSE(library.Add(L"test-empty", RgbaRaster()));
    EXPECT_FALSE(library.Find(L"test-empty"));
    EXPECT_TRUE(library.Add(kMark, Corners()));
    EXPECT_EQ(library.Find(kMark), Corners());
    EXPECT_TRUE(library.Remove(kMark));
    EXPECT_EQ(library.Find(kMark), stock);
    // The first Remove took away the added picture; the stock one underneath cannot be removed.
    EXPECT_FALSE(library.Remove(kMark));
}

TEST_F(IconTest, IconsScaleToTheResolutionAndArePlacedByTheHint) {
    IconLibrary::Instance().Add(L"test-corners", Corners());
    Framework::IBitmap* icon = Loaded(L"test-corners");
    struct Case {
        std::int32_t dpi;
        CRect rect;
        std::uint32_t placement;
        CRect drawn; // where the icon lands
    };
    // The icon is 4 x 4 at 96 dpi, so 8 x 8 at 192. Centred in 10 x 8 that leaves (10 - 8) / 2 = 1
    // column on the left; at height 6 it shrinks to 6 x 6 and starts at x = 2.
    const Case cases[] = {
        {96, {0, 0, 10, 8}, 6, {3, 2, 7, 6}},  // centred
        {96, {0, 0, 10, 8}, 0, {0, 0, 4, 4}},  // top left
        {192, {0, 0, 10, 8}, 6, {1, 0, 9, 8}}, // twice the size
        {192, {0, 0, 10, 6}, 6, {2, 0, 8, 6}}, // shrunk to fit the height
        {96, {0, 0, 10, 8}, 1, {0, 0, 10, 8}}, // stretched
    };
    for (const Case& c : cases) {
        RasterContext dc(10, 8, c.dpi);
        icon->Dazo(&dc, c.rect, c.placement, 1);
        const auto& r = dc.Raster();
        EXPECT_EQ(r.At(c.drawn.left, c.drawn.top), 0xFF0000FFu) << c.dpi << " " << c.placement;
        EXPECT_EQ(r.At(c.drawn.right - 1, c.drawn.top), 0x00FF00FFu) << c.dpi;
        EXPECT_EQ(r.At(c.drawn.left, c.drawn.bottom - 1), 0x0000FFFFu) << c.dpi;
        EXPECT_EQ(r.At(c.drawn.right - 1, c.drawn.bottom - 1), 0xFFFFFFFFu) << c.dpi;
        EXPECT_FALSE(r.AnyPainted({0, 0, c.drawn.left, 8})) << c.dpi << " " << c.placement;
        EXPECT_FALSE(r.AnyPainted({c.drawn.right, 0, 10, 8})) << c.dpi << " " << c.placement;
    }
    // Disabled: grey, half transparent.
    RasterContext dc(4, 4, 96);
    icon->Dazo(&dc, dc.GetClipBox(), 0, Framework::DazoEffect::Disabled);
    // Pure red has a luminance of about 0.299 * 255 = 76, which is 0x4C, and the alpha 255 is
    // halved to 127, or 0x7F.
    EXPECT_EQ(dc.Raster().At(0, 0), 0x4C4C4C7Fu);
    // An override wins over what the parameters ask.
    icon->OverrideEffect(Framework::DazoEffect::Normal);
    RasterContext normal(4, 4, 96);
    icon->Dazo(&normal, normal.GetClipBox(), 0, Framework::DazoEffect::Disabled);
    EXPECT_EQ(normal.Raster().At(0, 0), 0xFF0000FFu);
    icon->Release();
}

} // namespace
