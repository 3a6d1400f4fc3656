#pragma once

// The renderer's answer for a box, for tests that cross-check the reader's geometry against it.
// The renderer is never the reader's source of geometry.
#include <gtest/gtest.h>
#include <librsvg/rsvg.h>

#include <filesystem>
#include <string>

namespace svgcases {

struct PixelBox {
    double left = 0, top = 0, right = 0, bottom = 0;
};

/// The renderer's logical box (no stroke), in pixels of the drawing's size at 96 per inch: of the
/// element with that id ("#t"), or of the whole drawing for null. Takes the handle.
inline PixelBox RendererBoxOf(RsvgHandle* handle, GError* error, const char* id) {
    EXPECT_NE(handle, nullptr) << (error ? error->message : "");
    if (!handle) {
        if (error)
            g_error_free(error);
        return {};
    }
    rsvg_handle_set_dpi(handle, 96);
    double width = 0, height = 0;
    rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height);
    const RsvgRectangle viewport{0, 0, width, height};
    RsvgRectangle ink{}, logical{};
    const bool found =
        rsvg_handle_get_geometry_for_layer(handle, id, &viewport, &ink, &logical, &error);
    EXPECT_TRUE(found) << (error ? error->message : "");
    if (error)
        g_error_free(error);
    g_object_unref(handle);
    return {logical.x, logical.y, logical.x + logical.width, logical.y + logical.height};
}

inline PixelBox RendererBox(const std::filesystem::path& file, const char* id = nullptr) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
    return RendererBoxOf(handle, error, id);
}

inline PixelBox RendererBoxOfText(const std::string& svg, const char* id) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    return RendererBoxOf(handle, error, id);
}

} // namespace svgcases
