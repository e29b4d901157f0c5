// Reads back what the software renderer drew, for the tests that check a screen as a
// player sees it: a screenshot written to PNG (in QUORVEX_SHOTS_DIR when it is set, else
// the test temporary folder) and printed so a person can open it, a pixel as RGB, and
// how many pixels of a rectangle a colour predicate accepts. Coordinates are output
// pixels with the origin top-left. The probe reads the backend it made, which the test
// hands to the engine; it must not outlive that backend.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SdlRenderBackend.h"

namespace test_support {

/// A pixel's colour, each channel 0..255.
struct Rgb {
    int r, g, b;
    int sum() const { return r + g + b; }
};

/// The channels of a pixel as the backend reads it (0xRRGGBB).
inline Rgb Split(uint32_t pixel) {
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF)};
}

/// Every channel within `tolerance` of `want`.
inline bool Near(Rgb c, Rgb want, int tolerance) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

// The interface's palette as the menus and dialogs draw it.
/// Text and icons in white.
inline bool White(Rgb c) { return c.r > 225 && c.g > 225 && c.b > 225; }
/// The cyan of rims, edges and rings.
inline bool Cyan(Rgb c) { return c.g > 170 && c.b > 200 && c.r < 150; }
/// The blue of the main buttons.
inline bool Blue(Rgb c) { return c.b > 200 && c.g > 110 && c.r < 140; }

/// Where a screenshot named `file` is written: QUORVEX_SHOTS_DIR, else the test temporary folder.
inline std::string ShotPath(const char* file) {
    const char* dir = std::getenv("QUORVEX_SHOTS_DIR");
    return (dir && *dir ? std::string(dir) + "/" : ::testing::TempDir()) + file;
}

/// How many pixels of the `w` × `h` rectangle at (x0, y0) `pred` accepts, each read by `at(x, y)`.
template <class At>
int CountPixels(int x0, int y0, int w, int h, At&& at, const std::function<bool(Rgb)>& pred) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += pred(at(x, y)) ? 1 : 0;
    return n;
}

class ScreenProbe {
public:
    /// A `width` × `height` software backend for the engine to draw into; the probe reads it.
    std::unique_ptr<engine::RenderBackend> Backend(int width = 720, int height = 1280) {
        auto backend = std::make_unique<engine::SdlRenderBackend>(width, height);
        _sdl = backend.get();
        return backend;
    }
    /// Writes the last frame drawn to ShotPath(`file`) and prints where it went.
    void Shoot(const char* file) {
        ASSERT_NE(_sdl, nullptr) << "no backend to shoot";
        const std::string path = ShotPath(file);
        ASSERT_TRUE(_sdl->SaveScreenshot(path));
        std::printf("screen shot: %s\n", path.c_str());
    }
    /// The pixel at (x, y).
    Rgb At(int x, int y) { return Split(_sdl->ReadPixel(x, y)); }
    /// Pixels of the rectangle at (x0, y0), `w` × `h`, that `pred` accepts.
    int Count(int x0, int y0, int w, int h, const std::function<bool(Rgb)>& pred) {
        return CountPixels(
            x0, y0, w, h, [this](int x, int y) { return At(x, y); }, pred);
    }

    /// The same over an interface element's rectangle (canvas pixels, origin top-left, as
    /// the interface snapshot gives it; the shots are drawn at the 720 × 1280 reference).
    int CountIn(const engine::Rect& r, const std::function<bool(Rgb)>& pred) {
        return Count(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                     static_cast<int>(r.height), pred);
    }

private:
    engine::SdlRenderBackend* _sdl = nullptr;
};

}  // namespace test_support
