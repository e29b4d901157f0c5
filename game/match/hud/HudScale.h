// HudScale: the in-play HUD at the player's chosen size (ComfortSettings::HudScale). Each
// element placed at a point of the screen (a corner, an edge, the centre) grows about that
// point: its scale and its offset from the point grow alike, so a corner's button keeps to
// its corner and its margin grows with it. Elements stretched along the screen (the top and
// bottom bars) keep their size, and an element is never grown past the reference canvas
// (the boss warning and the defeat banner already span it). An element placed along the top
// or bottom edge between the corners (the endless kill counter) that the grown corners would
// cover moves off that edge, past them.
//
// What must stay true: scaling at 1 changes nothing; every element that was inside the
// canvas stays inside it; only how the HUD is drawn and where its buttons are pressed
// changes, never what a press does.
#pragma once

namespace engine {
class RectTransform;
}

namespace game::HudScale {

/// The reference canvas the HUD is laid out on.
inline constexpr float CANVAS_WIDTH = 720.0f;
inline constexpr float CANVAS_HEIGHT = 1280.0f;
/// Canvas units kept between an element moved off an edge and the corner it clears (at 1×).
inline constexpr float CLEARANCE = 6.0f;

/// Grows every element directly under `root` by `scale` about its anchor point.
void Apply(engine::RectTransform& root, float scale);

}  // namespace game::HudScale
