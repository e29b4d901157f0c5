// Small component types for the assets tests, one field of every kind the
// templates can author. Registered in TestComponents.cpp; names start with "Test"
// so they never collide with the game's own components.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/TextAsset.h"

namespace assets_test {

enum class ShipSize : uint8_t { SMALL, MEDIUM, BIG = 7 };
enum class Code : int16_t {};  // no registered names

struct CharacterInfo {
    int Hp = 10;
    float Speed = 1.5f;
    std::vector<int> Drops;
    static void Describe(engine::Fields<CharacterInfo>& f) {
        f.Add("Hp", &CharacterInfo::Hp).Add("Speed", &CharacterInfo::Speed).Add("Drops", &CharacterInfo::Drops);
    }
};

struct Slot {
    std::string Label = "slot";
    engine::Ref<engine::GameObject> Target;
    static void Describe(engine::Fields<Slot>& f) { f.Add("Label", &Slot::Label).Add("Target", &Slot::Target); }
};

// Appends "<object>.<hook>" for every hook, so tests see what ran where.
extern std::vector<std::string> g_hooks;

class TestTracker : public engine::Behaviour {
public:
    int Mark = 0;
    void Awake() override { g_hooks.push_back(gameObject()->name + ".Awake"); }
    void OnEnable() override { g_hooks.push_back(gameObject()->name + ".OnEnable"); }
    void Start() override { g_hooks.push_back(gameObject()->name + ".Start"); }
};

class TestGun : public engine::Behaviour {
public:
    int Damage = 1;
    engine::Ref<engine::GameObject> Bullet;
    engine::Ref<TestGun> Twin;
    std::vector<engine::Ref<engine::GameObject>> Ammo;
};

// Every value kind.
class TestProbe : public engine::Behaviour {
public:
    bool Flag = false;
    int Count = 0;
    uint8_t Small = 0;
    int64_t Big = 0;
    float Speed = 0;
    double Precise = 0;
    std::string Label;
    engine::Vector2 Dir;
    engine::Vector3 Offset;
    engine::Color Tint;
    engine::Rect Area;
    ShipSize Kind = ShipSize::SMALL;
    Code Raw{};
    CharacterInfo Info;
    std::vector<float> Steps;
    std::vector<CharacterInfo> Parts;
    const engine::TextAsset* Notes = nullptr;
    engine::Ref<engine::GameObject> Target;
    engine::Ref<engine::Transform> Anchor;
    engine::Ref<TestGun> MainGun;
    engine::Ref<engine::GameObject> Bullet;
    std::vector<engine::Ref<engine::GameObject>> Spots;
    Slot Socket;
    // Declared with a Range.
    int Lives = 1;
    float Delay = 0;
};

// A base with fields of its own, and a type deriving from it.
class TestCharacter : public engine::Behaviour {
public:
    ::assets_test::CharacterInfo CharacterInfo;
};
class TestEnemy : public TestCharacter {
public:
    int Score = 0;
};

// A plain component (no enabled flag).
class TestData : public engine::Component {
public:
    int Value = 0;
};

// A transform subtype with a field of its own.
class TestRect : public engine::Transform {
public:
    engine::Vector2 Size{100, 100};
};

}  // namespace assets_test

template <>
struct engine::detail::EnumNames<assets_test::ShipSize> {
    static std::vector<std::pair<std::string, int64_t>> Get() { return {{"SMALL", 0}, {"MEDIUM", 1}, {"BIG", 7}}; }
};
