// Sprites as resources: SVG rasterised at the game view's density with its pivot,
// referenced from a template and drawn; bad files are reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/assets/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"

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
