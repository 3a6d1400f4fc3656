/*
 * Looks up facts about drawing objects through free functions: bitmap records, source links, text
 * statistics, OLE properties, star data, logical paths and media controls. For a bitmap the path
 * runs from GetObjectProp to a WBitmapProp, from its image to a raster, and from the raster to
 * size, type, depth and palette. Most tests use the sample drawing, others open a small one
 * written inline to get unusual values. Several also check what a call returns, and what it leaves
 * untouched, when the object has no such data.
 */
#include "SandboxFixture.h"

#include "host/bitmap/BitmapImage.h"
#include "host/bitmap/BitmapObject.h"
#include "host/bitmap/RasterImage.h"
#include "host/document/LogObjPath.h"
#include "host/document/MediaControl.h"
#include "host/document/ObjectProps.h"
#include "host/document/OleProperties.h"
#include "host/document/SymPolyPropData.h"
#include "host/document/TextStatistics.h"

#include <cmath>
#include <cstring>

using velor::testing::SandboxTest;

namespace {

class ObjectFacts : public SandboxTest {
protected:
    // doc goes on pointing at the sample when a test opens another drawing, so a test that needs
    // the new document takes it from OpenText.
    void SetUp() override { doc = &OpenSample(); }
    velor::Document* doc = nullptr;
};

/// The conversion the docker makes of a resolution to dots per inch.
int DotsPerInch(std::uint32_t value) {
    // The value counts thousandths of a dot per metre. For 3780 dots per metre it is 3780000, and
    // 3780000 * 2.54 / 100000 gives 96.012; adding 0.5 before the cast rounds to the nearest whole
    // number, 96.
    return static_cast<int>(value * 2.54 / 100000.0 + 0.5);
}

TEST_F(ObjectFacts, BitmapRecordLeadsToTheRasterOfThePng) {
    // The record's type follows from the property id, so the cast must match the id asked for:
    // WBitmapProp for OBJPROP_BITMAP, WSourceLinkProp for OBJPROP_SOURCE_LINK.
    auto* record =
        static_cast<WBitmapProp*>(GetObjectProp(&Object("photo"), OBJPROP_BITMAP, nullptr));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->id, OBJPROP_BITMAP);
    EXPECT_EQ(record->linkIndex, -1);
    // A non-null start value that is never dereferenced. Finding null afterwards proves that the
    // call wrote to it.
    _RIMAGE* mask = reinterpret_cast<_RIMAGE*>(1);
    _RIMAGE* raster = UDIIMGGetBaseImageWithMask(record->image, &mask, 1);
    EXPECT_EQ(mask, nullptr);
    EXPECT_EQ(RIPGetWidth(raster), 64);
    EXPECT_EQ(RIPGetHeight(raster), 48);
    EXPECT_EQ(RIPGetImageType(raster), RIP_TYPE_RGB);
    // The depth is held per plane, so bits per pixel is the product of the two numbers.
    EXPECT_EQ(RIPGetPlanes(raster) * RIPGetBitsPerPlane(raster), 24);
    EXPECT_EQ(RIPGetPalette(raster), nullptr);
    EXPECT_EQ(UDIIMGIsDeviceN(record->image), 0);
    EXPECT_EQ(UDIIMGIsExternallyLinked(record->image), 0);
    std::uint32_t x = 0, y = 0;
    ASSERT_TRUE(BMPGetResolutionFromObjectSize(&Object("photo"), raster, doc, x, y));
    EXPECT_EQ(DotsPerInch(x), 300);
    EXPECT_EQ(DotsPerInch(y), 300);
    EXPECT_EQ(BMPIsMonoBitmap(&Object("photo")), 0);
}

TEST_F(ObjectFacts, APalettedLinkedBitmapTakesItsSizeFromItsResolution) {
    auto* record =
        static_cast<WBitmapProp*>(GetObjectProp(&Object("logo"), OBJPROP_BITMAP, nullptr));
    ASSERT_NE(record, nullptr);
    // The mask pointer may be null when the caller does not want the mask.
    _RIMAGE* raster = UDIIMGGetBaseImageWithMask(record->image, nullptr, 1);
    EXPECT_EQ(RIPGetImageType(raster), RIP_TYPE_PALETTE);
    ASSERT_NE(RIPGetPalette(raster), nullptr);
    EXPECT_EQ(RIPGetPalette(raster)->count, 16);
    EXPECT_EQ(RIPGetBitsPerPlane(raster), 4);
    EXPECT_NE(UDIIMGIsExternallyLinked(record->image), 0);
    // linkIndex is a position in the document's list of linked files. An index outside the list
    // gives empty text, so the -1 of a bitmap that is not linked can be passed on without a test.
    EXPECT_EQ(GetStrFromExternalLinkedBitmapList(doc, record->linkIndex), L"images/logo.png");
    EXPECT_EQ(GetStrFromExternalLinkedBitmapList(doc, 7), L"");
    EXPECT_EQ(GetStrFromExternalLinkedBitmapList(doc, -1), L"");
    std::uint32_t x = 0, y = 0;
    BMPGetResolutionFromObjectSize(&Object("logo"), raster, doc, x, y);
    // 3780 pixels per metre in the file.
    EXPECT_EQ(DotsPerInch(x), 96);
}

