#include "host/images/FlexibleImage.h"
#include "host/images/ImageList.h"
#include "host/images/ImageListBase.h"
#include "platform/images/RasterContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An image that counts how many of its kind are alive and paints its rectangle in one colour.
class CountedImage final : public Framework::FlexibleImage {
public:
    explicit CountedImage(std::uint32_t rgba = 0xFF0000FF) : rgba_(rgba) { ++live; }
    static inline int live = 0;

    using IImage::Dazo;
    void Dazo(Framework::IDeviceContext* dc, Framework::DazoParams& params) override {
        if (auto* raster = velor::images::RasterOf(dc))
            raster->BlendRect(params.rect, Framework::Theme::ARGB(rgba_));
    }

private:
    ~CountedImage() override { --live; }
    std::uint32_t rgba_;
};

// A list that makes images on demand and counts how often it was asked.
class OnDemandList final : public Framework::ImageListBase {
public:
    OnDemandList() : ImageListBase(0) {}
    Framework::IImage* CacheMiss(std::wstring_view name) override {
        misses.emplace_back(name);
        return name == L"none" ? nullptr : new CountedImage();
    }
    std::vector<std::wstring> misses;
};

struct ImageListTest : ::testing::Test {
    void SetUp() override { CountedImage::live = 0; }
    void TearDown() override { EXPECT_EQ(CountedImage::live, 0) << "an image leaked"; }
};

TEST_F(ImageListTest, TheListHoldsOneReferenceOfItsOwn) {
    {
        Framework::ImageListBase list(0);
        auto* image = new CountedImage();
        list.SetItem(L"a", image);
        EXPECT_EQ(image->Release(), 1u); // the maker's reference goes, the list's stays
        EXPECT_EQ(list.GetItem(L"a"), image);

        // Replacing lets go of the old image; a null image removes the name.
        auto* other = new CountedImage();
        list.SetItem(L"a", other);
        other->Release();
        EXPECT_EQ(CountedImage::live, 1);
        list.SetItem(L"a", nullptr);
        EXPECT_FALSE(list.ItemExists(L"a"));
        EXPECT_EQ(CountedImage::live, 0);

        auto* kept = new CountedImage();
        list.SetItem(L"b", kept);
        kept->Release();
        EXPECT_EQ(CountedImage::live, 1);
    }
    EXPECT_EQ(CountedImage::live, 0); // destroyed with the list
}

TEST_F(ImageListTest, MissesAreMadeOnceAndInvalidatedItemsRemade) {
    OnDemandList list;
    Framework::IImage* first = list.GetItem(L"x");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(list.GetItem(L"x"), first);
    EXPECT_EQ(list.misses, std::vector<std::wstring>{L"x"});
    EXPECT_EQ(CountedImage::live, 1); // the list's reference only

    list.InvalidateItem(L"x");
    EXPECT_TRUE(list.ItemExists(L"x"));
    EXPECT_FALSE(list.IsCacheValid(L"x"));
    list.GetItem(L"x");
    EXPECT_EQ(list.misses.size(), 2u);
    EXPECT_EQ(CountedImage::live, 1);

    // A miss that makes nothing answers null and keeps nothing.
    EXPECT_EQ(list.GetItem(L"none"), nullptr);
    EXPECT_FALSE(list.ItemExists(L"none"));
    // A plain list makes nothing.
    Framework::ImageListBase plain(0);
    EXPECT_EQ(plain.GetItem(L"x"), nullptr);
}

TEST_F(ImageListTest, KeysInFirstSetOrderAndTheOldestGoesPastTheLimit) {
    Framework::ImageListBase list(3);
    for (const wchar_t* name : {L"c", L"a", L"b"}) {
        auto* image = new CountedImage();
        list.SetItem(name, image);
        image->Release();
    }
    EXPECT_EQ(list.GetKeys(), (std::vector<std::wstring>{L"c", L"a", L"b"}));
    // Setting "c" again makes "a" the oldest set.
    auto* again = new CountedImage();
    list.SetItem(L"c", again);
    again->Release();
    auto* more = new CountedImage();
    list.SetItem(L"d", more);
    more->Release();
    EXPECT_EQ(list.GetKeys(), (std::vector<std::wstring>{L"c", L"b", L"d"}));
    list.SetMaxSize(1);
    EXPECT_EQ(list.GetKeys(), std::vector<std::wstring>{L"d"});
    EXPECT_TRUE(list.RemoveItem(L"d"));
    EXPECT_FALSE(list.RemoveItem(L"d"));
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(CountedImage::live, 0);
}

TEST_F(ImageListTest, HandlesShareTheListAndTheLastOneDestroysIt) {
    auto* image = new CountedImage();
    Framework::ImageList handle(new Framework::ImageListBase(0));
    handle->SetItem(L"a", image);
    image->Release();
    EXPECT_EQ(handle.UseCount(), 1);
    {
        Framework::ImageList copy = handle;
        EXPECT_EQ(handle.UseCount(), 2);
        EXPECT_TRUE(copy == handle);
        EXPECT_EQ(copy->GetItem(L"a"), image);
    }
    EXPECT_EQ(handle.UseCount(), 1);
    EXPECT_FALSE(Framework::ImageList(new Framework::ImageListBase(0)) == handle);
    handle = Framework::ImageList();
    EXPECT_EQ(CountedImage::live, 0);
    EXPECT_EQ(handle.UseCount(), 0);
}

TEST_F(ImageListTest, AStripCellDrawsTheImageAtTheStripsResolution) {
    velor::images::RasterContext strip(64, 32, 192);
    auto* image = new CountedImage(0x00FF00FF);
    EXPECT_TRUE(image->Dazo2ImageList(&strip, 1));
    // Cells are 16 x 16 at 96 dpi, 32 x 32 at 192: cell 1 is x 32 to 64.
    EXPECT_FALSE(strip.Raster().AnyPainted({0, 0, 32, 32}));
    EXPECT_EQ(strip.Raster().At(32, 0), 0x00FF00FFu);
    EXPECT_EQ(strip.Raster().At(63, 31), 0x00FF00FFu);
    EXPECT_FALSE(image->Dazo2ImageList(&strip, -1));
    EXPECT_FALSE(image->Dazo2ImageList(nullptr, 0));
    image->Release();
}

} // namespace
