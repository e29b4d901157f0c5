// The match art as the game will use it: every sprite under assets/art rasterises and
// says what it is; every skeleton loads; the ship, sub-ship and drone skeletons carry
// the skins and animations the player's ship code plays, show a hull in every skin and
// are the sizes the play field is balanced for; background tiles fit the view; and the
// contact-sheet tool writes its pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "ArtCatalog.h"
#include "ContactSheet.h"
#include "engine/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

// An engine over the shipped content that records what the loaders complain about.
class ArtContent : public ::testing::Test {
protected:
    void SetUp() override {
        _previous = Log::SetSink([this](LogLevel level, const std::string& m) {
            if (level >= LogLevel::Warning) logged.push_back(m);
        });
        EngineConfig config;
        config.resourceRoots = {QUORVEX_ASSETS_DIR};
        engine = std::make_unique<Engine>(config);
    }
    void TearDown() override {
        engine.reset();
        Log::SetSink(_previous);
    }
    const SkeletonData* Skeleton(const std::string& path) { return engine->resources().Get<SkeletonData>(path); }

    std::unique_ptr<Engine> engine;
    std::vector<std::string> logged;

private:
    Log::Sink _previous;
};

// Width and height, in world units, of everything a posed skeleton shows.
Vector2 PosedSize(engine::Skeleton& skeleton) {
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = std::numeric_limits<float>::lowest(),
          maxY = maxX;
    for (const Slot* slot : skeleton.drawOrder()) {
        const RegionAttachment* a = slot->attachment();
        if (!a || !a->sprite || slot->data().blend == SlotBlend::ADDITIVE) continue;  // glows do not count
        const Vector2 size = a->sprite->size(), pivot = a->sprite->pivot;
        const Affine m = slot->bone().worldMatrix() * a->local;
        for (float fx : {-pivot.x, 1 - pivot.x})
            for (float fy : {-pivot.y, 1 - pivot.y}) {
                Vector3 p = m.MultiplyPoint({fx * size.x, fy * size.y, 0});
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
    }
    return minX > maxX ? Vector2{0, 0} : Vector2{maxX - minX, maxY - minY};
}

}  // namespace

TEST_F(ArtContent, EverySpriteRasterisesAndOpensWithAComment) {
    const std::vector<artsheet::SpriteEntry> sprites = artsheet::ListSprites(QUORVEX_ASSETS_DIR, {"ui"});
    ASSERT_GT(sprites.size(), 200u) << "the art folder is missing";
    std::vector<std::string> bad;
    for (const artsheet::SpriteEntry& s : sprites) {
        const Sprite* sprite = engine->resources().Get<Sprite>(s.path);
        if (!sprite)
            bad.push_back(s.path + ": does not load");
        else if (sprite->size().x <= 0 || sprite->size().y <= 0)
            bad.push_back(s.path + ": is empty");
        if (!s.hasComment) bad.push_back(s.path + ": does not open with a comment saying what it is");
    }
    EXPECT_TRUE(bad.empty()) << Join(bad) << Join(logged);
}

TEST_F(ArtContent, EverySkeletonLoadsWithItsSprites) {
    const std::vector<artsheet::SkeletonEntry> skeletons = artsheet::ListSkeletons(QUORVEX_ASSETS_DIR);
    ASSERT_FALSE(skeletons.empty());
    std::vector<std::string> bad;
    for (const artsheet::SkeletonEntry& s : skeletons)
        if (!Skeleton(s.path)) bad.push_back(s.path + ": does not load");
    EXPECT_TRUE(bad.empty()) << Join(bad) << Join(logged);
}

// What the player's ship code asks of each skeleton: the skins it switches to, the
// animations it plays, the slot that must show a picture in every one of those skins,
// and the size range the play field is balanced for (world units across).
struct SkeletonContract {
    std::string path;
    std::vector<std::string> skins;
    std::vector<std::string> animations;
    std::string mainSlot;
    float minWidth, maxWidth;
};

std::vector<SkeletonContract> Contracts() {
    std::vector<SkeletonContract> c;
    for (int ship = 0; ship < 6; ++ship) {
        const std::string p = "skeletons/ships/ship" + std::to_string(ship);
        c.push_back({p, {"lv1", "lv2", "lv3"}, {"fly", "left", "right"}, "hull", 0.85f, 1.25f});
        c.push_back({p + "_menu", {"lv1", "lv2", "lv3"}, {"idle"}, "hull", 0.85f, 1.25f});
    }
    std::vector<std::string> subSkins;
    for (const char* rank : {"", "_lv2", "_lv3"})
        for (int s = 1; s <= 6; ++s) subSkins.push_back("s" + std::to_string(s) + rank);
    c.push_back({"skeletons/ships/subship", subSkins, {"fly"}, "body", 0.3f, 0.55f});
    c.push_back(
        {"skeletons/drones/drone", {"drone1", "drone2", "drone3", "drone4", "drone5"}, {"fly"}, "body", 0.25f, 0.7f});
    return c;
}

