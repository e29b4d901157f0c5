// Sprites as resources: SVG rasterised at the game view's density with its pivot,
// referenced from a template and drawn; bad files are reported; art is bounded (a
// broken or absurd declaration is an error naming the file, a vast one is capped); an
// engine that is never shown loads the same sprites as shapes without pixels.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/Engine.h"
#include "engine/assets/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "support/LogCapture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Runs the real resource loader on a small asset tree on disk. SetUp writes the files, points an
// engine at them and adds a camera; the tests then load by path or read back drawn pixels.
class SpriteResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs in parallel apart. The root is one level down, so the
        // folder above it, which "../outside" points into, belongs to this run too.
        root = fs::path(::testing::TempDir()) / ("sprite_res_" + std::to_string(::getpid())) / "assets";
        fs::remove_all(root);
        fs::create_directories(root / "art");
        fs::create_directories(root / "templates");
        // The leading comment and the two kinds of quotes are part of what the loader must cope
        // with. The pivot is the middle of the bottom edge.
        Write("art/dot.svg",
              "<!-- a test dot -->\n<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20' "
              "data-pivot=\"0.5 0\"><rect width='40' height='20' fill='#ff0000'/></svg>");
        Write("art/broken.svg", "<svg width='10'>");
        Write("templates/dot.json",
              R"({"name": "Dot", "transform": {"position": [1, 1]},
                  "components": [{"type": "SpriteRenderer", "sprite": "art/dot", "sortingOrder": 3}]})");
        EngineConfig config;
        config.resourceRoots = {root.string()};
        engine = std::make_unique<Engine>(config);
        auto backend = std::make_unique<SdlRenderBackend>(720, 1280);
        // Taken before the move, since backend is null afterwards. The renderer owns the object,
        // so sdl is valid only while the engine keeps this backend.
        sdl = backend.get();
        engine->render().SetBackend(std::move(backend));
        GameObject::Create("Camera")->AddComponent<Camera>();
    }
    void TearDown() override {
        // The engine goes first, so its files are not removed while it is still alive.
        engine.reset();
        fs::remove_all(root.parent_path());
    }
    // The temporary stream closes at the end of the statement, so the text is on disk on return.
    // The folder must already exist, because a stream doesn't create one.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    fs::path root;
    std::unique_ptr<Engine> engine;
    SdlRenderBackend* sdl = nullptr;
};

}  // namespace

TEST_F(SpriteResourceTest, SvgSpriteFromTemplateIsDrawnAtItsPivot) {
    const Sprite* s = Resources::Load<Sprite>("art/dot");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->nativeSize(), (Vector2{40, 20}));
    EXPECT_EQ(s->pivot, (Vector2{0.5f, 0}));
    EXPECT_EQ(Resources::Load<Sprite>("art/dot"), s) << "cached";

    GameObject* dot = InstantiateTemplate("templates/dot");
    ASSERT_NE(dot, nullptr);
    auto* r = dot->GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    // The template names the sprite by path and gets the very object loaded above.
    EXPECT_EQ(r->sprite, s);
    EXPECT_EQ(r->sortingOrder, 3);
    engine->Step(1.0f / 60.0f);
    // World (1, 1) is output (460, 540); the pivot is the bottom edge, so the sprite
    // spans y 520..540 and x 440..480.
    EXPECT_EQ(sdl->ReadPixel(460, 530), 0xFF0000u);
    // Just outside two edges: below the bottom at 540, then left of 440.
    EXPECT_EQ(sdl->ReadPixel(460, 545), 0x000000u);
    EXPECT_EQ(sdl->ReadPixel(437, 530), 0x000000u);
}

TEST_F(SpriteResourceTest, BrokenAndMissingSpritesAreNull) {
    // This file exists but its svg element is never closed; the next path has no file, and the
    // last one climbs out of the root.
    EXPECT_EQ(Resources::Load<Sprite>("art/broken"), nullptr);
    EXPECT_EQ(Resources::Load<Sprite>("art/nothing"), nullptr);
    EXPECT_EQ(Resources::Load<Sprite>("../outside"), nullptr);
}

// -- Bounded art ----------------------------------------------------------------------

