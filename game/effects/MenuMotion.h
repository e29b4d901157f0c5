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
}

namespace game::MenuMotion {

/// Seconds of a flight under reduced motion.
inline constexpr float SHORT_FLIGHT = 0.3f;
/// The alpha a pulse fades to instead of swelling.
inline constexpr float PULSE_ALPHA = 0.6f;

/// True when `component`'s object should move calmly: reduced motion is chosen and the
/// object is an interface element.
bool Reduced(const engine::Component& component);

}  // namespace game::MenuMotion
