// The pilot in a small scene: a bare ship on the touch area of a PLAYING match, with
// shots and hulls made in code. It keeps its finger down (full speed), gets out of the
// way of what comes at it — which hits a ship left alone — and lines up under an enemy.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/app/GameLayers.h"
#include "game/match/Boundary.h"
#include "game/match/MatchTestSupport.h"
#include "game/match/autopilot/Autopilot.h"

namespace {

using engine::Vector3;

// A shot or a hull that flies straight and counts the times it touches the ship.
class Incoming : public engine::Behaviour {
public:
    Vector3 velocity{};
    int hits = 0;
    void Update() override { transform()->SetPosition(transform()->position() + velocity * engine::Time::deltaTime); }
    void OnTriggerEnter2D(engine::Collider2D* other) override {
        if (other && other->gameObject()->tag == "Player") ++hits;
    }
};

class PilotFixture : public match_test::MatchFixture {
protected:
    void SetUp() override {
        match_test::MatchFixture::SetUp();
        engine::GameObject* hull = ship->gameObject();
        hull->tag = "Player";
        hull->layer = game::GameLayers::PLAYER;
        hull->AddComponent<engine::CapsuleCollider2D>()->size = {0.34f, 0.72f};
        engine::GameObject* area = engine::GameObject::Create("TouchArea");
        area->AddComponent<engine::BoxCollider2D>();
        area->AddComponent<game::Boundary>();
        Frame();
    }

    /// Frames with the pilot at the input phase (or without it).
    void Fly(int frames, bool piloted = true) {
        for (int i = 0; i < frames; ++i) {
            if (piloted) Input([this] { pilot.Feed(); });
            Frame();
        }
    }

    Incoming* Launch(int layer, Vector3 at, Vector3 velocity, float radius) {
        engine::GameObject* go = engine::GameObject::Create("Incoming");
        go->layer = layer;
        go->transform()->SetPosition(at);
        go->AddComponent<engine::CircleCollider2D>()->radius = radius;
        Incoming* in = go->AddComponent<Incoming>();
        in->velocity = velocity;
        incoming.push_back(in);
        return in;
    }

    int Hits() const {
        int n = 0;
        for (const Incoming* in : incoming) n += in->hits;
        return n;
    }

    game::Autopilot pilot;
    std::vector<Incoming*> incoming;
};

TEST_F(PilotFixture, KeepsItsFingerDownSoTheMatchRunsAtFullSpeed) {
    Fly(30);
    EXPECT_TRUE(pilot.FingerDown());
    EXPECT_TRUE(engine::Input::GetMouseButton(0));
    EXPECT_TRUE(play->IsTouching);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);

    // A hint resumes the match in slow motion under the finger: the pilot touches again.
    engine::Time::timeScale = game::PlayController::TIME_SCALE_SLOW;
    Fly(10);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(play->IsTouching);
}

TEST_F(PilotFixture, LinesUpUnderAnEnemyToShootIt) {
    Enemy(100, {2.0f, 3.0f, 0.0f});
    Fly(90);
    const Vector3 p = ship->transform()->position();
    EXPECT_NEAR(p.x, 2.0f, 0.4f);
    EXPECT_LT(p.y, 3.0f - 1.5f);  // below it, at a distance
}

struct ThreatCase {
    const char* name;
    int layer;
    std::vector<Vector3> from;  // offsets from the ship
    Vector3 velocity;
    float radius;
};

class PilotDodges : public PilotFixture, public ::testing::WithParamInterface<ThreatCase> {
protected:
    void Run(bool piloted) {
        Fly(20, piloted);  // settled, finger down
        const Vector3 s = ship->transform()->position();
        const ThreatCase& c = GetParam();
        for (const Vector3& off : c.from) Launch(c.layer, s + off, c.velocity, c.radius);
        Fly(150, piloted);
    }
};

TEST_P(PilotDodges, WhatWouldHitAShipLeftAlone) {
    Run(true);
    EXPECT_EQ(Hits(), 0);
    const Vector3 p = ship->transform()->position();
    const game::Borders& b = ship->PlayerMoving->Borders;
    EXPECT_GE(p.x, b.MinX);
    EXPECT_LE(p.x, b.MaxX);
    EXPECT_GE(p.y, b.MinY);
    EXPECT_LE(p.y, b.MaxY);
}

TEST_P(PilotDodges, ControlTheSameThreatHitsWithoutThePilot) {
    Run(false);
    EXPECT_GE(Hits(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Threats, PilotDodges,
    ::testing::Values(ThreatCase{"StraightDown", game::GameLayers::ENEMY_BULLET, {{0, 3, 0}}, {0, -6, 0}, 0.12f},
                      ThreatCase{"FastAndClose", game::GameLayers::ENEMY_BULLET, {{0, 2, 0}}, {0, -10, 0}, 0.12f},
                      ThreatCase{"FromTheUpperLeft", game::GameLayers::ENEMY_BULLET, {{-2, 2, 0}}, {4, -4, 0}, 0.15f},
                      ThreatCase{"AFanOfFive",
                                 game::GameLayers::ENEMY_BULLET,
                                 {{-0.6f, 3, 0}, {-0.3f, 3.2f, 0}, {0, 3.4f, 0}, {0.3f, 3.2f, 0}, {0.6f, 3, 0}},
                                 {0, -5, 0},
                                 0.12f},
                      ThreatCase{"ARammingHull", game::GameLayers::ENEMY, {{0, 4, 0}}, {0, -7, 0}, 0.5f},
                      ThreatCase{"AMeteor", game::GameLayers::HAZARD, {{0.2f, 4, 0}}, {-0.3f, -5, 0}, 0.6f}),
    [](const ::testing::TestParamInfo<ThreatCase>& info) { return std::string(info.param.name); });

}  // namespace
