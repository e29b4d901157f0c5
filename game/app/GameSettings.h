// GameSettings: the game's own settings that are not authored on a template — today
// the two store addresses (LinkGame, LinkStore). They live in a small JSON file,
// settings/game (assets/settings/game.json), read once at boot; every key has a
// default, so a missing file or key still leaves a usable value.
//
//   {"LinkGame": "https://...", "LinkStore": "https://..."}
//
// What must stay true: Load never fails. A file that cannot be read, or a key with a
// value of the wrong kind, is reported (file, field, reason) and the default stands;
// keys it does not know are reported too, so a misspelt key never goes unnoticed.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/AssetProblem.h"

namespace game {

struct GameSettings {
    /// Resource path of the settings file.
    static constexpr const char* PATH = "settings/game";
    /// Default address of the game's store page.
    static constexpr const char* DEFAULT_LINK_GAME = "https://store.quorvex.example/apps/quorvex";
    /// Default address of the maker's page of applications.
    static constexpr const char* DEFAULT_LINK_STORE = "https://store.quorvex.example/makers/quorvex-studio";

    /// Address of the game's page in the platform's store.
    std::string LinkGame = DEFAULT_LINK_GAME;
    /// Address of the maker's page of applications in that store.
    std::string LinkStore = DEFAULT_LINK_STORE;

    /// The settings of the run (defaults until Load).
    static GameSettings& Current();
    /// Reads PATH through the current resources into Current(); problems are logged and returned.
    static std::vector<engine::AssetProblem> Load();
    /// Reads settings from JSON `text` (named `file` in messages) over `out`'s values.
    static std::vector<engine::AssetProblem> Parse(const std::string& text, const std::string& file, GameSettings& out);
};

}  // namespace game
