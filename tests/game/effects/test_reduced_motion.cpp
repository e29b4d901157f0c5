// Less motion in the menus (ComfortSettings::ReducedMotion), on the widgets and dialogs as
// the game makes them: pulses turn into fades, wiggles and spins hold still, a popup opens
// at its size and a sliding dialog in its place, and the rewards still arrive — the mission
// star shows its target sooner, the coins reach their counter on one short straight
// flight. The game's one random generator draws the same numbers either way, and an object
// of the match's world keeps its motion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MenuEffectsFixture.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/app/ComfortSettings.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/combat/player/Spin.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogPlayerSaid.h"
#include "game/dialogs/DialogRateUs.h"
#include "game/effects/HighLightButton.h"
#include "game/effects/MenuMotion.h"
#include "game/effects/RandomRotate.h"
#include "game/effects/StarEffect.h"
#include "game/effects/WingEffect.h"
#include "game/effects/YoyoScaleObject.h"

namespace {

class ReducedMotion : public test_support::MenuEffectsFixture {
protected:
    ~ReducedMotion() override { game::ComfortSettings::Current() = {}; }
};

/// How far the menu widgets moved over four seconds, and the generator's next draw after.
struct Motion {
    float turned = 0, swelled = 0, faded = 0;
    float worldTurned = 0;
    int nextDraw = 0;
};

TEST_F(ReducedMotion, PulsesFadeWigglesAndSpinsHoldAndTheSameNumbersAreDrawn) {
    auto run = [this](bool reduced) {
        game::ComfortSettings::Current().ReducedMotion = reduced;
        engine::Random::InitState(21);
        engine::RectTransform* sway = Ui("Sway");
        auto* random = sway->gameObject()->AddComponent<game::RandomRotate>();
        random->From = -8.0f;
        random->To = 12.0f;
        random->Speed = 0.2f;
        engine::RectTransform* pulse = Ui("Pulse");
        engine::Image* pulseImage = pulse->gameObject()->AddComponent<engine::Image>();
        auto* yoyo = pulse->gameObject()->AddComponent<game::YoyoScaleObject>();
        yoyo->ScaleTo = 1.2f;
        yoyo->TimeScale = 0.5f;
        engine::RectTransform* button = Ui("Button");
        engine::RectTransform* icon = Ui("Icon", button);
        auto* highlight = button->gameObject()->AddComponent<game::HighLightButton>();
        highlight->ImageIcon = icon->gameObject()->AddComponent<engine::Image>();
        engine::RectTransform* wings = Ui("Wings");
        engine::RectTransform* wing = Ui("WingL1", wings);
        wings->gameObject()->AddComponent<game::WingEffect>()->WingL1 = wing;
        engine::RectTransform* spinner = Ui("Spinner");
        spinner->gameObject()->AddComponent<game::Spin>()->Speed = 90.0f;
        engine::GameObject* aura = engine::GameObject::Create("Aura");  // of the match's world
        aura->AddComponent<game::Spin>()->Speed = 90.0f;

        Motion m;
        auto turn = [](const engine::Transform* t) {
            float z = t->localEulerAngles().z;
            return std::fabs(z > 180.0f ? z - 360.0f : z);
        };
        for (int frame = 0; frame < 240; ++frame) {
            Frame();
            m.turned = std::max({m.turned, turn(sway), turn(wing), turn(spinner)});
            m.swelled = std::max(
                {m.swelled, pulse->localScale().x - 1.0f, button->localScale().x - 1.0f, icon->localScale().x - 1.0f});
            m.faded = std::max({m.faded, 1.0f - pulseImage->color.a, 1.0f - highlight->ImageIcon->color.a});
            m.worldTurned = std::max(m.worldTurned, turn(aura->transform()));
        }
        m.nextDraw = engine::Random::Range(0, 1000000);
        for (engine::GameObject* o : {sway->gameObject(), pulse->gameObject(), button->gameObject(),
                                      wings->gameObject(), spinner->gameObject(), aura})
            engine::Destroy(o);
        Frame();
        return m;
    };
    const Motion usual = run(false), calm = run(true);
    EXPECT_GT(usual.turned, 5.0f);
    EXPECT_GT(usual.swelled, 0.1f);
    EXPECT_FLOAT_EQ(calm.turned, 0.0f) << "wiggles and spins hold still";
    EXPECT_FLOAT_EQ(calm.swelled, 0.0f) << "nothing swells";
    EXPECT_GT(calm.faded, 1.0f - game::MenuMotion::PULSE_ALPHA - 0.05f) << "the pulses fade instead";
    EXPECT_GT(calm.worldTurned, 5.0f) << "the match's own objects keep turning";
    EXPECT_EQ(calm.nextDraw, usual.nextDraw) << "the generator drew the same numbers";
}

TEST_F(ReducedMotion, AMenusLoopingPulseBecomesAFadeThatAKillOfItsObjectStops) {
    // The stage map's waiting box, the ready evolution arrow, a chest that can be opened:
    // their pulses ask MenuMotion::PulseInstead first.
    engine::RectTransform* box = Ui("Box");
    engine::Image* picture = box->gameObject()->AddComponent<engine::Image>();
    engine::GameObject* world = engine::GameObject::Create("Wreck");
    EXPECT_FALSE(game::MenuMotion::PulseInstead(*box, 0.3f)) << "motion as usual";
    game::ComfortSettings::Current().ReducedMotion = true;
    EXPECT_FALSE(game::MenuMotion::PulseInstead(*world->transform(), 0.3f)) << "not for the match's world";
    ASSERT_TRUE(game::MenuMotion::PulseInstead(*box, 0.3f));
    float lowest = 1.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        lowest = std::min(lowest, picture->color.a);
    }
    EXPECT_NEAR(lowest, game::MenuMotion::PULSE_ALPHA, 0.05f);
    EXPECT_FLOAT_EQ(box->localScale().x, 1.0f);
    engine::Tweens::Kill(box);
    const float stopped = picture->color.a;
    Frames(10);
    EXPECT_FLOAT_EQ(picture->color.a, stopped) << "a kill of the box's tweens stops the fade";
}

