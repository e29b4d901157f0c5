// The fly-to-counter effects: how many icons, which icon, where they end (the Main
// screen's counters once registered, the world origin otherwise), the sound, the
// item icon's full spin, and that every icon removes itself.
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <set>

#include "DialogTestSupport.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/GameController.h"

using dialog_test::DialogFixture;
using engine::Vector3;

namespace {

class FlyTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        game::GameController::AudioController =
            engine::GameObject::Create("Audio")->AddComponent<game::AudioController>();
        // Positions are read in the render phase: after the tweens of the frame, before
        // the icons that finished are deleted, so the last one seen is where they ended.
        engine.AddRenderHook([this] {
            for (auto& [ref, last] : icons)
                if (ref) last = ref->transform()->position();
        });
    }
    /// Starts tracking every object placed under the dialog layer since the last call.
    size_t TrackNew() {
        size_t added = 0;
        for (engine::Transform* child : dialogs->ParentDialog->children()) {
            engine::Ref<engine::GameObject> ref(child->gameObject());
            if (seen.insert(ref).second) {
                icons[ref] = child->position();
                ++added;
            }
        }
        return added;
    }
    int Alive() const {
        int n = 0;
        for (const auto& [ref, last] : icons) n += ref ? 1 : 0;
        return n;
    }
    static bool Near(Vector3 a, Vector3 b, float tol = 0.5f) {
        return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
    }
    struct ById {
        bool operator()(const engine::Ref<engine::GameObject>& a, const engine::Ref<engine::GameObject>& b) const {
            return a.id().index != b.id().index ? a.id().index < b.id().index : a.id().generation < b.id().generation;
        }
    };
    std::set<engine::Ref<engine::GameObject>, ById> seen;
    /// The icons tracked now, with the last position seen.
    std::map<engine::Ref<engine::GameObject>, Vector3, ById> icons;
};

struct CurrencyCase {
    const char* name;
    std::function<void(game::DialogManager&, Vector3)> start;
    std::function<const engine::Sprite*(game::DialogManager&)> sprite;
    int counter;  // 0 coin, 1 gem, 2 energy
};
void PrintTo(const CurrencyCase& c, std::ostream* os) { *os << c.name; }

const CurrencyCase CURRENCIES[] = {
    {"Coin", [](game::DialogManager& m, Vector3 p) { m.StartCoinEffect(p); },
     [](game::DialogManager& m) { return m.CoinSprite; }, 0},
    {"Gem", [](game::DialogManager& m, Vector3 p) { m.StartGemEffect(p); },
     [](game::DialogManager& m) { return m.GemSprite; }, 1},
    {"Energy", [](game::DialogManager& m, Vector3 p) { m.StartEnergyEffect(p); },
     [](game::DialogManager& m) { return m.EnergySprite; }, 2},
};

class CurrencyTest : public FlyTest, public ::testing::WithParamInterface<CurrencyCase> {};

}  // namespace

TEST_P(CurrencyTest, IconsBurstOutThenLandOnTheirCounterAndGo) {
    engine::Transform* counters[3];
    // Indexed like CurrencyCase::counter. The closest two are 200 apart against a tolerance of
    // 0.5, so landing on the wrong counter cannot pass.
    const Vector3 places[3] = {{620, 1230, 0}, {420, 1230, 0}, {140, 1230, 0}};
    for (int i = 0; i < 3; ++i) {
        auto* rt =
            engine::GameObject::Create("Counter", dialogs->ParentDialog.get())->AddComponent<engine::RectTransform>();
        rt->SetPosition(places[i]);
        counters[i] = rt;
    }
    dialogs->SetCounters(counters[0], counters[1], counters[2]);
    TrackNew();  // the counters are not icons
    // Only the map is emptied; seen still holds the counters, so the next TrackNew returns icons
    // alone.
    icons.clear();

    const Vector3 from{360, 500, 0};
    GetParam().start(*dialogs, from);
    // Called before any frame runs, so the positions stored are the starting ones compared with
    // from below.
    const size_t n = TrackNew();
    EXPECT_GE(n, 10u);
    EXPECT_LT(n, 20u);
    EXPECT_EQ(audio.CountPlays(game::AUDIO::COIN_CLAIM), 1) << "one sound for the whole burst";
    const engine::Sprite* sprite = GetParam().sprite(*dialogs);
    ASSERT_NE(sprite, nullptr);
    for (const auto& [ref, start] : icons) {
        auto* image = ref->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->sprite, sprite);
        // A flying icon must not catch taps meant for the interface beneath it.
        EXPECT_FALSE(image->raycastTarget);
        EXPECT_TRUE(Near(start, from));
    }

    Seconds(1.6f);  // the slowest icon takes 1.5 s
    EXPECT_EQ(Alive(), 0);
    // These are the positions the render hook saw last. For Gem, counter is 1, so every icon must
    // have ended at (420, 1230).
    for (const auto& [ref, last] : icons)
        EXPECT_TRUE(Near(last, places[GetParam().counter])) << last.x << ", " << last.y;
}

