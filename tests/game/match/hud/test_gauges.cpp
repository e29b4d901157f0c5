// The ship's panel on the HUD (gauge, power pips, super-power timer, HP booster badge)
// and the floating bar over a damaged combatant.
#include <vector>

#include "HudTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/app/GameTypes.h"
#include "game/match/HPBar.h"
#include "game/match/hud/UIHPBar.h"

namespace {

using hud_test::HudFixture;

class PanelTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        ASSERT_NE(MakeHud(), nullptr);
        bar = hud->UIHPBar.get();
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->ImagePower.size(), 6u);
    }
    bool Shown(int pip) const { return bar->ImagePower[static_cast<size_t>(pip)]->gameObject()->activeSelf(); }
    float Alpha(int pip) const { return bar->ImagePower[static_cast<size_t>(pip)]->color.a; }
    int ShownCount() const {
        int n = 0;
        for (int i = 0; i < 6; ++i) n += Shown(i) ? 1 : 0;
        return n;
    }
    /// The pips (by index) whose alpha drops below 1 at some frame of the next 0.3 s.
    std::vector<int> Blinking() {
        std::vector<bool> dimmed(6, false);
        for (int f = 0; f < 18; ++f) {
            Frame();
            for (int i = 0; i < 6; ++i)
                if (Shown(i) && Alpha(i) < 0.99f) dimmed[static_cast<size_t>(i)] = true;
        }
        std::vector<int> out;
        for (int i = 0; i < 6; ++i)
            if (dimmed[static_cast<size_t>(i)]) out.push_back(i);
        return out;
    }
    game::UIHPBar* bar = nullptr;
};

TEST_F(PanelTest, PowerPipsShowTheCountAndBlinkOnlyANewlyShownOne) {
    struct Step {
        const char* what;
        int num;
        int shown;
        std::vector<int> blinking;
    };
    const std::vector<Step> steps = {
        {"from none to three: only the third blinks", 3, 3, {2}},
        {"one more: only the new one", 4, 4, {3}},
        {"the same again: nothing blinks", 4, 4, {}},
        {"lower: hidden without a blink", 2, 2, {}},
        {"up by two: the new last one", 4, 4, {3}},
        {"more than there are pips: all six", 9, 6, {5}},
        {"none", 0, 0, {}},
        {"below none: still none", -2, 0, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        bar->SetBoostNum(s.num);
        EXPECT_EQ(ShownCount(), s.shown);
        for (int i = 0; i < s.shown; ++i) EXPECT_TRUE(Shown(i)) << "pip " << i;
        EXPECT_EQ(Blinking(), s.blinking);
        RealSeconds(0.7f);
        for (int i = 0; i < s.shown; ++i) EXPECT_FLOAT_EQ(Alpha(i), 1.0f) << "pip " << i << " ends opaque";
    }
}

TEST_F(PanelTest, APipWonWhileFrozenStillBlinksAndEndsOpaque) {
    engine::Time::timeScale = 0.0f;
    bar->SetBoostNum(3);
    EXPECT_EQ(Blinking(), std::vector<int>{2});
    RealSeconds(0.7f);
    EXPECT_FLOAT_EQ(Alpha(2), 1.0f);
}

TEST_F(PanelTest, TheGaugeFollowsHitsOnRealTimeWithinItsRange) {
    struct Case {
        float percent;
        float fill;
    };
    engine::Image* gauge = bar->ImageHp.get();
    ASSERT_NE(gauge, nullptr);
    engine::Time::timeScale = 0.0f;  // a hit taken while frozen still shows
    for (const Case& c : {Case{40, 0.4f}, Case{100, 1.0f}, Case{-25, 0.0f}, Case{250, 1.0f}, Case{73, 0.73f}}) {
        SCOPED_TRACE(c.percent);
        bar->SetHPPercent(c.percent);
        RealSeconds(0.25f);
        EXPECT_NEAR(gauge->fillAmount, c.fill, 1e-4f);
    }
}

TEST_F(PanelTest, TheSuperPowerTimerRunsDownOnGameTime) {
    engine::Image* timer = bar->ImageAura.get();
    ASSERT_NE(timer, nullptr);
    bar->SetAura(2.0f);
    EXPECT_FLOAT_EQ(timer->fillAmount, 1.0f);
    RealSeconds(1.0f);
    EXPECT_NEAR(timer->fillAmount, 0.5f, 0.02f);
    engine::Time::timeScale = 0.0f;
    RealSeconds(1.0f);
    EXPECT_NEAR(timer->fillAmount, 0.5f, 0.02f) << "frozen with the game";
    engine::Time::timeScale = 1.0f;
    bar->SetAura(1.0f);  // a new super mode starts full again
    EXPECT_FLOAT_EQ(timer->fillAmount, 1.0f);
    RealSeconds(1.05f);
    EXPECT_FLOAT_EQ(timer->fillAmount, 0.0f);
}

TEST_F(HudFixture, TheHPBoosterBadgeShowsExactlyWhenTheBoosterWasTaken) {
    for (bool taken : {false, true}) {
        SCOPED_TRACE(taken);
        data().ListBoosters[static_cast<size_t>(game::BoosterType::HP)] = taken;
        game::UIPlay* made = MakeHud();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->UIHPBar->TextX2HP->activeSelf(), taken);
        engine::Destroy(made->gameObject());
        Frame();
    }
}

