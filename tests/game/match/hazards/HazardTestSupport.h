// Shared set-up of the hazard tests: a playing match (support/PlayingMatch.h) on the test
// rocks of templates/hazardtest/ (three rocks of known stats told apart by name, a
// straight and a slanted shower of them, a plain small fighter, a stage whose last wave
// is a shower), the hints that pause the match seen, the real pickups in the template
// registry, and a sturdy ship that can be hurt. Helpers take rocks from the pool and
// count what is falling and the coins on screen.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "game/app/VornPool.h"
#include "game/match/hazards/Meteorite.h"
#include "game/match/pickups/ItemObject.h"
#include "support/PlayingMatch.h"

namespace hazard_test {

using engine::Vector3;
using game::Meteorite;

class Meteors : public test_support::PlayingMatchFixture {
protected:
    Meteors() : PlayingMatchFixture((std::filesystem::path(__FILE__).parent_path() / "fixtures").string()) {
        SeeMatchHints();
        game::DataManager::Instance().CurrentModeGame = 0;
        engine::Random::InitState(11);
    }
    void RegisterTemplates(game::TemplateController& registry) override { RegisterGamePickups(registry); }
    void SetUp() override {
        PlayingMatchFixture::SetUp();
        ship->CurrentHearth = ship->MaxHearth = 1000;
        ship->IsImmortal = false;
    }

    /// A rock from the pool at `at`, on a new fall at `level`, as a shower places it.
    Meteorite* Rock(Vector3 at, int level = 0, float turn = 0) {
        engine::GameObject* go =
            game::VornPool::Spawn(Template("templates/hazardtest/rock_medium"), at, engine::Quaternion::AroundZ(turn));
        auto* rock = go->GetComponent<Meteorite>();
        rock->SetLevel(level);
        return rock;
    }
    static bool Falling(const Meteorite* rock) {
        return rock && rock->gameObject()->activeInHierarchy() && !rock->IsDead;
    }
    std::vector<Meteorite*> Falling() {
        std::vector<Meteorite*> out;
        for (Meteorite* rock : engine::FindObjectsOfType<Meteorite>())
            if (Falling(rock)) out.push_back(rock);
        return out;
    }
    size_t Coins() {
        size_t n = 0;
        for (const auto& item : play->ListItem)
            if (item && item->ItemType == game::ItemType::GOLD) ++n;
        return n;
    }
};

}  // namespace hazard_test
