// The endless wave driver on a playing match: the level starts at the best main-ship
// level and rises by five with every tenth small wave; a change swaps to another
// background behind the cloud (fading its land in, drawn over the old one until that is
// gone) and holds new enemies back while bomb salvos go on; salvos are announced by
// three warnings and fly at the current level; and the waves never stop coming.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/enemies/EnemyTestSupport.h"
#include "game/combat/projectiles/RocketBullet.h"
#include "game/match/ParallaxBackground.h"
#include "game/match/waves/EndlessController.h"
#include "game/menus/StartGameEndless.h"
#include "game/rules/MatchData.h"

namespace {

using game::EndlessController;
using Status = game::PlayController::Game_Status;

class Endless : public enemy_test::EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        holder = engine::GameObject::Create("Background");
        play->Background = holder->transform();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* marker = engine::GameObject::Create("Warning");
            marker->transform()->SetPosition({0, 5.7f, 0});
            marker->SetActive(false);
            play->Warnings.push_back(marker);
        }
        // Enough hull that the test's own waves never end the match.
        ship->CurrentHearth = ship->MaxHearth = 1e9f;
    }
    engine::Ref<engine::GameObject> T(const std::string& name) { return Template("templates/enemytest/" + name); }

    /// The driver with one-entry pools of the fixtures; it starts at the next frame.
    EndlessController* Driver() {
        driver = engine::GameObject::Create("Endless")->AddComponent<EndlessController>();
        driver->Cloud = T("cloud");
        driver->BackgroundTemplate = {T("land_a"), T("land_b")};
        driver->BombRocketTemplate = T("rocket");
        driver->EnemySmall = driver->EnemyTower = driver->EnemyFighterMedium = driver->Enemy2Tower =
            driver->EnemyPlanMedium = {T("small")};
        driver->EnemySmallLine = driver->EnemyTowerLine = driver->EnemyFighterMediumLine =
            driver->Enemy2TowerLine = {T("hold")};
        driver->EnemyPlanMediumLine = {T("hold"), T("line2"), T("hold")};
        return driver;
    }

    /// What happened frame by frame, for the checks of a run.
    struct Watch {
        std::vector<float> changeStarts, changeEnds;  // game times IsChangeLevel rose and fell
        std::vector<int> levelsAfterChange;
        std::vector<std::pair<float, int>> spawns;   // time and level of every new enemy
        std::vector<std::pair<float, int>> rockets;  // time and level of every new rocket
        int mostWarnings = 0;
    };
    Watch Run(float seconds, const std::function<void()>& eachFrame = {}) {
        Watch w;
        std::set<std::pair<uint32_t, uint32_t>> seenEnemies, seenRockets;  // slot and generation: slots are reused
        const auto key = [](const engine::Object* o) { return std::make_pair(o->id().index, o->id().generation); };
        bool changing = driver->IsChangeLevel();
        const int frames = static_cast<int>(seconds / engine::Time::fixedDeltaTime);
        for (int i = 0; i < frames; ++i) {
            Frame();
            if (eachFrame) eachFrame();
            const float now = engine::Time::time;
            for (const auto& e : play->ListEnemy)
                if (game::Character* c = e.get(); c && seenEnemies.insert(key(c->gameObject())).second)
                    w.spawns.push_back({now, c->CharacterLevel});
            for (auto* r : engine::FindObjectsOfType<game::RocketBullet>())
                if (seenRockets.insert(key(r->gameObject())).second) w.rockets.push_back({now, r->_level});
            int shown = 0;
            for (const auto& m : play->Warnings) shown += m->activeSelf() ? 1 : 0;
            w.mostWarnings = std::max(w.mostWarnings, shown);
            if (driver->IsChangeLevel() != changing) {
                changing = driver->IsChangeLevel();
                if (changing) {
                    w.changeStarts.push_back(now);
                } else {
                    w.changeEnds.push_back(now);
                    w.levelsAfterChange.push_back(driver->Level());
                }
            }
            // Killed off now and then so the screen does not fill up over a long run.
            if (i % 600 == 599) KillAll();
        }
        return w;
    }
    void KillAll() {
        const std::vector<engine::Ref<game::Character>> enemies = play->ListEnemy;
        for (const auto& e : enemies)
            if (game::Character* c = e.get(); c && !c->IsDestroying()) c->OnHit(c->CurrentHearth + 1.0f, false);
    }
    /// Steps frames until `done` holds (at most `limit` seconds); the game time then.
    float Until(const std::function<bool()>& done, float limit) {
        const int frames = static_cast<int>(limit / engine::Time::fixedDeltaTime);
        for (int i = 0; i < frames && !done(); ++i) Frame();
        return engine::Time::time;
    }
    static engine::GameObject* Cloud() {
        for (auto* r : engine::FindObjectsOfType<engine::SpriteRenderer>())
            if (r->gameObject()->name.rfind("Cloud", 0) == 0) return r->gameObject();
        return nullptr;
    }
    int Backgrounds() const { return holder->transform()->childCount(); }

    engine::GameObject* holder = nullptr;
    EndlessController* driver = nullptr;
};