INSTANTIATE_TEST_SUITE_P(Currencies, CurrencyTest, ::testing::ValuesIn(CURRENCIES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlyTest, WithoutAMainScreenTheIconsFlyToTheWorldOrigin) {
    // Never registered, and registered but gone with its screen: both mean the origin.
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            auto* counter = engine::GameObject::Create("Counter", dialogs->ParentDialog.get());
            counter->AddComponent<engine::RectTransform>()->SetPosition({600, 1200, 0});
            dialogs->SetCounters(counter->transform(), nullptr, nullptr);
            // The manager still has the counter registered when it is destroyed, so it must notice
            // the loss before aiming icons at it.
            engine::Destroy(counter);
            Frame();
        }
        TrackNew();
        icons.clear();
        dialogs->StartCoinEffect({360, 300, 0});
        ASSERT_GE(TrackNew(), 10u);
        Seconds(1.6f);
        EXPECT_EQ(Alive(), 0);
        for (const auto& [ref, last] : icons) EXPECT_TRUE(Near(last, {0, 0, 0})) << last.x << ", " << last.y;
    }
}

TEST_F(FlyTest, TheIconCountIsDrawnFromTenToNineteen) {
    std::map<size_t, int> counts;
    for (int i = 0; i < 60; ++i) {
        // No frame separates the bursts, so earlier icons are still in the layer; seen keeps them
        // out of each new count.
        dialogs->StartGemEffect({360, 640, 0});
        counts[TrackNew()]++;
    }
    // The map is sorted by burst size, so its first and last keys are the smallest and largest
    // drawn.
    EXPECT_GE(counts.begin()->first, 10u);
    EXPECT_LE(counts.rbegin()->first, 19u);
    EXPECT_GE(counts.size(), 5u) << "the count varies";
}

TEST_F(FlyTest, IconsStandStillWhileTheGameIsFrozen) {
    // The flights follow scaled time, unlike a popup's opening. TearDown puts the scale back to 1
    // for the next test.
    engine::Time::timeScale = 0.0f;
    dialogs->StartCoinEffect({360, 640, 0});
    TrackNew();
    Seconds(1.0f);
    for (const auto& [ref, last] : icons) {
        ASSERT_TRUE(ref);
        EXPECT_TRUE(Near(last, {360, 640, 0}));
    }
}

TEST_F(FlyTest, AnItemIconSpinsOneFullTurnOnItsWayAndShrinksAway) {
    const engine::Sprite* sprite = dialogs->CoinSprite;
    dialogs->StartItemEffect(sprite, {200, 400, 0}, {500, 1100, 0});
    ASSERT_EQ(TrackNew(), 1u);
    // A Ref rather than a raw pointer: it turns false once the icon is destroyed, which ends the
    // loop. The limit of 200 frames ends it if the icon never goes.
    engine::Ref<engine::GameObject> icon = icons.begin()->first;
    float turned = 0.0f, previous = 0.0f, smallest = 1.0f;
    int frames = 0;
    while (icon && frames < 200) {
        Frame();
        ++frames;
        if (!icon) break;
        const float z = icon->transform()->localEulerAngles().z;
        // Angles wrap at a full turn, so each step is brought within ±180 before it is added: from
        // 350 to 10 gives -340, which becomes +20. This holds as long as the icon turns less than
        // half a turn per frame.
        float step = z - previous;
        while (step > 180.0f) step -= 360.0f;
        while (step < -180.0f) step += 360.0f;
        turned += step;
        previous = z;
        smallest = std::min(smallest, icon->transform()->localScale().x);
    }
    // The longest case is 0.3 + 1 + 0.25 = 1.55 s, or 93 frames at 60 a second, leaving two to
    // spare.
    EXPECT_LE(frames, 95) << "wait ≤ 0.3 s, flight ≤ 1 s, shrink 0.25 s";
    EXPECT_NEAR(std::fabs(turned), 360.0f, 12.0f) << "a full turn, not the shortest way";
    EXPECT_LT(smallest, 0.1f);
    // The icon is gone by now; its place comes from the map the render hook filled.
    EXPECT_TRUE(Near(icons.begin()->second, {500, 1100, 0}));
}
