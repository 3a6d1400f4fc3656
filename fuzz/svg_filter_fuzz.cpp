// Feeds bytes as an SVG document to the filter reader: every element named filter is read, and
// every filter it recognises must survive the writer: written into a fresh filter and read again,
// it gives the same rows, and so does the stack made of them.
//
// First byte: bit 0 keeps blank text (as a tree kept for a lossless save would), bit 1 makes the
// inherited colour space sRGB. The rest is the document.

#include "platform/svg/SvgEffectRow.h"
#include "platform/svg/SvgFilterReader.h"
#include "platform/svg/SvgFilterWriter.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

// A broken promise of the reader or the writer: say which, then stop so that the input is kept.
#define CHECK(condition)                                                                           \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "svg_filter_fuzz:%d: check failed: %s\n", __LINE__, #condition);  \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace {

using velor::svg::SvgEffectRow;

void CheckSameRows(const std::vector<SvgEffectRow>& a, const std::vector<SvgEffectRow>& b) {
    CHECK(a.size() == b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        CHECK(a[i].key == b[i].key);
        CHECK(a[i].Type() == b[i].Type());
        CHECK(a[i].visible == b[i].visible);
        CHECK(a[i].sourceOffsetX == b[i].sourceOffsetX);
        CHECK(a[i].sourceOffsetY == b[i].sourceOffsetY);
        CHECK(a[i].style->SameContent(*b[i].style));
    }
}

// The rows written into a filter of a new document, and what reading that filter gives.
velor::svg::SvgFilterRead Rewritten(const std::vector<SvgEffectRow>& rows) {
    pugi::xml_document doc;
    pugi::xml_node svg = doc.append_child("svg");
    svg.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
    pugi::xml_node filter = svg.append_child("filter");
    velor::svg::WriteSvgFilter(rows, filter, {.objectBox = velor::svg::SvgBox{0, 0, 10, 10}});
    return velor::svg::ReadSvgFilter(filter);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const unsigned flags = data[0];
    pugi::xml_document doc;
    const unsigned parse = pugi::parse_default | ((flags & 1) ? pugi::parse_ws_pcdata : 0u) |
                           pugi::parse_comments | pugi::parse_pi;
    if (!doc.load_buffer(data + 1, size - 1, parse))
        return 0;
    const velor::svg::SvgFilterReadOptions options{(flags & 2) ? "sRGB" : "linearRGB"};

    std::vector<pugi::xml_node> filters;
    for (const pugi::xpath_node& n : doc.select_nodes("//*[local-name()='filter']"))
        filters.push_back(n.node());
    for (const pugi::xml_node filter : filters) {
        velor::svg::SvgFilterRead read = velor::svg::ReadSvgFilter(filter, options);
        if (!read.recognised) {
            CHECK(read.rows.empty() && !read.reason.empty());
            continue;
        }
        CHECK(read.reason.empty());
        for (const SvgEffectRow& row : read.rows)
            CHECK(row.style && !row.key.empty() && row.style->GetCategoryName().Text() == row.key);

        const velor::svg::SvgFilterRead again = Rewritten(read.rows);
        CHECK(again.recognised);
        CheckSameRows(again.rows, read.rows);

        const auto stack = velor::svg::StackOfRows(read.rows);
        const std::vector<SvgEffectRow> listed = velor::svg::RowsOfStack(*stack);
        CHECK(listed.size() == read.rows.size());
        const velor::svg::SvgFilterRead fromStack = Rewritten(listed);
        CHECK(fromStack.recognised);
        CheckSameRows(fromStack.rows, listed);
    }
    return 0;
}