TEST_F(ObjectFacts, BitmapFactsStatedAsNumbers) {
    auto& d = OpenText(R"({"objects": [
        {"id": "mono", "kind": "bitmap", "bounds": [0, 0, 25.4, 25.4], "bitmap": {"width": 300, "height": 150,
         "imageType": 1, "planes": 1, "bitsPerPlane": 1}},
        {"id": "duo", "kind": "bitmap", "bounds": [0, 0, 10, 10], "bitmap": {"width": 8, "height": 8,
         "imageType": 10, "planes": 1, "bitsPerPlane": 8, "paletteSize": 17, "duotone": true, "deviceN": true}},
        {"id": "flat", "kind": "bitmap", "bounds": [0, 0, 0, 10], "bitmap": {"width": 8, "height": 8}}]})");
    EXPECT_NE(BMPIsMonoBitmap(&Object("mono")), 0);
    auto raster = [&](const char* id) {
        auto* record =
            static_cast<WBitmapProp*>(GetObjectProp(&Object(id), OBJPROP_BITMAP, nullptr));
        return UDIIMGGetBaseImageWithMask(record->image, nullptr, 1);
    };
    std::uint32_t x = 0, y = 0;
    // Bounds of 25.4 are one inch in millimetres, so 300 by 150 pixels give 300 dots per inch
    // across and 150 down. The axes are worked out separately.
    BMPGetResolutionFromObjectSize(&Object("mono"), raster("mono"), &d, x, y);
    EXPECT_EQ(DotsPerInch(x), 300);
    EXPECT_EQ(DotsPerInch(y), 150);
    auto* duo = static_cast<WBitmapProp*>(GetObjectProp(&Object("duo"), OBJPROP_BITMAP, nullptr));
    EXPECT_NE(UDIIMGIsDuotone(duo->image), 0);
    EXPECT_NE(UDIIMGIsDeviceN(duo->image), 0);
    EXPECT_EQ(RIPGetPalette(raster("duo"))->count, 17);
    x = y = 0;
    // The object is 0 wide, so no resolution can be worked out: the call returns false and x keeps
    // the zero set just before.
    EXPECT_FALSE(BMPGetResolutionFromObjectSize(&Object("flat"), raster("flat"), &d, x, y));
    EXPECT_EQ(x, 0u);
}

TEST_F(ObjectFacts, SourceLinkRecord) {
    auto* link = static_cast<WSourceLinkProp*>(
        GetObjectProp(&Object("photo"), OBJPROP_SOURCE_LINK, nullptr));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->linkText, L"https://example.org/photos/meadow");
    EXPECT_EQ(GetObjectProp(&Object("logo"), OBJPROP_SOURCE_LINK, nullptr), nullptr);
    EXPECT_EQ(GetObjectProp(&Object("shape"), OBJPROP_BITMAP, nullptr), nullptr);
    EXPECT_EQ(GetObjectProp(&Object("photo"), 12345, nullptr), nullptr);
    EXPECT_EQ(GetObjectProp(nullptr, OBJPROP_BITMAP, nullptr), nullptr);
    OpenText(R"({"objects": [{"id": "a", "kind": "bitmap", "bitmap": {"width": 1, "height": 1},
                              "sourceLink": null}]})");
    link = static_cast<WSourceLinkProp*>(GetObjectProp(&Object("a"), OBJPROP_SOURCE_LINK, nullptr));
    // A link stated as null still yields a record, but one without text, whereas logo has no
    // record at all. Callers have to test both the pointer and linkText.
    ASSERT_NE(link, nullptr);
    EXPECT_FALSE(link->linkText.has_value());
}

