// ReplayStore: the replays kept in the data folder (`replays/`): the last RECENT_KEPT
// matches ("recent-<n>.replay", n counting up) and the best run of each match — each
// campaign stage and mode, each boss and mode, endless ("best-stage3-mode1.replay",
// "best-boss-boss2-mode0.replay", "best-endless.replay"). A better run is a victory
// over anything else, then more kills, then less time.
//
// What must stay true: a replay that cannot be written is reported and loses nothing
// else (the older files stay as they were); the recent ones beyond RECENT_KEPT are
// pruned oldest first; a best file is replaced only by a better run.
#pragma once

#include <string>

#include "game/replay/Replay.h"

namespace game {

class ReplayStore {
public:
    static constexpr int RECENT_KEPT = 20;
    /// The folder under the data folder.
    static constexpr const char* FOLDER = "replays";

    explicit ReplayStore(std::string folder) : _folder(std::move(folder)) {}
    /// Keeps `replay`; false with `error` when a file could not be written.
    bool Add(const Replay& replay, std::string& error);
    /// The file name of the best run of the replay's match.
    static std::string BestName(const ReplayHeader& header);
    /// True when `a` is a better run than `b`.
    static bool Better(const ReplayResult& a, const ReplayResult& b);

private:
    std::string _folder;
};

}  // namespace game