void SetBestShipLevel(game::DataGame& record, int level) {
    for (size_t i = 0; i < record.PlayerProfile.ShipParts.size(); ++i)
        record.PlayerProfile.ShipParts[i].Level = i == 1 ? level : std::min(level, 2);
}

TEST_F(Endless, TheLevelStartsAtTheBestShipAndRisesByFiveWithEveryTenthSmallWave) {
    SetBestShipLevel(record(), 7);
    Driver();
    Frame();
    EXPECT_EQ(driver->Level(), 7);
    EXPECT_EQ(driver->CountWave(), 0);
    // Small waves come 2 s in, then every 3 to 5 s: the tenth between 29 and 47 s.
    const Watch w = Run(200.0f);
    ASSERT_GE(w.changeStarts.size(), 3u);
    EXPECT_GE(w.changeStarts[0], 29.0f);
    EXPECT_LE(w.changeStarts[0], 47.0f + 0.1f);
    for (size_t i = 0; i < w.levelsAfterChange.size(); ++i) EXPECT_EQ(w.levelsAfterChange[i], 7 + 5 * (int(i) + 1));
    // A change lasts 3 + 2 + 1.2 s; the next begins ten small waves (30 to 50 s) after the last began.
    for (size_t i = 0; i < w.changeEnds.size(); ++i) EXPECT_NEAR(w.changeEnds[i] - w.changeStarts[i], 6.2f, 0.05f);
    for (size_t i = 1; i < w.changeStarts.size(); ++i) {
        EXPECT_GE(w.changeStarts[i] - w.changeStarts[i - 1], 30.0f - 0.1f);
        EXPECT_LE(w.changeStarts[i] - w.changeStarts[i - 1], 50.0f + 0.1f);
    }
    // Every enemy comes at the level of its moment: never below the start, never above the last rise.
    for (const auto& [time, level] : w.spawns) {
        int expected = 7;
        for (size_t i = 0; i < w.changeEnds.size(); ++i)
            if (time >= w.changeEnds[i]) expected = 7 + 5 * (int(i) + 1);
        EXPECT_EQ(level, expected) << "an enemy at " << time << " s";
    }
}

TEST_F(Endless, DuringAChangeNoNewWaveStartsButSalvosGoOn) {
    Driver();
    Frame();
    const Watch w = Run(400.0f);
    ASSERT_GE(w.changeEnds.size(), 5u);
    int rocketsInChanges = 0;
    for (size_t i = 0; i < w.changeEnds.size(); ++i) {
        // A wave under way when the change began may finish (at most 8 enemies 0.28 s apart).
        const float quietFrom = w.changeStarts[i] + 8 * 0.28f + 0.05f;
        for (const auto& s : w.spawns)
            EXPECT_FALSE(s.first > quietFrom && s.first < w.changeEnds[i]) << "an enemy at " << s.first << " s";
        for (const auto& r : w.rockets) rocketsInChanges += r.first > w.changeStarts[i] && r.first < w.changeEnds[i];
    }
    EXPECT_GT(rocketsInChanges, 0);
    // And the waves come back after each change.
    for (float end : w.changeEnds) {
        if (end > 390.0f) continue;
        EXPECT_TRUE(std::any_of(w.spawns.begin(), w.spawns.end(),
                                [end](const auto& s) { return s.first > end && s.first < end + 6.0f; }))
            << "no enemy in the 6 s after the change that ended at " << end << " s";
    }
}

