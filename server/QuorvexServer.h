// QuorvexServer: the HTTP face of the game's own backend. It serves, under
// "/quorvex-server/":
//   updateInfo.php     POST form "data[...]" (+ token)   the signed-in player's ranking row
//   getRankTable.php   POST form "data[limit]", "data[country]"   {"data": [rows]}
//   signIn.php         POST form "name"                 a new account: {"id", "name", "token"}
//   me                 GET (+ token)                     {"id", "name"}
//   avatars/ID.png     GET                               the account's avatar
//   config.json        GET                               {"values": {...}} from the settings file
//   events             POST JSON {"events": [...]} (token optional)   analytics, stored
//   leaderboard.php    POST form "board", "score" (+ token); GET ?board=&limit=
//   replay             POST ?board=endless&score=N or ?board=level&stage=S&mode=M (+ token),
//                      the body the match's replay (text or gzip): re-simulated, and the
//                      account's row and leaderboards raised when it proves the claim
// and beside it "/json/" (the country of the caller's address, {"countryCode": "FR"},
// or {} when it has none) and "/flags/CODE/flat/SIZE.png" (a flag picture).
//
// The token travels in the "Authorization: Bearer TOKEN" header only.
//
// What must stay true:
// - A write is accepted only for the token's own account; every field is checked
//   (Validation.h) and a refusal names the field (status 400); no token or an unknown
//   one is 401. Nothing of a refused request is stored.
// - The server never sends a token back except the new one at sign-in, never logs a
//   header, and never puts a token in a ranking row.
// - Request bodies larger than MAX_BODY (a replay: game::MAX_REPLAY_BODY) are refused (413);
//   an address making more requests than its bucket allows is answered 429.
// - A row's level, stars and endless points and a leaderboard score stand only as far
//   as replays this server re-simulated have proved them (ReplayClaims.h); a refusal
//   carries a "code" and changes no table. Only with trustLoopbackClaims (off unless
//   set; the load tool's) are claims from a loopback address taken unproved.
// - A database failure is answered 503 and logged; it never crashes the server.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "server/GeoCountry.h"
#include "server/Media.h"
#include "server/RateLimiter.h"
#include "server/RemoteSettings.h"
#include "server/Store.h"
#include "server/VerifierPool.h"

namespace httplib {
class Server;
}

namespace server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8080;  // 0: any free port (tests)
    std::string settingsFile = "quorvex-settings.json";
    std::string geoipDir = DEFAULT_GEOIP_DIR;
    std::string flagDir = DEFAULT_FLAG_DIR;
    double ratePerSecond = 20;
    double rateBurst = 60;
    /// The workers that re-simulate replays, their number, queue and time caps.
    VerifierOptions verifier;
    /// ContentHash() of the content the workers play, as a replay header writes it.
    std::string contentHash;
    /// Takes rows and scores from 127.0.0.1 / ::1 without replays (the load tool's runs).
    bool trustLoopbackClaims = false;
    /// Where one line per request goes (method, path, status; never headers or bodies).
    std::function<void(const std::string&)> log;
};

/// Largest request body accepted, in bytes.
constexpr size_t MAX_BODY = 64 * 1024;
/// Most events one batch may carry.
constexpr size_t MAX_EVENT_BATCH = 200;
/// The two games-service leaderboards.
constexpr const char* BOARD_LEVEL = "level";
constexpr const char* BOARD_ENDLESS = "endless";

class QuorvexServer {
public:
    QuorvexServer(Store& store, ServerOptions options);
    ~QuorvexServer();
    QuorvexServer(const QuorvexServer&) = delete;
    QuorvexServer& operator=(const QuorvexServer&) = delete;

    /// Binds the address; false (and `error`) when it cannot.
    bool Bind(std::string& error);
    /// The port bound (the chosen one when options.port was 0).
    int Port() const { return _port; }
    /// Serves until Stop (blocking).
    void Serve();
    /// Serves on a thread of its own; returns once it accepts connections.
    void Start();
    /// Stops serving; joins the thread of Start.
    void Stop();

private:
    void Routes();

    Store& _store;
    ServerOptions _options;
    std::unique_ptr<httplib::Server> _http;
    GeoCountry _geo;
    FlagImages _flags;
    RemoteSettings _settings;
    RateLimiter _limiter;
    VerifierPool _verifier;
    int _port = 0;
    std::thread _thread;
};

}  // namespace server
