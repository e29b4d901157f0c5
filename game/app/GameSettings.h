// GameSettings: the game's own settings that are not authored on a template — the
// two store addresses (LinkGame, LinkStore) and the online services: the game's
// server (Server, off by default so the game plays offline), the country lookup and
// flag picture addresses when they are not the server's own (IpLookup, FlagAPI), and
// the display name a sign-in asks for (PlayerName). They live in a small JSON file,
// settings/game (assets/settings/game.json), read once at boot, and a player's own
// settings.json in the data folder, read over it; every key has a default, so a
// missing file or key still leaves a usable value. `--server URL` overrides Server.
//
//   {"LinkGame": "https://...", "LinkStore": "https://...", "Server": "http://127.0.0.1:8080"}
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
    /// Base address of the game's server ("http://host:port"); empty: offline.
    std::string Server;
    /// Base address of the country lookup ("/json/" is added); empty: the server's.
    std::string IpLookup;
    /// Flag picture pattern ending in "/{0}/flat/64.png"; empty: the server's "/flags".
    std::string FlagAPI;
    /// The display name a sign-in asks for; empty: the name of the user on this computer.
    std::string PlayerName;
    /// File name of the player's own settings in the data folder.
    static constexpr const char* PLAYER_FILE = "settings.json";

    /// The settings of the run (defaults until Load).
    static GameSettings& Current();
    /// Reads PATH through the current resources into Current(); problems are logged and returned.
    static std::vector<engine::AssetProblem> Load();
    /// Reads settings from JSON `text` (named `file` in messages) over `out`'s values.
    static std::vector<engine::AssetProblem> Parse(const std::string& text, const std::string& file, GameSettings& out);
};

}  // namespace game