TEST_F(Endless, AChangeFadesAnotherBackgroundInOverTheOldAndThenRemovesTheOld) {
    enemy_test::RecordingHud hud;
    Driver();
    Frame();
    ASSERT_EQ(Backgrounds(), 1);
    EXPECT_EQ(hud.borderColors, 1);
    const int first = driver->IdBackground();
    engine::GameObject* old = driver->Background();
    ASSERT_NE(old, nullptr);
    old->transform()->SetPosition({0, -1.5f, 5});  // where scrolling left it
    const engine::Ref<engine::GameObject> oldRef(old);

    const float start = Until([&] { return driver->IsChangeLevel(); }, 60.0f);
    ASSERT_TRUE(driver->IsChangeLevel());
    // The cloud comes 3 s in, above the view; the new background 2 s after it.
    const float cloudAt = Until([&] { return Cloud() != nullptr; }, 4.0f);
    ASSERT_NE(Cloud(), nullptr);
    EXPECT_NEAR(cloudAt - start, 3.0f, 0.05f);
    EXPECT_NEAR(Cloud()->transform()->position().y, 15.0f, 0.01f);
    EXPECT_EQ(Backgrounds(), 1);
    const float swapAt = Until([&] { return Backgrounds() == 2; }, 3.0f);
    ASSERT_EQ(Backgrounds(), 2);
    EXPECT_NEAR(swapAt - cloudAt, 2.0f, 0.05f);
    EXPECT_NE(driver->IdBackground(), first);
    EXPECT_EQ(driver->Background(), old) << "the old one stays current until the change ends";
    EXPECT_EQ(hud.borderColors, 2);

    engine::GameObject* next = holder->transform()->GetChild(0)->gameObject() == old
                                   ? holder->transform()->GetChild(1)->gameObject()
                                   : holder->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(next->transform()->position(), (engine::Vector3{0, -1.5f, 5}));
    const float authored = driver->IdBackground() == 0 ? 0.8f : 0.6f;
    engine::SpriteRenderer* land = next->transform()->Find("Land")->GetChild(0)->GetComponent<engine::SpriteRenderer>();
    EXPECT_LT(land->color.a, 0.05f);
    auto orders = [](const engine::GameObject* g) {
        std::vector<int> out;
        for (const auto* r : g->GetComponentsInChildren<engine::SpriteRenderer>(true)) out.push_back(r->sortingOrder);
        return out;
    };
    const std::vector<int> oldOrders = orders(old), nextOrders = orders(next);
    EXPECT_GT(*std::min_element(nextOrders.begin(), nextOrders.end()),
              *std::max_element(oldOrders.begin(), oldOrders.end()))
        << "the new background is drawn over the old one while it fades in";

    Until([] { return false; }, 0.75f);
    EXPECT_NEAR(land->color.a, authored, 0.02f);
    EXPECT_TRUE(driver->IsChangeLevel());
    const float endAt = Until([&] { return !driver->IsChangeLevel(); }, 1.0f);
    EXPECT_NEAR(endAt - swapAt, 1.2f, 0.05f);
    Frame();
    EXPECT_FALSE(oldRef) << "the old background is destroyed";
    EXPECT_EQ(Backgrounds(), 1);
    EXPECT_EQ(driver->Background(), next);
    EXPECT_EQ(orders(next), (std::vector<int>{-100, -97})) << "alone again, it keeps its authored orders";
}

