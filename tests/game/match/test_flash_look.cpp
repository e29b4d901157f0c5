// The flash setting on real frames: the large flashes (an enemy's and a boss's explosion),
// the ship's hit flash and the screen clearer's wave, each drawn by the software renderer
// over a black field soon after it starts, at each level. The light an effect adds is the
// sum of its pixels' channels (as drawn: blending over black scales them by the opacity);
// reduced keeps about EFFECT_FACTORS[REDUCED] of it where the effect is all flash and off
// takes it away; an explosion keeps its smoke, sparks and debris and a dim glow, and the
// clearer's wave — which shows the reach of the player's own weapon — stays faintly there.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/app/ComfortLooks.h"
#include "game/app/ComfortSettings.h"
#include "support/GameEngineFixture.h"
#include "support/PlayingMatch.h"
#include "support/ScreenProbe.h"

namespace {

using game::EffectLevel;

class FlashLook : public test_support::GameEngineFixture, protected test_support::ScreenProbe {
protected:
    void SetUp() override {
        engine().render().SetBackend(Backend());
        test_support::MakeMainCamera();
    }
    void TearDown() override {
        game::ComfortSettings::Current() = {};
        game::ComfortLooks::ApplyCurrent();
    }

    /// The light `effect` adds to the field `frames` frames after it starts, at `level`.
    double Light(const std::string& effect, EffectLevel level, int frames, const char* shot) {
        game::ComfortSettings::Current().Flash = level;
        game::ComfortLooks::ApplyCurrent();
        engine::Random::InitState(3);  // the same particles at every level
        engine::GameObject* o = engine::InstantiateTemplate("templates/" + effect);
        EXPECT_NE(o, nullptr) << effect;
        if (!o) return 0.0;
        Frames(frames);
        if (shot) Shoot(shot);
        double light = 0.0;
        for (int y = 340; y < 940; y += 2)
            for (int x = 60; x < 660; x += 2) {
                light += At(x, y).sum();
            }
        engine::Destroy(o);
        Frames(90);  // gone before the next
        return light;
    }
};

TEST_F(FlashLook, EachLevelKeepsItsShareOfEveryLargeFlash) {
    struct Row {
        const char* effect;
        int frames;
        bool allFlash;  // the effect is nothing but its flash
        double offShare;
    };
    for (const Row& r :
         {Row{"enemies/effects/explosion_medium", 6, false, 0.0}, Row{"bosses/effects/boss_death", 6, false, 0.0},
          Row{"ships/effects/impact", 4, true, 0.0}, Row{"ships/effects/clear_enemy", 4, true, 0.25}}) {
        SCOPED_TRACE(r.effect);
        const std::string name = std::string(r.effect).substr(std::string(r.effect).rfind('/') + 1);
        const double on = Light(r.effect, EffectLevel::ON, r.frames, ("flash_on_" + name + ".png").c_str());
        const double reduced = Light(r.effect, EffectLevel::REDUCED, r.frames, nullptr);
        const double off = Light(r.effect, EffectLevel::OFF, r.frames, ("flash_off_" + name + ".png").c_str());
        std::printf("flash light %-36s on %.0f reduced %.0f off %.0f\n", r.effect, on, reduced, off);
        ASSERT_GT(on, 2000.0) << "drawn at all";
        const double share = game::ComfortSettings::EFFECT_FACTORS[static_cast<int>(EffectLevel::REDUCED)];
        if (r.allFlash) {
            EXPECT_NEAR(reduced / on, share, 0.08);
            EXPECT_NEAR(off / on, r.offShare, 0.08);
        } else {
            // Its white-hot glow overlaps itself into white, so dimming each piece dims the
            // whole by less than the share.
            EXPECT_LT(reduced, on * 0.85) << "the glow dims";
            EXPECT_LT(off, reduced * 0.8) << "and dims further";
            EXPECT_GT(off, on * 0.2) << "the blast itself stays";
        }
    }
}

}  // namespace
