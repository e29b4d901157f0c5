// ServerAddress: where the online services are, from the game's settings
// (GameSettings::Server, IpLookup, FlagAPI; `--server URL` sets Server). Without a
// server every online feature is off and the game plays offline.
//
// What must stay true: every address the game requests is built here, from the
// settings only; an empty setting never yields a request.
#pragma once

#include <string>

namespace game {

struct ServerAddress {
    /// True when a server is configured.
    static bool Online();
    /// The server's base address without a trailing slash ("" when offline).
    static std::string Base();
    /// A file of the ranking server's folder: Base() + "/quorvex-server/" + file.
    static std::string Rank(const std::string& file);
    /// The country lookup's address (its "/json/" path); "" when neither it nor a server is set.
    static std::string IpLookup();
    /// The flag picture of a lower-case country code; "" when there is nowhere to ask.
    static std::string Flag(const std::string& code);
    /// The avatar picture of a public account id.
    static std::string Avatar(const std::string& userId);
};

}  // namespace game
