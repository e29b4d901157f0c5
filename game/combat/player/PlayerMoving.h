// PlayerMoving: the touch steering of the player's ship. While a finger is on the play
// area (IsMove, set by the touch area) and no second finger touches, the ship heads for
// the point one unit above the finger, or — in relative-drag mode (ModeControl 1) — the
// finger plus the offset it had from the ship when it went down; the point is kept
// inside Borders, and the ship covers half the remaining way each frame. The player's
// comfort settings set how high above the finger the ship flies (FingerOffset) and, in
// relative drag, how far it travels for the finger's travel (MoveRatio). The ship banks
// ("left" / "right") while it moves sideways and returns to "fly" 0.35 s after it stops.
// It also forces the time scale: 1 once the match is over, 0 while it is paused.
//
// Keys and a game controller steer too (IsKeySteer, set by the touch area while a
// direction is held): the ship flies along engine::Input::SteerAxis at KEY_SPEED,
// inside the same Borders; a finger on the play area wins over them.
//
// Borders (where the ship may go) and RealBorders (the play rectangle: what is on
// screen and may be hurt) are fitted to the camera's visible rectangle when the
// steering starts.
//
// What must stay true: nothing steers outside PLAYING-like states (GAMEOVER, PAUSE);
// the ship never leaves Borders by steering; z stays 0.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/app/BaseController.h"
#include "game/match/Borders.h"

namespace engine {
class Camera;
class SkeletonAnimation;
}  // namespace engine

namespace game {

class PlayerMoving : public BaseController {
public:
    /// Horizontal distance to the destination beyond which the ship banks.
    static constexpr float BANK_THRESHOLD = 0.05f;
    /// World units a second the ship flies with a direction key held (a full stick push).
    static constexpr float KEY_SPEED = 9.0f;

    /// Where the ship may go.
    game::Borders Borders;
    /// The play rectangle.
    game::Borders RealBorders;
    engine::Ref<engine::Camera> _mainCamera;
    /// The ship's skeletal animation.
    engine::Ref<engine::SkeletonAnimation> Skeleton;
    engine::Vector3 _destination{};
    engine::Vector3 _offset{};
    /// Share of the remaining way covered each frame.
    float _smooth = 0.5f;
    /// Steering is enabled (a finger is on the play area).
    bool IsMove = true;
    /// Steering by keys or stick is enabled (a direction is held on the play area).
    bool IsKeySteer = false;
    /// Seconds a bank is held before "fly" returns.
    float _timeAnim = 0.35f;

    /// Fits the borders to the camera.
    void Start() override;
    void Update() override;

    /// Records the ship's offset from the pointer (a finger went down).
    void CaculOffset();
    /// True when the pointer or first touch is over an interface element, or several fingers touch.
    bool IsPointerOverInterface() const;
    /// Plays `animName` on track 0 unless it already plays; restarts the bank timer.
    void SetAnim(const std::string& animName);
    /// Fits both rectangles to the camera's visible area (done at start; again after a resize).
    void FitBorders();
    /// The pointer's world position (z 0) with the view at rest, or the ship's own when
    /// there is no camera.
    engine::Vector3 PointerWorld() const;
    /// Where the ship heads (before the borders) for a finger at world point `finger`.
    engine::Vector3 FingerDestination(engine::Vector3 finger) const;
    /// The finger's world point that makes the ship head for `destination` (its inverse).
    engine::Vector3 FingerFor(engine::Vector3 destination) const;

private:
    /// Where the finger went down (CaculOffset).
    engine::Vector3 _fingerStart{};
    std::string _currentAnim;
    float _animTimer = 0.0f;
};

}  // namespace game
