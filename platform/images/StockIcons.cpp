/*
 * Builds a small set of icons from character drawings held in the source. Each entry pairs a
 * textual key with a raster made by RasterFromArt from sixteen rows of sixteen characters and a
 * palette, which gives a colour to each drawing character. The whole set is built anew on each
 * call and handed over by value, so a caller may change or move its copy without affecting later
 * calls.
 */
#include "platform/images/StockIcons.h"

#include "platform/images/IconLibrary.h"

namespace velor::images {

// Nothing here checks the drawings or the keys. A new icon must keep sixteen rows of sixteen
// characters to hold the size the header promises, and needs a key that differs from the others,
// since a vector accepts duplicates without complaint.
std::vector<std::pair<std::wstring, RgbaRaster>> StockIcons() {
    // Palette colours are written 0xRRGGBBAA, as RgbaRaster stores them: 0xB03030FF is red B0,
    // green 30, blue 30 and alpha FF, fully opaque. A colour written without its last two digits
    // would shift every channel. The dot has no palette entry in any of the drawings and marks the
    // background. The empty comments at the row ends hold each row on its own line, which keeps
    // the picture readable.
    std::vector<std::pair<std::wstring, RgbaRaster>> icons;
    // A link: two chain links.
    icons.emplace_back(L"e7ede7e9-1a95-428c-b5e1-3ba6a75252c5",
                       RasterFromArt({"................", //
                                      "................", //
                                      "..######........", //
                                      ".#......#.......", //
                                      "#........#......", //
                                      "#........#......", //
                                      "#.......######..", //
                                      "#......#.#....#.", //
                                      ".#....#.#......#", //
                                      "..######.......#", //
                                      "......#........#", //
                                      "......#........#", //
                                      ".......#......#.", //
                                      "........######..", //
                                      "................", //
                                      "................"},
                                     {{'#', 0x2F6FB7FF}}));
    // A bookmark: a ribbon with a notched end.
    icons.emplace_back(L"2ee23e91-ba30-42b4-b2e6-5dfdd530560a",
                       RasterFromArt({"................", //
                                      "...##########...", //
                                      "...#oooooooo#...", //
                                      "...#oooooooo#...", //
                                      "...#oooooooo#...", //
                                      "...#oooooooo#...", //
                                      "...#oooooooo#...", //
                                      "...#oooooooo#...", //
                                      "...#oooooooo#...", //
                                      "...#oooooooo#...", //
                                      "...#oooooooo#...", //
                                      "...#ooo##ooo#...", //
                                      "...#oo#..#oo#...", //
                                      "...#o#....#o#...", //
                                      "...##......##...", //
                                      "................"},
                                     {{'#', 0xB03030FF}, {'o', 0xE86060FF}}));
    // The mark of a behaviour the object already has: a tick.
    icons.emplace_back(L"7411ad7a-3121-4cad-ab8f-114152280667",
                       RasterFromArt({"................", //
                                      "................", //
                                      "................", //
                                      "..............##", //
                                      ".............###", //
                                      "............###.", //
                                      "...........###..", //
                                      "..........###...", //
                                      ".##......###....", //
                                      ".###....###.....", //
                                      "..###..###......", //
                                      "...######.......", //
                                      "....####........", //
                                      ".....##.........", //
                                      "................", //
                                      "................"},
                                     {{'#', 0x2E9B3AFF}}));
    // The order is that of the calls above: link, bookmark, tick.
    return icons;
}

} // namespace velor::images
