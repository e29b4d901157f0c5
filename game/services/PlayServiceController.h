// PlayServiceController: the games service — the level and endless leaderboards —
// served by the game's own server for the signed-in account (FacebookHelper). The
// record's IsLoginGG remembers that the player has used it.
//
// A new endless best and a campaign stage completed travel with the match's replay
// (gzip-packed, to the server's "replay"), which the server re-simulates before its
// tables take them: only a proved score or stage raises the player's ranking row, so
// once a proof is taken the player's row is sent again.
//
// What must stay true: reporting a score never reaches play: offline, signed out or
// refused, it is dropped (logged); the leaderboard screen is the rank dialog. A replay
// upload the server could not take now (no answer, busy, verifier down) is tried again
// up to REPLAY_ATTEMPTS times, REPLAY_RETRY_SECONDS apart; one it refused is dropped at
// once with its code in the log; neither is ever logged as taken.
#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "game/app/BaseController.h"
#include "game/replay/Replay.h"

namespace game {

class PlayServiceController : public BaseController {
public:
    /// Leaderboard names at the server.
    static constexpr const char* lBLevel = "level";
    static constexpr const char* LBScore = "endless";

    /// With IsLoginGG, signs in again (and marks IsLoginGG whatever the outcome).
    void Start() override;
    /// The leaderboard screen (the rank dialog); signed out, signs in first and shows it only
    /// once that succeeded (marking IsLoginGG); a failed sign-in shows nothing.
    void OpenLeaderBoard();
    /// Reports a campaign level to the level leaderboard.
    void PostLevel(int score);
    /// Reports an endless run to the endless leaderboard.
    void PostScore(int score);

    /// Tries of one replay upload the server could not take now.
    static constexpr int REPLAY_ATTEMPTS = 3;
    /// Real seconds between those tries.
    static constexpr float REPLAY_RETRY_SECONDS = 30.0f;
    /// Uploads an endless run's kills with its replay.
    void PostScore(int score, const Replay& replay);
    /// Uploads a campaign stage completed in `mode` with its replay.
    void PostLevel(int stage, int mode, const Replay& replay);
    /// A finished match's replay: a new endless best, or a NORMAL stage won, is sent
    /// with it (judged against the record as it was before the match's results).
    void OnMatchReplay(const Replay& replay);
    /// The server path and query of a replay upload ("replay?board=endless&score=12").
    static std::string ReplayQuery(const Replay& replay, int score);

private:
    void Post(const char* board, int score);
    engine::Routine Send(const char* board, int score);
    void PostReplay(std::string query, const Replay& replay);
    engine::Routine SendReplay(std::string query, std::string body);
};

}  // namespace game
