/*
 * Accumulates game time and steps a looping frame index that picks the sprite to show; OnEnable
 * resets both.
 */
#include "game/match/pickups/SpriteFlip.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

QV_COMPONENT(SpriteFlip, engine::Behaviour) {
    f.Add("Frames", &SpriteFlip::Frames).Add("FrameTime", &SpriteFlip::FrameTime);
}

void SpriteFlip::OnEnable() {
    _time = 0.0f;
    _frame = 0;
}

void SpriteFlip::Update() {
    if (Frames.empty() || FrameTime <= 0.0f) return;
    _time += engine::Time::deltaTime;
    if (_time < FrameTime) return;
    // The remainder counts towards the next picture; one Update advances a single picture at most,
    // even after a long frame.
    _time -= FrameTime;
    _frame = (_frame + 1) % Frames.size();
    if (auto* view = GetComponent<engine::SpriteRenderer>()) view->sprite = Frames[_frame];
}

}  // namespace game
