#include "server/Media.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <fstream>
#include <sstream>

#include "server/Tokens.h"
#include "server/Validation.h"

namespace server {

namespace {

cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string SurfacePng(cairo_surface_t* surface) {
    std::string png;
    cairo_surface_write_to_png_stream(surface, AppendPng, &png);
    return png;
}

}  // namespace

std::optional<std::string> RasteriseSvg(const std::string& svg, int width, int height) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        if (error) g_error_free(error);
        return std::nullopt;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    if (error) g_error_free(error);
    cairo_destroy(cr);
    std::optional<std::string> png;
    if (drawn) png = SurfacePng(surface);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return png;
}

std::optional<std::string> FlagImages::Png(const std::string& code, int width) {
    if (code.empty() || !IsCountryCode(code)) return std::nullopt;
    bool sized = false;
    for (int s : FLAG_SIZES) sized = sized || s == width;
    if (!sized) return std::nullopt;
    std::lock_guard lock(_mutex);
    auto key = std::make_pair(code, width);
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;
    std::ifstream file(_folder + "/" + code + ".svg", std::ios::binary);
    if (!file) return std::nullopt;
    std::stringstream text;
    text << file.rdbuf();
    auto png = RasteriseSvg(text.str(), width, width * 3 / 4);
    if (png) _cache.emplace(key, *png);
    return png;
}

std::string AvatarPng(const std::string& publicId) {
    // A symmetric 5 × 5 pattern in one colour, both taken from the id's hash.
    const std::string hash = TokenHash(publicId);
    auto nibble = [&hash](size_t i) { return std::stoi(hash.substr(i % hash.size(), 1), nullptr, 16); };
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, AVATAR_SIZE, AVATAR_SIZE);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.08, 0.1, 0.18);
    cairo_paint(cr);
    const double r = 0.35 + nibble(0) / 30.0, g = 0.35 + nibble(1) / 30.0, b = 0.35 + nibble(2) / 30.0;
    cairo_set_source_rgb(cr, r, g, b);
    const double cell = AVATAR_SIZE / 6.0, margin = cell / 2;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x) {
            if (nibble(3 + y * 3 + x) % 2 == 0) continue;
            cairo_rectangle(cr, margin + x * cell, margin + y * cell, cell, cell);
            cairo_rectangle(cr, margin + (4 - x) * cell, margin + y * cell, cell, cell);
        }
    cairo_fill(cr);
    cairo_destroy(cr);
    std::string png = SurfacePng(surface);
    cairo_surface_destroy(surface);
    return png;
}

}  // namespace server