TEST_F(ArtContent, SkeletonsCarryTheSkinsAnimationsAndSizesTheGameUses) {
    std::vector<std::string> bad;
    for (const SkeletonContract& c : Contracts()) {
        const SkeletonData* data = Skeleton(c.path);
        if (!data) {
            bad.push_back(c.path + ": does not load");
            continue;
        }
        for (const std::string& a : c.animations)
            if (!data->FindAnimation(a)) bad.push_back(c.path + ": no animation \"" + a + "\"");
        for (const std::string& skin : c.skins) {
            engine::Skeleton skeleton(*data);
            if (!skeleton.SetSkin(skin)) {
                bad.push_back(c.path + ": no skin \"" + skin + "\"");
                continue;
            }
            skeleton.SetSlotsToSetupPose();
            skeleton.UpdateWorldTransform();
            const Slot* main = skeleton.FindSlot(c.mainSlot);
            if (!main || !main->attachment() || !main->attachment()->sprite)
                bad.push_back(c.path + " skin " + skin + ": slot \"" + c.mainSlot + "\" shows nothing");
            const float width = PosedSize(skeleton).x;
            if (width < c.minWidth || width > c.maxWidth)
                bad.push_back(c.path + " skin " + skin + ": " + std::to_string(width) + " units across, expected " +
                              std::to_string(c.minWidth) + " to " + std::to_string(c.maxWidth));
        }
    }
    EXPECT_TRUE(bad.empty()) << Join(bad) << Join(logged);
}

TEST_F(ArtContent, BankingMovesTheShipAndItsLastPoseHolds) {
    // "left" and "right" are played without looping and held: their end pose must differ
    // from the setup pose, and from each other, or steering shows nothing.
    for (int ship = 0; ship < 6; ++ship) {
        const std::string path = "skeletons/ships/ship" + std::to_string(ship);
        const SkeletonData* data = Skeleton(path);
        ASSERT_NE(data, nullptr) << path;
        float rotation[2] = {0, 0};
        for (int side = 0; side < 2; ++side) {
            engine::Skeleton skeleton(*data);
            AnimationState state(*data);
            ASSERT_NE(state.SetAnimation(0, side == 0 ? "left" : "right", false), nullptr) << path;
            state.Update(1.0f);  // well past the end
            state.Apply(skeleton);
            skeleton.UpdateWorldTransform();
            rotation[side] = skeleton.FindBone("hull")->worldRotation();
        }
        EXPECT_GT(rotation[0], 1.0f) << path << ": banking left turns the nose left (counter-clockwise)";
        EXPECT_LT(rotation[1], -1.0f) << path << ": banking right turns it right";
    }
}

TEST_F(ArtContent, BackgroundTilesFitTheView) {
    std::vector<std::string> bad;
    int tiles = 0;
    for (const artsheet::SpriteEntry& s : artsheet::ListSprites(QUORVEX_ASSETS_DIR)) {
        if (s.group != "backgrounds") continue;
        const bool tile = s.name.ends_with("_far") || s.name.ends_with("_band") || s.name.ends_with("_dust");
        if (!tile) continue;
        ++tiles;
        const Sprite* sprite = engine->resources().Get<Sprite>(s.path);
        if (!sprite || sprite->nativeSize().x != 720 || sprite->nativeSize().y != 1280)
            bad.push_back(s.path + ": a scrolling tile must be 720 x 1280 reference pixels");
    }
    EXPECT_GE(tiles, 6) << "two looks of three tiles each";
    EXPECT_TRUE(bad.empty()) << Join(bad);
}

TEST(ContactSheets, WritesPagesForTheChosenGroupsAndReportsBrokenArt) {
    const fs::path root = fs::path(::testing::TempDir()) / "art_sheet_test";
    fs::remove_all(root);
    // A content root of its own: one good sprite, one without a comment, one broken.
    fs::create_directories(root / "assets/art/sample");
    fs::copy(fs::path(QUORVEX_ASSETS_DIR) / "Fonts", root / "assets/Fonts", fs::copy_options::recursive);
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(root / "assets/art/sample" / name) << text;
    };
    write(
        "good.svg",
        "<!-- A good sample: a cyan square. -->\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">"
        "<rect x=\"4\" y=\"4\" width=\"32\" height=\"32\" fill=\"#35d8ff\"/></svg>\n");
    write("silent.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\"><circle cx=\"10\" cy=\"10\" r=\"8\" "
          "fill=\"#fff\"/></svg>\n");
    write(
        "broken.svg",
        "<!-- Broken on purpose: no size on the root element. -->\n<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>\n");

    artsheet::SheetOptions options;
    options.assetsDir = (root / "assets").string();
    options.outDir = (root / "out").string();
    options.pageHeight = 640;
    artsheet::SheetReport report = artsheet::RenderContactSheets(options);
    // The group's page and the match mock (which leaves out what this root lacks).
    ASSERT_EQ(report.pages.size(), 2u) << Join(report.pages);
    EXPECT_EQ(fs::path(report.pages[1]).filename(), "mock_match.png");

    options.only = {"sample"};
    report = artsheet::RenderContactSheets(options);
    ASSERT_EQ(report.pages.size(), 1u) << Join(report.pages);
    EXPECT_TRUE(fs::exists(report.pages[0]));
    EXPECT_GT(fs::file_size(report.pages[0]), 1000u);
    EXPECT_EQ(report.spriteCount, 2);
    auto mentions = [&](const std::string& what) {
        return std::any_of(report.problems.begin(), report.problems.end(),
                           [&](const std::string& p) { return p.find(what) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("broken.svg")) << Join(report.problems);
    EXPECT_TRUE(mentions("silent.svg: the svg does not open with a comment")) << Join(report.problems);
    EXPECT_FALSE(mentions("good.svg")) << Join(report.problems);
}
