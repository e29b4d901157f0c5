/*
 * Drives three sprite rings from one clock: OnEnable zeroes it, Update advances it, and both hand
 * the time to PoseRing, which turns it into alpha and scale. The two curves depend only on that
 * time and the tunable lengths, so a given time gives the same pose.
 */
#include "game/match/pickups/MagnetEffect.h"

#include <array>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

QV_COMPONENT(MagnetEffect, BaseController) {
    f.Add("SpriteView1", &MagnetEffect::SpriteView1)
        .Add("SpriteView2", &MagnetEffect::SpriteView2)
        .Add("SpriteView3", &MagnetEffect::SpriteView3)
        .Add("_timeScale", &MagnetEffect::_timeScale)
        .Add("_timefade", &MagnetEffect::_timefade);
}

namespace {
// Per ring, outer to inner: resting scale, delay before its fade-in, how much quicker it shrinks.
constexpr std::array<float, 3> SCALE = {1.0f, 0.75f, 0.5f};
constexpr std::array<float, 3> DELAY = {0.2f, 0.1f, 0.0f};
constexpr std::array<float, 3> QUICKER = {0.0f, 0.1f, 0.2f};
}  // namespace

void MagnetEffect::OnEnable() {
    _time = 0.0f;
    // Posing at time zero replaces whatever alpha and scale the last showing left behind.
    for (int i = 0; i < 3; ++i) PoseRing(i, 0.0f);
}

void MagnetEffect::Update() {
    const float cycle = CycleTime();
    _time += engine::Time::deltaTime;
    // Subtracting the cycle, instead of zeroing the clock, carries the overshoot on so the rhythm
    // does not drift.
    if (cycle > 0.0f && _time >= cycle) _time -= cycle;
    for (int i = 0; i < 3; ++i) PoseRing(i, _time);
}

float MagnetEffect::RingAlpha(int index, float t) const {
    const size_t i = static_cast<size_t>(index);
    const float fadeIn = t - DELAY[i];
    if (fadeIn < 0.0f) return 0.0f;
    // With the defaults, the outer ring at 0.3 s is 0.1 s into its fade, so alpha is 0.1 / 0.2 =
    // 0.5. A zero _timefade skips the division.
    if (_timefade > 0.0f && fadeIn < _timefade) return fadeIn / _timefade;
    const float fadeOut = fadeIn - _timefade - (_timeScale - QUICKER[i]);
    if (fadeOut < 0.0f) return 1.0f;
    return _timefade > 0.0f ? engine::Mathf::Clamp01(1.0f - fadeOut / _timefade) : 0.0f;
}

float MagnetEffect::RingScale(int index, float t) const {
    const size_t i = static_cast<size_t>(index);
    // Shrinking waits for the fade-in to end. The middle ring at 0.5 s has used 0.2 s of its 0.4
    // s, giving 0.75 × 0.5 = 0.375.
    const float shrink = t - DELAY[i] - _timefade;
    if (shrink <= 0.0f) return SCALE[i];
    const float length = _timeScale - QUICKER[i];
    if (length <= 0.0f) return 0.0f;
    return SCALE[i] * (1.0f - engine::Mathf::Clamp01(shrink / length));
}

void MagnetEffect::PoseRing(int index, float t) const {
    const engine::Ref<engine::SpriteRenderer>* views[3] = {&SpriteView1, &SpriteView2, &SpriteView3};
    engine::SpriteRenderer* ring = views[index]->get();
    if (!ring) return;
    ring->color = engine::Color{1.0f, 1.0f, 1.0f, RingAlpha(index, t)};
    const float s = RingScale(index, t);
    ring->transform()->SetLocalScale({s, s, 1.0f});
}

}  // namespace game
