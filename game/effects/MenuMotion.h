// MenuMotion: the reduced-motion choice (ComfortSettings::ReducedMotion) as the menus'
// animations read it. Under it pulses become gentle fades, wiggles, spins and shine sweeps
// stay still, dialogs appear in place instead of popping or sliding, and flying rewards
// (coins, gems, stars) take one short straight flight or fade in where they land — they
// still arrive, and every random number an animation draws is still drawn, so the game's
// one generator runs the same whatever the choice.
//
// What must stay true: it covers interface elements only (objects with a RectTransform);
// an object of the match's world keeps its motion, which belongs to the play.
#pragma once

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace game::MenuMotion {

/// Seconds of a flight under reduced motion.
inline constexpr float SHORT_FLIGHT = 0.3f;
/// The alpha a pulse fades to instead of swelling.
inline constexpr float PULSE_ALPHA = 0.6f;

/// True when `component`'s object should move calmly: reduced motion is chosen and the
/// object is an interface element.
bool Reduced(const engine::Component& component);

/// Under reduced motion, starts in place of a looping pulse or wiggle of `t` a fade of its
/// picture (if it has one) to PULSE_ALPHA and back, `seconds` each way, forever, as a tween
/// of `t` (a kill of `t`'s tweens stops it), and answers true: the caller then skips its
/// motion. Otherwise does nothing and answers false.
bool PulseInstead(engine::Transform& t, float seconds, bool unscaledTime = false);

}  // namespace game::MenuMotion
