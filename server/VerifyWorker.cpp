// The worker side of VerifierPool: one replay in on standard input, one answer line out.
#include <cstdio>
#include <string>

#include "game/replay/ReplayVerifier.h"
#include "game/services/ReplayPacking.h"
#include "server/VerifierPool.h"

namespace server {

namespace {

const char* StatusName(game::VerifyStatus status) {
    switch (status) {
        case game::VerifyStatus::MATCH:
            return "MATCH";
        case game::VerifyStatus::MISMATCH:
            return "MISMATCH";
        case game::VerifyStatus::OTHER_CONTENT:
            return "OTHER_CONTENT";
        case game::VerifyStatus::UNREADABLE:
            break;
    }
    return "UNREADABLE";
}

}  // namespace

int RunVerifyWorker(const std::vector<std::string>& roots, bool verbose) {
    std::string text;
    char buffer[16384];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        text.append(buffer, n);
        if (text.size() > game::MAX_REPLAY_TEXT) break;
    }
    std::string line;
    std::string error;
    if (text.size() > game::MAX_REPLAY_TEXT) {
        line = WorkerReplyLine("UNREADABLE", "the replay is too large", {});
    } else if (auto replay = game::ParseReplay(text, error)) {
        game::VerifyOptions options;
        options.ResourceRoots = roots;
        options.Verbose = verbose;
        const game::VerifyOutcome outcome = game::VerifyReplay(*replay, options);
        line = WorkerReplyLine(StatusName(outcome.Status), outcome.Message, outcome.Result);
    } else {
        line = WorkerReplyLine("UNREADABLE", error, {});
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace server
