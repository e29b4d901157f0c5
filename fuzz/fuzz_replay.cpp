// Replay files as the server receives them from players and the game reads them from its
// data folder: a body is unpacked (gzip or plain, never past the text cap) and parsed. A
// parse either succeeds or says why; one that succeeds writes back to text that reads as
// the same replay, so what the server verifies is what it was sent.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "game/replay/Replay.h"
#include "game/services/ReplayPacking.h"

namespace {

std::vector<std::string> Seeds() {
    game::Replay replay;
    replay.Events.push_back({61, game::ReplayEvent::Kind::DOWN, 0, 0, 8192, 0});
    replay.Events.push_back({70, game::ReplayEvent::Kind::MOVE, 0, 40, 8000, 0});
    replay.Events.push_back({90, game::ReplayEvent::Kind::UP, 0, 40, 8000, 0});
    replay.Result.Steps = 120;
    replay.Result.Checkpoints.push_back({59, 0x808898d6bd7d953cull});
    return {game::WriteReplay(game::Replay{}), game::WriteReplay(replay)};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    fuzz::WriteSeedsIfAsked(Seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text, reason;
    const game::UnpackStatus unpacked = game::UnpackReplay(std::string(fuzz::Bytes(data, size)), text, reason);
    if (unpacked != game::UnpackStatus::OK) {
        fuzz::Check(!reason.empty(), "a body that cannot be unpacked says why");
        return 0;
    }
    fuzz::Check(text.size() <= game::MAX_REPLAY_TEXT, "an unpacked body stays within the text cap");
    std::string error;
    const std::optional<game::Replay> replay = game::ParseReplay(text, error);
    if (!replay) {
        fuzz::Check(!error.empty(), "a refused replay says why");
        return 0;
    }
    std::string again;
    const std::optional<game::Replay> reread = game::ParseReplay(game::WriteReplay(*replay), again);
    fuzz::Check(reread.has_value() && *reread == *replay, "a replay read back from its own text is the same replay");
    return 0;
}
