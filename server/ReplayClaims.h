// ReplayClaims: what a ranking upload claims (an endless score, or a campaign stage
// completed in a mode) and the checks the server makes on it with a replay, before and
// after re-simulating: that the replay is of the match claimed, made with the server's
// own content, from a record state the account could have, and that the re-simulated
// result is the one claimed.
//
// What must stay true: every check refuses with a stable code (ClaimError) and a reason
// naming what was wrong; nothing here touches the store; the record-state limits are
// the game's own rules (a part's highest level at its rank, the ids the game has, the
// campaign order as this server has verified it), never numbers of their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/replay/Replay.h"
#include "server/Store.h"

namespace server {

/// Why an upload with a replay is refused; the name is the reply's "code".
enum class ClaimError {
    REPLAY_MISSING,     // a score or stage sent without its replay
    REPLAY_TOO_LARGE,   // over the size caps, packed or unpacked
    REPLAY_UNREADABLE,  // not a replay this server reads
    OTHER_CONTENT,      // made with other content than the server's
    WRONG_MATCH,        // the replay is not of the match the claim names
    RECORD_IMPOSSIBLE,  // a record state the account could not have
    STAGE_LOCKED,       // a stage this account has not opened (campaign order)
    REPLAY_MISMATCH,    // the re-simulation differs from the replay
    CLAIM_MISMATCH,     // the re-simulated result is not the claimed score or stage
    NOT_VERIFIED,       // a row or score above what the account proved with replays
    BUSY,               // every verifier is taken and the queue is full: try later
    VERIFY_TIMEOUT,     // the re-simulation ran past its time
    VERIFY_FAILED,      // the verifier itself failed (crashed, said nothing readable)
};

/// The code's name as the reply's "code" member ("REPLAY_MISMATCH").
const char* ClaimErrorName(ClaimError error);
/// The HTTP status of a refusal: 400 for what the request holds, 403 for a claim the
/// account cannot make, 413 for size, 503 for BUSY and the verifier's own failures.
int ClaimErrorStatus(ClaimError error);

struct ClaimRefusal {
    ClaimError Code;
    std::string Reason;
};

/// An upload's claim.
struct Claim {
    enum class Kind { ENDLESS, STAGE };
    Kind What = Kind::ENDLESS;
    int64_t Kills = 0;  // ENDLESS: the enemies destroyed
    int Stage = 0;      // STAGE: 0-based campaign stage, completed (a victory)
    int Mode = 0;       // STAGE: 0 NORMAL, 1 HARD, 2 HELL
};

/// The claim of a request's parameters: "board" ("endless" or "level"), then "score"
/// (endless) or "stage" and "mode" (level). Nothing and `reason` when malformed.
std::optional<Claim> ReadClaim(const std::string& board, const std::string& score, const std::string& stage,
                               const std::string& mode, std::string& reason);

/// Checks before re-simulating: the match, the content, the record state, the stage's
/// being open, and that the replay's own recorded result is the claim.
std::optional<ClaimRefusal> CheckBeforeReplay(const game::Replay& replay, const Claim& claim,
                                              const VerifiedProgress& progress, const std::string& contentHash);
/// Checks the re-simulated result against the claim.
std::optional<ClaimRefusal> CheckResimulated(const game::ReplayResult& result, const Claim& claim);

/// The progress a verified claim proves.
VerifiedProgress Proves(const Claim& claim);

/// Checks a ranking row's level, stars and endless points against the verified
/// progress; the refusal names the field ("data[level]").
std::optional<ClaimRefusal> CheckRowAgainstProgress(const RankRow& row, const VerifiedProgress& progress);

}  // namespace server
