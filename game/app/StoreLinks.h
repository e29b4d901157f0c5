// StoreLinks: opening the game's store page and the maker's page of games. The two
// addresses are settings (GameSettings, through GameController::LinkGame / LinkStore);
// an address opens in the platform's browser only when it is configured — a web
// address whose host is a real one. The shipped defaults sit under the reserved
// ".example" domain and never lead anywhere, so on a build that has not set them the
// player gets a toast (NOT_AVAILABLE) instead of a browser on a dead page.
//
// What must stay true: Open reports the truth — true only when the platform took the
// address; nothing is opened for an address that is not configured.
#pragma once

#include <string>
#include <string_view>

namespace game {

struct StoreLinks {
    /// The toast of a page this build cannot show.
    static constexpr const char* NOT_AVAILABLE = "THIS PAGE IS NOT AVAILABLE IN THIS BUILD.";

    /// True for an http or https address whose host is not a reserved example name.
    static bool IsConfigured(std::string_view url);
    /// Opens `url` when it is configured; otherwise (or when the platform refuses it)
    /// shows the NOT_AVAILABLE toast. True when it was opened.
    static bool Open(const std::string& url);
    /// The game's own store page (rating).
    static bool OpenGamePage();
    /// The maker's page of games (more games).
    static bool OpenMakerPage();
};

}  // namespace game