TEST_F(ObjectFacts, TextStatisticsOfTheSelectedText) {
    // shape has no text of its own; it is selected along with the two texts to show that it does
    // not get in the way.
    Select({"shape", "notes", "title"});
    TXT_Statistics stats{};
    ASSERT_TRUE(TUSRGetTextStatistics(doc, stats, false));
    EXPECT_EQ(stats.words, 22);
    EXPECT_EQ(stats.lines, 4);
    EXPECT_EQ(stats.paragraphs, 3);
    EXPECT_EQ(stats.fonts, std::vector<std::wstring>{L"Sans"});
    TXT_Statistics all{};
    // With true the whole document is counted instead of the selection: 27 words against 22.
    TUSRGetTextStatistics(doc, all, true);
    EXPECT_EQ(all.words, 27);
    Select({"shape"});
    TXT_Statistics none{};
    // A marker value: still finding 99 afterwards shows that a call without any selected text
    // leaves the structure alone.
    none.words = 99;
    EXPECT_FALSE(TUSRGetTextStatistics(doc, none, false));
    EXPECT_EQ(none.words, 99);
    EXPECT_NE(TUSRIsHTMLText(doc, &Object("notes"), 0), 0);
    EXPECT_EQ(TUSRIsHTMLText(doc, &Object("title"), 0), 0);
    EXPECT_EQ(TUSRIsHTMLText(doc, &Object("shape"), 0), 0);
}

TEST_F(ObjectFacts, OleProperties) {
    OLE_OBJECT_PROPERTIES ole;
    EXPECT_NE(OLEClientGetProperties(doc, &Object("sheet"), ole), 0);
    EXPECT_EQ(ole.type, L"Spreadsheet");
    EXPECT_EQ(ole.location, L"Embedded");
    OLE_OBJECT_PROPERTIES other;
    // The result is 0 for an object without OLE data, and the structure keeps its empty type.
    EXPECT_EQ(OLEClientGetProperties(doc, &Object("shape"), other), 0);
    EXPECT_EQ(other.type, L"");
}

TEST_F(ObjectFacts, StarData) {
    // These start values already read as a star, as untouched shows at the end. So the pentagon's
    // answer must come from the call, and a call that returns 0 must change nothing.
    SYMPOLY_PROP_DATA star{5, 0, 1, 0};
    ASSERT_NE(SYMPGetPropData(star, &Object("star")), 0);
    EXPECT_TRUE(star.IsStar());
    EXPECT_FALSE(star.IsComplexStar());
    EXPECT_EQ(star.sharpness, 50);
    SYMPOLY_PROP_DATA plain{5, 0, 1, 0};
    ASSERT_NE(SYMPGetPropData(plain, &Object("pentagon")), 0);
    EXPECT_FALSE(plain.IsStar());
    EXPECT_FALSE(plain.IsComplexStar());
    SYMPOLY_PROP_DATA untouched{5, 0, 1, 0};
    EXPECT_EQ(SYMPGetPropData(untouched, &Object("shape")), 0);
    EXPECT_TRUE(untouched.IsStar());
}

TEST_F(ObjectFacts, LogicalPathRecord) {
    OpenText(R"({"objects": [{"id": "g", "members": [{"id": "a", "kind": "curve"},
                              {"id": "b", "kind": "bitmap", "bitmap": {"width": 1, "height": 1}, "logicalPath": true}]}]})");
    const WLogObjPath path = OBAGetLogObjPath(&Object("b"));
    std::uint32_t atSixty = 0;
    // Reads the record by byte offset to pin its layout: a field added or resized ahead of byte 60
    // would move the value away. memcpy keeps the read free of alignment and aliasing trouble.
    std::memcpy(&atSixty, reinterpret_cast<const char*>(&path) + 60, sizeof atSixty);
    EXPECT_NE(atSixty, 0u);
    EXPECT_EQ(path.depth, 2u);
    // Levels run from the outside in and count from 0: g is the first object of the drawing and b
    // the second member of g, which gives 0, 1 and a depth of 2.
    EXPECT_EQ(path.levels[0], 0u);
    EXPECT_EQ(path.levels[1], 1u);
    EXPECT_EQ(OBAGetLogObjPath(&Object("a")).logicalPathFlags, 0u);
}

TEST_F(ObjectFacts, MediaControlsStandForTheirObject) {
    EXPECT_TRUE(LNKIsNMediaControl(doc, &Object("movie")));
    // A control leads to the object it stands for, and any other object, such as photo below, to
    // itself. A caller can use the result without asking first which of the two it has.
    EXPECT_EQ(LNKGetNMediaDependent(doc, &Object("movie")), &Object("photo"));
    EXPECT_FALSE(LNKIsNMediaControl(doc, &Object("photo")));
    EXPECT_EQ(LNKGetNMediaDependent(doc, &Object("photo")), &Object("photo"));
}

} // namespace
