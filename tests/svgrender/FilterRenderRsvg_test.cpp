// Saved effect stacks as librsvg, the desktop's SVG renderer, draws them.

#include "FilterRenderCases.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

using velor::svg::render::CheckRendering;
using velor::svg::render::Image;
using velor::svg::render::RenderCases;

namespace {

// One deleter serves all three owners: the overload is chosen by pointer type, and unique_ptr does
// not call it for a null pointer.
struct Unref {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// The document drawn on a transparent canvas of its size, alpha unpremultiplied.
Image Render(const std::string& svg, int size) {
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, Unref> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    // A failure is recorded without ending the test, so the caller still hands the empty 0 by 0
    // image to CheckRendering.
    if (!handle) {
        ADD_FAILURE() << "librsvg cannot read the document: " << (error ? error->message : "");
        g_clear_error(&error);
        return {};
    }
    std::unique_ptr<cairo_surface_t, Unref> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
    std::unique_ptr<cairo_t, Unref> cr(cairo_create(surface.get()));
    // The document is scaled to fit this square, whatever size it declares.
    const RsvgRectangle viewport{0, 0, double(size), double(size)};
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error)) {
        ADD_FAILURE() << "librsvg cannot draw the document: " << (error ? error->message : "");
        g_clear_error(&error);
        return {};
    }
    // Pending drawing must reach the pixel memory before it is read directly below.
    cairo_surface_flush(surface.get());
    Image image{size, size, std::vector<std::uint8_t>(std::size_t(size) * size * 4)};
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    // Rows may be padded, so they are stepped by the stride and not by size * 4.
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint32_t argb;
            // Cairo keeps each pixel as a native-endian 32-bit word with alpha on top, so shifting
            // the copied word works on either byte order.
            std::memcpy(&argb, data + y * stride + x * 4, 4);
            const std::uint32_t a = argb >> 24;
            std::uint8_t* out = &image.rgba[(std::size_t(y) * size + x) * 4];
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t premultiplied = (argb >> (16 - 8 * c)) & 0xFF;
                // Rounded division undoes the premultiplying: 64 at alpha 128 gives (16320 + 64) /
                // 128 = 128. Zero alpha would divide by zero, so such a pixel becomes black.
                out[c] = a ? std::uint8_t((premultiplied * 255 + a / 2) / a) : 0;
            }
            out[3] = std::uint8_t(a);
        }
    }
    return image;
}

TEST(SvgFilterRenderRsvg, EachSavedStackRendersAsItsRowsSay) {
    const auto cases = RenderCases();
    // With no cases the loop would pass without checking anything.
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Image image = Render(c.svg, 64);
        for (const std::string& problem : CheckRendering(c.name, image))
            ADD_FAILURE() << problem << "\n" << c.svg;
    }
}

// The square's stack edited in opdock and saved there (the test's fixture runs it).
TEST(SvgFilterRenderRsvg, AStackEditedInOpdockRendersAsItsRowsSay) {
    std::ifstream in(OP_EDITED_SVG, std::ios::binary);
    // Stops here if the edited file is not there, before an empty string is parsed as a drawing.
    ASSERT_TRUE(in) << OP_EDITED_SVG;
    const std::string svg{std::istreambuf_iterator<char>(in), {}};
    const Image image = Render(svg, 64);
    for (const std::string& problem : CheckRendering(velor::svg::render::kEditedInOpdock, image))
        ADD_FAILURE() << problem << "\n" << svg;
}

} // namespace
