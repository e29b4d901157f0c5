// PlayServiceController: the games service — the level and endless leaderboards —
// served by the game's own server for the signed-in account (FacebookHelper). The
// record's IsLoginGG remembers that the player has used it.
//
// What must stay true: reporting a score never reaches play: offline, signed out or
// refused, it is dropped (logged); the leaderboard screen is the rank dialog.
#pragma once

#include "engine/routine/Routine.h"
#include "game/app/BaseController.h"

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

private:
    void Post(const char* board, int score);
    engine::Routine Send(const char* board, int score);
};

}  // namespace game