// -- The floating bar ------------------------------------------------------------------------

class FloatingBar : public hud_test::GameFixture {
protected:
    void SetUp() override {
        engine::GameObject* go = engine::GameObject::Create("HpBar");
        engine::GameObject* fill = engine::GameObject::Create("Fill", go->transform());
        fill->transform()->SetLocalScale({0.8f, 0.5f, 1.0f});
        fill->AddComponent<engine::SpriteRenderer>();
        bar = go->AddComponent<game::HPBar>();
        go->SetActive(false);
    }
    bool Shown() const { return bar->gameObject()->activeSelf(); }
    engine::Vector3 Scale() const { return bar->SpriteView->transform()->localScale(); }
    game::HPBar* bar = nullptr;
};

TEST_F(FloatingBar, WidthIsTheShareOfTheFullWidthAndHeightIsKept) {
    struct Case {
        float percent;
        float width;
    };
    EXPECT_FLOAT_EQ(bar->_maxW, 0.8f) << "the picture's width when the bar was made";
    for (const Case& c : {Case{50, 0.4f}, Case{100, 0.8f}, Case{0, 0.0f}, Case{-30, 0.0f}, Case{180, 0.8f}}) {
        SCOPED_TRACE(c.percent);
        bar->SetPercent(c.percent);
        EXPECT_TRUE(Shown());
        EXPECT_NEAR(Scale().x, c.width, 1e-5f);
        EXPECT_FLOAT_EQ(Scale().y, 0.5f);
    }
}

TEST_F(FloatingBar, HidesTwoSecondsOfGameTimeAfterTheEarliestRunningUpdate) {
    bar->SetPercent(90);
    RealSeconds(1.0f);
    bar->SetPercent(80);  // its own timer: the first still decides
    RealSeconds(0.95f);
    EXPECT_TRUE(Shown());
    RealSeconds(0.1f);
    EXPECT_FALSE(Shown()) << "2 s after the first update";

    bar->SetPercent(70);  // hiding stopped the second timer: a new update counts afresh
    RealSeconds(1.5f);
    EXPECT_TRUE(Shown());
    RealSeconds(0.55f);
    EXPECT_FALSE(Shown());

    engine::Time::timeScale = 0.5f;
    bar->SetPercent(60);
    RealSeconds(3.9f);
    EXPECT_TRUE(Shown()) << "game time: 2 s at half speed take 4 s";
    RealSeconds(0.2f);
    EXPECT_FALSE(Shown());
}

}  // namespace
