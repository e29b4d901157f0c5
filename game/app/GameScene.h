// GAME_SCENE: the five screens of the game. The value is also the screen's position
// in the engine's screen list; VN, SPLASH and LOAD are entered by position at
// start-up, and Load, Main and Play by name when the screen switcher moves between them.
//
// What must stay true: the values match the order in which Boot registers the screens,
// and SCENE_NAMES holds the name each one is registered under.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

/// The screens, in their order in the screen list.
enum class GAME_SCENE : int32_t { VN = 0, SPLASH = 1, LOAD = 2, MAIN = 3, PLAY = 4 };

/// The name each screen is registered under, by GAME_SCENE value.
inline constexpr std::array<std::string_view, 5> SCENE_NAMES = {"VN", "Splash", "Load", "Main", "Play"};

/// The registered name of `scene`.
constexpr std::string_view SceneName(GAME_SCENE scene) { return SCENE_NAMES[static_cast<size_t>(scene)]; }

}  // namespace game