namespace {

std::string Svg(const std::string& attributes) {
    return "<svg xmlns='http://www.w3.org/2000/svg' " + attributes +
           "><rect width='10' height='10' fill='#0f0'/></svg>";
}

// The 24 bytes that start a PNG file: its signature and the IHDR chunk's size fields.
std::string PngHead(uint32_t width, uint32_t height) {
    std::string head("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) head += static_cast<char>((v >> shift) & 0xFF);
    return head + std::string("\x08\x06\0\0\0", 5);
}

}  // namespace

TEST_F(SpriteResourceTest, ArtThatBreaksABoundIsAnErrorNamingTheFile) {
    struct Case {
        const char* file;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"truncated.svg",
         "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'><rect width='40' height='20'/>",
         "not a well-formed SVG document"},
        {"cut_in_a_tag.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'><rect wid",
         "not a well-formed SVG document"},
        {"empty.svg", "", "not a well-formed SVG document"},
        {"not_svg.svg", "<html width='20' height='20'></html>", "the root element is <html>, not <svg>"},
        {"vast_width.svg", Svg("width='1e30' height='20'"), "the svg element's width '1e30' is not a size"},
        {"nan_width.svg", Svg("width='nan' height='20'"), "the svg element's width 'nan' is not a size"},
        {"infinite_height.svg", Svg("width='20' height='inf'"), "the svg element's height 'inf' is not a size"},
        {"zero_width.svg", Svg("width='0' height='20'"), "the svg element's width '0' is not a size"},
        {"negative_height.svg", Svg("width='20' height='-4'"), "the svg element's height '-4' is not a size"},
        {"percent_width.svg", Svg("width='50%' height='20'"), "the svg element's width '50%' is not a size"},
        {"no_height.svg", Svg("width='20'"), "the svg element needs a width and a height"},
        {"no_size.svg", Svg(""), "the svg element needs a width and a height"},
        {"nan_pivot.svg", Svg("width='20' height='20' data-pivot='nan 0.5'"), "data-pivot: expected two numbers"},
        {"negative_border.svg", Svg("width='20' height='20' data-border='4 4 -1 4'"),
         "data-border: expected four numbers"},
        {"oversized_file.svg", "<svg width='20' height='20'><!--" + std::string(5 << 20, 'x') + "--></svg>",
         "the file is 5242921 bytes, more than the 4194304 bytes a sprite file may have"},
        {"text.png", "not a picture at all, but long enough to have a header", "not a PNG file"},
        {"vast.png", PngHead(30000, 30000), "the image is 30000 x 30000 pixels; a side must be 1 to 4096"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file(c.file);
        Write("art/" + file, c.text);
        test_support::LogCapture log;
        EXPECT_EQ(Resources::Load<Sprite>("art/" + file.substr(0, file.rfind('.'))), nullptr);
        EXPECT_TRUE(log.Contains("assets/art/" + file + ": " + c.reason)) << ::testing::PrintToString(log.lines);
    }
}

TEST_F(SpriteResourceTest, ADeclaredSizeBeyondTheCapIsRasterisedAtTheCapAndKeepsItsWorldSize) {
    struct Case {
        const char* name;
        const char* width;
        const char* height;
        IntRect raster;  // at this view's density of 1
        Vector2 native;
    };
    const Case cases[] = {
        {"square", "30000", "30000", {0, 0, 4096, 4096}, {30000, 30000}},
        {"wide", "30000", "3000", {0, 0, 4096, 410}, {30000, 3000}},
        {"view", "720", "1280", {0, 0, 720, 1280}, {720, 1280}},
        {"pixels", "40px", "20px", {0, 0, 40, 20}, {40, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(std::string("art/") + c.name + ".svg",
              Svg(std::string("width='") + c.width + "' height='" + c.height + "' viewBox='0 0 10 10'"));
        const Sprite* s = Resources::Load<Sprite>(std::string("art/") + c.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->rect.width, c.raster.width);
        EXPECT_EQ(s->rect.height, c.raster.height);
        EXPECT_NEAR(s->nativeSize().x, c.native.x, c.native.x * 0.002f);
        EXPECT_NEAR(s->nativeSize().y, c.native.y, c.native.y * 0.002f);
    }
}

TEST_F(SpriteResourceTest, APngWithinTheCapLoadsAtItsOwnSize) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 24, 12, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, 0xFF00FF00u);
    ASSERT_EQ(IMG_SavePNG(surface, (root / "art/tile.png").string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    const Sprite* s = Resources::Load<Sprite>("art/tile");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->nativeSize(), (Vector2{24, 12}));
}

// -- Shape-only sprites (an engine whose frames are never shown) ------------------------

TEST_F(SpriteResourceTest, AShapeOnlyAtlasGivesEverySpriteItsDrawnShapeAndNoPixels) {
    // What play may read of a sprite (its size in the world, pivot, borders) is the
    // same whether it was rasterised or not; only the pixels are missing.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 24, 12, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(IMG_SavePNG(surface, (root / "art/tile.png").string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    struct Case {
        const char* file;
        std::string text;  // "" for a file already written
        float density;
    };
    const Case cases[] = {
        {"dot.svg", "", 1.0f},
        {"dense.svg", Svg("width='33' height='17' data-pivot='0.25 0.75'"), 1.5f},
        {"sliced.svg", Svg("width='64' height='32' data-border='4 6 8 10'"), 2.0f},
        {"capped.svg", Svg("width='30000' height='3000'"), 1.0f},
        {"tile.png", "", 2.0f},
    };
    SpriteAtlas drawn;
    SpriteAtlas shapes(2048, SpriteAtlas::Pixels::NONE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (!c.text.empty()) Write(std::string("art/") + c.file, c.text);
        const std::string path = (root / "art" / c.file).string();
        const Sprite* d = drawn.LoadFile(path, c.file, c.density);
        const Sprite* s = shapes.LoadFile(path, c.file, c.density);
        ASSERT_NE(d, nullptr);
        ASSERT_NE(s, nullptr);
        EXPECT_NE(d->texture, nullptr);
        EXPECT_EQ(s->texture, nullptr);
        EXPECT_EQ(s->rect.width, d->rect.width);
        EXPECT_EQ(s->rect.height, d->rect.height);
        EXPECT_EQ(s->density, d->density);
        EXPECT_EQ(s->size(), d->size());
        EXPECT_EQ(s->pivot, d->pivot);
        EXPECT_EQ(s->border.left, d->border.left);
        EXPECT_EQ(s->border.bottom, d->border.bottom);
        EXPECT_EQ(s->border.right, d->border.right);
        EXPECT_EQ(s->border.top, d->border.top);
        EXPECT_EQ(s->name, d->name);
    }
    EXPECT_EQ(shapes.pageCount(), 0u) << "no atlas page is made for shapes";
}

TEST_F(SpriteResourceTest, AShapeOnlyAtlasRefusesWhatTheDrawingOneRefuses) {
    const std::pair<const char*, std::string> bad[] = {
        {"truncated.svg", "<svg width='40' height='20'><rect/>"},
        {"no_size.svg", Svg("")},
        {"nan_pivot.svg", Svg("width='20' height='20' data-pivot='nan 0.5'")},
        {"text.png", "not a picture at all, but long enough to have a header"},
        {"vast.png", PngHead(30000, 30000)},
    };
    SpriteAtlas drawn;
    SpriteAtlas shapes(2048, SpriteAtlas::Pixels::NONE);
    for (const auto& [file, text] : bad) {
        SCOPED_TRACE(file);
        Write(std::string("art/") + file, text);
        const std::string path = (root / "art" / file).string();
        std::string drawnError, shapeError;
        EXPECT_EQ(drawn.LoadFile(path, file, 1.0f, &drawnError), nullptr);
        EXPECT_EQ(shapes.LoadFile(path, file, 1.0f, &shapeError), nullptr);
        EXPECT_FALSE(shapeError.empty());
        EXPECT_EQ(shapeError, drawnError);
    }
}

TEST(SimulationOnlyEngine, NeverRendersAndLoadsSpritesAsShapes) {
    const fs::path root = fs::path(::testing::TempDir()) / ("sim_only_" + std::to_string(::getpid()));
    fs::create_directories(root / "art");
    std::ofstream(root / "art/dot.svg") << Svg("width='40' height='20'");
    EngineConfig config;
    config.resourceRoots = {root.string()};
    config.simulationOnly = true;
    {
        Engine engine(config);
        auto backend = std::make_unique<SdlRenderBackend>(720, 1280);
        SdlRenderBackend* sdl = backend.get();
        engine.render().SetBackend(std::move(backend));
        engine.SetRenderingEnabled(true);  // asked for, and still off
        GameObject::Create("Camera")->AddComponent<Camera>();
        const Sprite* s = Resources::Load<Sprite>("art/dot");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->texture, nullptr);
        EXPECT_EQ(s->nativeSize(), (Vector2{40, 20}));
        GameObject::Create("Dot")->AddComponent<SpriteRenderer>()->sprite = s;
        engine.StepFrames(3);
        EXPECT_EQ(engine.render().lastItemCount(), 0u);
        EXPECT_EQ(sdl->stats().sprites, 0);
    }
    fs::remove_all(root);
}
