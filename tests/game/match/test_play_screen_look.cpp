// The Play screen as a player sees it, drawn by the software renderer and written to
// PNG (play_nebula.png, play_deepfield.png and play_tall.png in QUORVEX_SHOTS_DIR, else
// the test temporary folder): the screen template with the player's rig, each of the two
// backgrounds under it, and a tall screen with its black bars. Each picture is checked
// where it matters.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetCheck.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/DirectMoving.h"
#include "game/match/ParallaxBackground.h"
#include "game/match/PlayController.h"
#include "game/match/RepeatingBackground.h"
#include "support/GameEngineFixture.h"
#include "support/ScreenProbe.h"

namespace {

using test_support::Near;
using test_support::Rgb;

class PlayScreenLook : public test_support::GameEngineFixture, protected test_support::ScreenProbe {
protected:
    PlayScreenLook() { record().IsFirstTimeOpen = false; }

    /// The Play screen with the rig and background `look`, drawn into a `width` × `height` output.
    game::ParallaxBackground* Show(const std::string& look, int width = 720, int height = 1280) {
        engine().render().SetBackend(Backend(width, height));
        // The application root: its template registry names the ships the rig is built from.
        EXPECT_NE(engine::InstantiateTemplate("templates/app/game_controller"), nullptr);
        auto* play = engine::InstantiateTemplate<game::PlayController>("templates/screens/play");
        EXPECT_NE(play, nullptr);
        if (!play) return nullptr;
        play->InitData();
        auto* background = engine::InstantiateTemplate<game::ParallaxBackground>("templates/backgrounds/" + look,
                                                                                 play->Background.get());
        EXPECT_NE(background, nullptr);
        Frames(90);
        return background;
    }
    static bool Hull(Rgb c) { return c.r > 200 && c.g > 215 && c.b > 225; }
};

TEST_F(PlayScreenLook, NebulaWithItsGasGiantBehindTheShip) {
    game::ParallaxBackground* background = Show("nebula");
    ASSERT_NE(background, nullptr);
    Shoot("play_nebula.png");
    EXPECT_EQ(background->BorderColor, engine::Color::FromHex(0x0b0820));
    EXPECT_GT(Count(0, 0, 720, 900, [](Rgb c) { return Near(c, {0x7a, 0x4a, 0xb8}, 24); }), 8000) << "the planet";
    EXPECT_LT(Count(0, 0, 720, 1280,
                    [](Rgb c) {
                        return Near(c, {0x05, 0x07, 0x0f}, 2);
                    }),
              2000)
        << "the scrolling tiles cover the field: the camera's own colour shows nowhere";
    EXPECT_GT(Count(200, 900, 320, 300, Hull), 800) << "the player's ship over the background";
}

TEST_F(PlayScreenLook, DeepFieldWithItsIceWorld) {
    game::ParallaxBackground* background = Show("deepfield");
    ASSERT_NE(background, nullptr);
    Shoot("play_deepfield.png");
    EXPECT_EQ(background->BorderColor, engine::Color::FromHex(0x04060f));
    EXPECT_GT(Count(0, 0, 720, 900, [](Rgb c) { return Near(c, {0x2a, 0x6a, 0x9a}, 24); }), 20000) << "the planet";
    EXPECT_LT(Count(0, 0, 720, 1280,
                    [](Rgb c) {
                        return Near(c, {0x05, 0x07, 0x0f}, 0);
                    }),
              2000)
        << "the scrolling tiles cover the field";
    EXPECT_GT(Count(200, 900, 320, 300, Hull), 800) << "the player's ship";
}

TEST_F(PlayScreenLook, ATallScreenGetsBlackBarsAboveAndBelow) {
    ASSERT_NE(Show("nebula", 720, 1560), nullptr);
    Shoot("play_tall.png");
    const auto black = [](Rgb c) { return c.r == 0 && c.g == 0 && c.b == 0; };
    EXPECT_EQ(Count(0, 0, 720, 139, black), 720 * 139) << "the top bar";
    EXPECT_EQ(Count(0, 1421, 720, 139, black), 720 * 139) << "the bottom bar";
    EXPECT_LT(Count(0, 150, 720, 1260, black), 720 * 1260 / 10) << "the field between them";
}

TEST_F(PlayScreenLook, TheScreenAndBackgroundTemplatesLoadCleanly) {
    engine::Resources& resources = *engine::Resources::Current();
    for (const auto& p : engine::CheckTemplates(resources, "templates/backgrounds")) ADD_FAILURE() << p.Message();
    for (const auto& p : resources.CheckTemplate("templates/screens/play")) ADD_FAILURE() << p.Message();
}

TEST_F(PlayScreenLook, EveryScrollingTileIsAsTallAsItsJump) {
    // A tile whose picture is shorter than its jump leaves a gap once per cycle.
    for (const char* look : {"templates/backgrounds/nebula", "templates/backgrounds/deepfield"}) {
        SCOPED_TRACE(look);
        const engine::GameObject* root = engine::Resources::Current()->LoadTemplate(look);
        ASSERT_NE(root, nullptr);
        const auto* parallax = root->GetComponent<game::ParallaxBackground>();
        ASSERT_NE(parallax, nullptr);
        EXPECT_TRUE(parallax->Land && parallax->Cloud1 && parallax->Cloud2) << "three parallax layers";
        int tiles = 0;
        for (const auto* repeat : root->GetComponentsInChildren<game::RepeatingBackground>(true)) {
            const auto* moving = repeat->GetComponent<game::DirectMoving>();
            ASSERT_NE(moving, nullptr) << repeat->gameObject()->name;
            EXPECT_LT(moving->speed, 0) << "the tiles scroll down";
            const auto* view = repeat->GetComponent<engine::SpriteRenderer>();
            ASSERT_TRUE(view && view->sprite);
            if (repeat->gameObject()->transform()->parent()->childCount() < 2) continue;  // a lone drifting picture
            EXPECT_NEAR(view->sprite->size().y * repeat->transform()->lossyScale().y, repeat->verticalSize, 1e-3f);
            ++tiles;
        }
        EXPECT_EQ(tiles, 6) << "three tiled layers of two tiles each";
    }
}

}  // namespace
