// Shared set-up of the match core tests: an engine on the game's resources with the
// game's layers, a fresh saved record in a memory store, a camera at the origin, a bare
// player rig whose steering fits the play rectangle (x from −3.1 to 3.1, y from −5.9 to
// 5.9 on the reference screen), a match controller in PLAYING, combatants and parts made
// in code, card buffs, and frames of the fixed step.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "game/combat/Character.h"
#include "game/combat/MainPart.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/combat/player/PlayerMoving.h"
#include "game/match/PlayController.h"
#include "game/rules/DataManager.h"
#include "support/GameEngineFixture.h"

namespace match_test {

/// Inside the play rectangle, and outside it.
inline constexpr engine::Vector3 ON_SCREEN{0.0f, 2.0f, 0.0f};
inline constexpr engine::Vector3 OFF_SCREEN{0.0f, 9.0f, 0.0f};

/// A combatant that counts its deaths and its CheckDie calls.
class CountingCharacter : public game::Character {
public:
    int deaths = 0;
    int checks = 0;
    void DieByHit() override {
        ++deaths;
        game::Character::DieByHit();
    }
    void CheckDie() override { ++checks; }
};

/// An engine with a camera, a bare rig fitted to it and a PLAYING match controller.
class MatchFixture : public test_support::GameEngineFixture {
protected:
    MatchFixture() {
        record().IsFirstTimeOpen = false;
        engine::Random::InitState(11);
    }

    void SetUp() override {
        engine::GameObject* cam = engine::GameObject::Create("Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>();

        engine::GameObject* rig = engine::GameObject::Create("Rig");
        player = rig->AddComponent<game::Player>();
        engine::GameObject* shipObject = engine::GameObject::Create("Ship", rig->transform());
        shipObject->transform()->SetPosition({0, -4, 0});
        shipObject->AddComponent<game::PlayerMoving>();
        ship = shipObject->AddComponent<game::MainFighter>();
        ship->CharacterInfo.CharacterType = game::CharacterType::SHIP;
        player->MainFighter = ship;

        play = engine::GameObject::Create("Play")->AddComponent<game::PlayController>();
        Frame();  // starts everything: the steering fits the play rectangle
        play->GameStatus = game::PlayController::Game_Status::PLAYING;
    }

public:
    game::MatchData& match() { return game::DataManager::Instance().MatchData; }
    game::DataManager& data() { return game::DataManager::Instance(); }

    /// Whole frames covering `seconds` of game time at the current time scale (1 if 0);
    /// the match runs on game time, so this stands in for the driver's real seconds.
    void Seconds(float seconds) {
        const float scale = engine::Time::timeScale > 0 ? engine::Time::timeScale : 1.0f;
        Frames(static_cast<int>(std::ceil(seconds / (engine::Time::fixedDeltaTime * scale) - 1e-3f)));
    }

    /// The total of card kind `type` becomes `percent` (one unlocked level; 0 locks it).
    void SetCard(game::CardType type, float percent) {
        auto& params = data().CardsData.Params;
        const size_t i = static_cast<size_t>(type);
        if (params.size() <= i) params.resize(i + 1);
        params[i].CardValues = {percent, 0.0f, 0.0f};
        record().PlayerProfile.CardsInfo[i].IsUnlock = {percent != 0.0f, false, false};
    }

    /// A combatant of kind `type` at `at`, with base hit points `hp`, not yet reset.
    template <class C = game::Character>
    C* MakeCharacter(float hp, engine::Vector3 at = ON_SCREEN,
                     game::CharacterType type = game::CharacterType::ENEMY_MEDIUM) {
        engine::GameObject* go = engine::GameObject::Create("Combatant");
        go->transform()->SetPosition(at);
        go->AddComponent<engine::CircleCollider2D>();
        C* c = go->AddComponent<C>();
        c->CharacterInfo.Hp = hp;
        c->CharacterInfo.CharacterType = type;
        return c;
    }

    /// A part of `owner` (appended to its MainParts) with `hp` hit points, at `offset` from it.
    template <class P = game::MainPart>
    P* AddPart(game::Character* owner, int hp, engine::Vector3 offset = {}) {
        engine::GameObject* go = engine::GameObject::Create("Part", owner->transform());
        go->transform()->SetLocalPosition(offset);
        go->AddComponent<engine::CircleCollider2D>();
        P* part = go->AddComponent<P>();
        part->PartInfo.Hp = hp;
        owner->MainParts.push_back(part);
        return part;
    }

    /// A combatant made, its parts added by `parts`, reset, and listed as an enemy.
    game::Character* Enemy(float hp, engine::Vector3 at, game::CharacterType type = game::CharacterType::ENEMY_MEDIUM) {
        game::Character* c = MakeCharacter(hp, at, type);
        c->Reset();
        play->ListEnemy.push_back(c);
        return c;
    }

    game::Player* player = nullptr;
    game::MainFighter* ship = nullptr;
    game::PlayController* play = nullptr;
};

}  // namespace match_test
