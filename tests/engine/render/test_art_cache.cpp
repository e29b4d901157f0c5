// The rasterised-art cache: an SVG drawn once is read back on the next load at the
// same size, pixel for pixel; another size or another text is another entry; a short,
// damaged or foreign entry is a miss that is drawn and written again; with no folder
// nothing is cached.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/render/ArtCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

constexpr const char* SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20" fill="#00ff00"/></svg>)";

class ArtCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "box.svg") << SVG;
        ArtCache::SetFolder((dir / "cache").string());
    }
    void TearDown() override {
        ArtCache::SetFolder("");
        fs::remove_all(dir);
    }
    /// The centre pixel (0xRRGGBB) of the box loaded at `density`, through a fresh atlas.
    uint32_t LoadCentre(float density) {
        SpriteAtlas atlas(256);
        std::string error;
        Sprite* s = atlas.LoadFile((dir / "box.svg").string(), "box", density, &error);
        EXPECT_NE(s, nullptr) << error;
        if (!s) return 0;
        SDL_Surface* surface = s->texture->surface();
        const int x = s->rect.x + s->rect.width / 2, y = s->rect.y + s->rect.height / 2;
        const uint32_t argb = static_cast<const uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x];
        return argb & 0xFFFFFFu;
    }
    std::string Entry(int w, int h) const { return ArtCache::EntryPath(SVG, w, h); }
    fs::path dir = fs::temp_directory_path() / ("qv_artcache_" + std::to_string(::getpid()));
};

// Paints an entry's pixels one colour, so a load that reads it shows that colour.
void Repaint(const std::string& entry, uint32_t argb) {
    std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(0, std::ios::end);
    const auto size = static_cast<size_t>(f.tellg());
    f.seekp(12);
    for (size_t i = 12; i + 4 <= size; i += 4) f.write(reinterpret_cast<const char*>(&argb), 4);
}

}  // namespace

TEST_F(ArtCacheTest, ADrawnSvgIsReadBackOnTheNextLoadAtThatSize) {
    EXPECT_EQ(LoadCentre(1.0f), 0x00FF00u);
    ASSERT_TRUE(fs::exists(Entry(40, 20))) << "the first load writes the entry";
    EXPECT_EQ(fs::file_size(Entry(40, 20)), 12u + 40u * 20u * 4u);
    Repaint(Entry(40, 20), 0xFFFF0000u);
    EXPECT_EQ(LoadCentre(1.0f), 0xFF0000u) << "the second load read the entry, not the SVG";
    // Twice the density is another size: drawn afresh, with an entry of its own.
    EXPECT_EQ(LoadCentre(2.0f), 0x00FF00u);
    EXPECT_TRUE(fs::exists(Entry(80, 40)));
    EXPECT_NE(Entry(40, 20), ArtCache::EntryPath(std::string(SVG) + " ", 40, 20)) << "another text, another entry";
}

TEST_F(ArtCacheTest, ADamagedEntryIsAMissThatIsDrawnAndWrittenAgain) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
    };
    const Case cases[] = {
        {"cut short", [](const std::string& e) { fs::resize_file(e, 100); }},
        {"longer than it says", [](const std::string& e) { std::ofstream(e, std::ios::app) << "extra"; }},
        {"another size inside",
         [](const std::string& e) {
             std::fstream f(e, std::ios::in | std::ios::out | std::ios::binary);
             const int32_t wrong = 41;
             f.seekp(4);
             f.write(reinterpret_cast<const char*>(&wrong), 4);
         }},
        {"not an entry at all", [](const std::string& e) { std::ofstream(e, std::ios::trunc) << "PNG?"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir / "cache");
        ASSERT_EQ(LoadCentre(1.0f), 0x00FF00u);
        c.damage(Entry(40, 20));
        EXPECT_EQ(ArtCache::Load(SVG, 40, 20), nullptr);
        EXPECT_EQ(LoadCentre(1.0f), 0x00FF00u) << "drawn from the SVG again";
        EXPECT_EQ(fs::file_size(Entry(40, 20)), 12u + 40u * 20u * 4u) << "and the entry written anew";
    }
}

TEST_F(ArtCacheTest, WithoutAFolderOrWithOneThatCannotBeMadeNothingIsCachedAndArtStillLoads) {
    ArtCache::SetFolder("");
    EXPECT_EQ(LoadCentre(1.0f), 0x00FF00u);
    EXPECT_FALSE(fs::exists(dir / "cache"));
    std::ofstream(dir / "file") << "a file where the folder would be";
    ArtCache::SetFolder((dir / "file" / "cache").string());
    EXPECT_EQ(LoadCentre(1.0f), 0x00FF00u);
}