TEST_F(Endless, SalvosComeInThreesAfterThreeWarningsAtTheCurrentLevelAndOnlyWhilePlaying) {
    SetBestShipLevel(record(), 3);
    Driver();
    Frame();
    const Watch w = Run(150.0f);
    ASSERT_GE(w.rockets.size(), 6u);
    ASSERT_FALSE(w.changeEnds.empty());
    // Salvos: rockets 0.5 s apart, three to a salvo (the run may end inside the last one).
    std::vector<int> salvos{1};
    for (size_t i = 1; i < w.rockets.size(); ++i) {
        if (w.rockets[i].first - w.rockets[i - 1].first < 0.6f)
            ++salvos.back();
        else
            salvos.push_back(1);
    }
    salvos.pop_back();
    for (int n : salvos) EXPECT_EQ(n, 3);
    EXPECT_EQ(w.mostWarnings, 3);
    // The first salvo: a 7 to 15 s pause, then 1.8 s of warnings before the first rocket.
    EXPECT_GE(w.rockets.front().first, 7.0f + 1.8f);
    EXPECT_LE(w.rockets.front().first, 15.0f + 1.8f + 0.1f);
    bool raised = false;
    for (const auto& [time, level] : w.rockets) {
        int expected = 3;
        for (size_t i = 0; i < w.changeEnds.size(); ++i)
            if (time >= w.changeEnds[i]) expected = 3 + 5 * (int(i) + 1);
        EXPECT_EQ(level, expected) << "a rocket at " << time << " s";
        raised |= level > 3;
    }
    EXPECT_TRUE(raised) << "a rocket after a change carries the raised level";

    play->GameStatus = Status::WAIT;
    Run(2.0f);  // a marker already up when the match paused goes down on its time
    const Watch paused = Run(40.0f);
    EXPECT_TRUE(paused.rockets.empty());
    EXPECT_EQ(paused.mostWarnings, 0);
    play->GameStatus = Status::PLAYING;
    EXPECT_FALSE(Run(40.0f).rockets.empty()) << "the salvos kept cycling";
}

TEST_F(Endless, WavesKeepComingForeverWithNoLongGap) {
    Driver();
    Frame();
    const Watch w = Run(900.0f);
    ASSERT_FALSE(w.spawns.empty());
    EXPECT_LE(w.spawns.front().first, 2.1f);
    // The longest quiet: a change (6.2 s) begun just after a wave, plus the next wave's wait.
    float gap = 0;
    for (size_t i = 1; i < w.spawns.size(); ++i) gap = std::max(gap, w.spawns[i].first - w.spawns[i - 1].first);
    EXPECT_LT(gap, 12.0f);
    EXPECT_GE(w.changeEnds.size(), 900u / 50u);
    EXPECT_EQ(driver->Level(), 5 * static_cast<int>(w.changeEnds.size()));
    // Every kind of group shows up: one-enemy waves and the three planes at once.
    std::map<float, int> perMoment;
    for (const auto& s : w.spawns) ++perMoment[s.first];
    EXPECT_TRUE(std::any_of(perMoment.begin(), perMoment.end(), [](const auto& m) { return m.second >= 3; }));
}

TEST_F(Endless, TheKillCountIsTheScoreAndTheBestIsKeptOncePerMatch) {
    struct Case {
        const char* what;
        int best, kills;
        bool endless;
        int bestAfter;
    };
    const Case cases[] = {
        {"a new best", 40, 55, true, 55},
        {"below the best", 90, 55, true, 90},
        {"a campaign match counts for nothing", 10, 55, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::MatchData& match = game::DataManager::Instance().MatchData;
        match = game::MatchData{};
        match.IsEndless = c.endless;
        record().BestKillEnemy = c.best;
        Driver();
        Frame();
        Until([&] { return !play->ListEnemy.empty(); }, 5.0f);
        const int before = match.EnemyDestroy;
        const size_t killed = play->ListEnemy.size();
        KillAll();
        Frame();
        EXPECT_EQ(match.EnemyDestroy, before + static_cast<int>(killed)) << "every kill is a point";
        match.EnemyDestroy = c.kills;
        game::StartGameEndless::CountFinishedMatch();
        game::StartGameEndless::CountFinishedMatch();  // the panel may open twice after one match
        EXPECT_EQ(record().BestKillEnemy, c.bestAfter);
        engine::Destroy(driver->gameObject());
        Frame();
    }
}

}  // namespace