TEST_F(ReducedMotion, TheMissionStarFadesInWhereItLandsAndShowsItsTargetSooner) {
    Services();
    game::ComfortSettings::Current().ReducedMotion = true;
    engine::RectTransform* target = Ui("Star");
    target->SetAnchoredPosition({120, 300});
    Frame();
    const engine::Vector3 landing = target->position();
    engine::GameObject* effect = registry->StartStarEffect(target, 0.4f);
    ASSERT_NE(effect, nullptr);
    const engine::Ref<engine::GameObject> star(effect);
    float furthest = 0, turned = 0;
    int framesHidden = 0;
    while (star.IsAlive() && framesHidden < 300) {
        Frame();
        if (!star.IsAlive()) break;
        if (!target->gameObject()->activeSelf()) ++framesHidden;
        if (effect->GetComponent<engine::Image>()->color.a > 0.0f) {
            furthest = std::max(furthest, (effect->transform()->position() - landing).magnitude());
            turned = std::max(turned, std::fabs(effect->transform()->localEulerAngles().z));
        }
    }
    EXPECT_FALSE(star.IsAlive());
    EXPECT_TRUE(target->gameObject()->activeSelf()) << "the reward arrives";
    const float hidden = framesHidden / 60.0f;
    EXPECT_NEAR(hidden, 0.4f + game::MenuMotion::SHORT_FLIGHT, 0.05f);
    EXPECT_LT(hidden, 0.4f + game::StarEffect::POP_TIME + game::StarEffect::SPIN_TIME);
    EXPECT_LT(furthest, 0.5f) << "seen only where it lands";
    EXPECT_FLOAT_EQ(turned, 0.0f) << "no spin";
}

TEST_F(ReducedMotion, CoinsTakeOneShortStraightFlightToTheirCounter) {
    Services();
    engine::RectTransform* counter = Ui("Counter");
    counter->SetAnchoredPosition({250, 560});
    Frame();
    dialogs->SetCounters(counter, counter, counter);
    const engine::Vector3 end = counter->position();
    struct Row {
        bool reduced;
        float gone;  // seconds within which every coin has landed
    };
    for (const Row& row : {Row{false, 1.5f * (0.25f + 0.75f)}, Row{true, 1.5f * game::MenuMotion::SHORT_FLIGHT}}) {
        SCOPED_TRACE(row.reduced);
        game::ComfortSettings::Current().ReducedMotion = row.reduced;
        engine::Transform* layer = dialogs->ParentDialog.get();
        ASSERT_NE(layer, nullptr);
        const int before = static_cast<int>(layer->childCount());
        dialogs->StartCoinEffect({-100, -200, 0});
        Frame();
        std::vector<engine::Transform*> coins;
        for (int i = before; i < static_cast<int>(layer->childCount()); ++i) coins.push_back(layer->GetChild(i));
        ASSERT_GE(coins.size(), 10u);
        std::vector<engine::Ref<engine::GameObject>> alive;
        std::vector<float> distance;
        for (engine::Transform* c : coins) {
            alive.emplace_back(c->gameObject());
            distance.push_back((c->position() - end).magnitude());
        }
        bool straight = true;
        int frames = 1;
        auto landed = [&] {
            return std::none_of(alive.begin(), alive.end(), [](const auto& r) { return r.IsAlive(); });
        };
        while (!landed() && frames < 200) {
            Frame();
            ++frames;
            for (size_t i = 0; i < alive.size(); ++i) {
                if (!alive[i].IsAlive()) continue;
                const float d = (alive[i]->transform()->position() - end).magnitude();
                if (d > distance[i] + 0.01f) straight = false;  // a burst moves away first
                distance[i] = d;
            }
        }
        EXPECT_TRUE(landed());
        EXPECT_LE(frames / 60.0f, row.gone + 0.05f);
        EXPECT_EQ(straight, row.reduced) << "the usual flight bursts out before it flies";
    }
}

TEST_F(ReducedMotion, APopupOpensAtItsSizeAndASlidingDialogInItsPlace) {
    Services();
    game::ComfortSettings::Current().ReducedMotion = true;
    game::DialogRateUs* rate = dialogs->DialogRateUs();
    ASSERT_NE(rate, nullptr);
    rate->Show();
    Frame();
    ASSERT_NE(rate->Group.get(), nullptr);
    EXPECT_FLOAT_EQ(rate->Group->localScale().x, 1.0f) << "no pop";
    EXPECT_TRUE(rate->Group->gameObject()->activeInHierarchy());
    rate->Hide();

    game::DialogPlayerSaid* said = dialogs->DialogPlayerSaid();
    ASSERT_NE(said, nullptr);
    said->Show("Hello", false, false, true);
    Frame();
    const engine::Vector2 placed = said->Group->anchoredPosition;
    Seconds(1.0f);
    EXPECT_NEAR((said->Group->anchoredPosition - placed).magnitude(), 0.0f, 0.01f) << "in its place at once";
    said->Hide();
    Frame();
    EXPECT_FALSE(said->IsOpen()) << "and gone at once";
}

}  // namespace
