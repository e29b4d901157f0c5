#include "server/ReplayClaims.h"

#include <algorithm>
#include <set>

#include "game/app/GameTypes.h"
#include "game/menus/SelectStage.h"
#include "game/record/Card.h"
#include "game/record/Part.h"
#include "game/record/Profile.h"
#include "game/record/RecordRepair.h"
#include "server/Validation.h"

namespace server {

namespace {

ClaimRefusal Refusal(ClaimError code, std::string reason) { return {code, std::move(reason)}; }

// The parts of one kind: ids the game has, each once, levels within their rank's
// highest, and the selected one owned.
std::optional<std::string> CheckParts(const char* kind, const std::vector<game::ReplayPart>& parts, int32_t count,
                                      int32_t selected) {
    std::set<int32_t> ids;
    bool selectedOwned = false;
    for (const game::ReplayPart& p : parts) {
        const std::string where = std::string("record.") + kind + " " + std::to_string(p.Id);
        if (p.Id < 0 || p.Id >= count) return where + ": no such part";
        if (!ids.insert(p.Id).second) return where + ": listed twice";
        if (p.Rank < 0 || p.Rank > game::RecordRepair::MAX_RANK) return where + ": rank " + std::to_string(p.Rank);
        if (p.Level < 0 || p.Level > game::Part::MaxLevelAt(p.Rank))
            return where + ": level " + std::to_string(p.Level) + " past " +
                   std::to_string(game::Part::MaxLevelAt(p.Rank)) + " at rank " + std::to_string(p.Rank);
        if (p.Id == selected && p.IsUnlock) selectedOwned = true;
    }
    if (!selectedOwned)
        return std::string("record.") + kind + ": the selected part " + std::to_string(selected) + " is not owned";
    return std::nullopt;
}

std::optional<std::string> CheckRecord(const game::ReplayRecordState& r, const VerifiedProgress& progress) {
    if (auto why = CheckParts("ships", r.Ships, game::Profile::SHIP_COUNT, r.Ship)) return why;
    if (auto why = CheckParts("subs", r.Subs, game::Profile::TINY_COUNT, r.Sub)) return why;
    if (auto why = CheckParts("cores", r.Cores, game::Profile::POWER_CORE_COUNT, r.Core)) return why;
    for (const game::ReplayDrone& d : r.Drones)
        if (d.Level < 0 || d.Level > game::RecordRepair::DRONE_MAX_LEVEL)
            return "record.drones " + std::to_string(d.Id) + ": level " + std::to_string(d.Level);
    if (r.Cards.size() > game::EnumNames<game::CardType>::NAMES.size())
        return std::string("record.cards: more kinds than the game has");
    for (const std::vector<bool>& levels : r.Cards)
        if (levels.size() > static_cast<size_t>(game::Card::LEVEL_COUNT))
            return std::string("record.cards: more levels than a card has");
    if (r.VipRank < 0 || r.VipRank > game::RecordRepair::MAX_VIP_RANK)
        return "record.vip: tier " + std::to_string(r.VipRank);
    // The record cannot be further on than the campaign this server has seen it play.
    const int completed = std::max(progress.CompletedStage, 0);
    if (r.LastCompleteStage < 0 || r.LastCompleteStage > completed)
        return "record.last_complete_stage: " + std::to_string(r.LastCompleteStage) +
               ", but this account has completed up to stage " + std::to_string(completed) + " with replays";
    return std::nullopt;
}

}  // namespace

const char* ClaimErrorName(ClaimError error) {
    switch (error) {
        case ClaimError::REPLAY_MISSING:
            return "REPLAY_MISSING";
        case ClaimError::REPLAY_TOO_LARGE:
            return "REPLAY_TOO_LARGE";
        case ClaimError::REPLAY_UNREADABLE:
            return "REPLAY_UNREADABLE";
        case ClaimError::OTHER_CONTENT:
            return "OTHER_CONTENT";
        case ClaimError::WRONG_MATCH:
            return "WRONG_MATCH";
        case ClaimError::RECORD_IMPOSSIBLE:
            return "RECORD_IMPOSSIBLE";
        case ClaimError::STAGE_LOCKED:
            return "STAGE_LOCKED";
        case ClaimError::REPLAY_MISMATCH:
            return "REPLAY_MISMATCH";
        case ClaimError::CLAIM_MISMATCH:
            return "CLAIM_MISMATCH";
        case ClaimError::NOT_VERIFIED:
            return "NOT_VERIFIED";
        case ClaimError::BUSY:
            return "BUSY";
        case ClaimError::VERIFY_TIMEOUT:
            return "VERIFY_TIMEOUT";
        case ClaimError::VERIFY_FAILED:
            return "VERIFY_FAILED";
    }
    return "VERIFY_FAILED";
}

int ClaimErrorStatus(ClaimError error) {
    switch (error) {
        case ClaimError::REPLAY_MISSING:
        case ClaimError::REPLAY_UNREADABLE:
        case ClaimError::WRONG_MATCH:
            return 400;
        case ClaimError::REPLAY_TOO_LARGE:
            return 413;
        case ClaimError::BUSY:
        case ClaimError::VERIFY_TIMEOUT:
        case ClaimError::VERIFY_FAILED:
            return 503;
        default:
            return 403;
    }
}

std::optional<Claim> ReadClaim(const std::string& board, const std::string& score, const std::string& stage,
                               const std::string& mode, std::string& reason) {
    Claim claim;
    if (board == "endless") {
        const auto kills = ParseBounded(score, 0, ENDLESS_MAX);
        if (!kills) {
            reason = "score: not a whole number from 0 to " + std::to_string(ENDLESS_MAX);
            return std::nullopt;
        }
        claim.What = Claim::Kind::ENDLESS;
        claim.Kills = *kills;
        return claim;
    }
    if (board == "level") {
        const auto s = ParseBounded(stage, 0, CAMPAIGN_STAGES - 1);
        if (!s) {
            reason = "stage: not a whole number from 0 to " + std::to_string(CAMPAIGN_STAGES - 1);
            return std::nullopt;
        }
        const auto m = ParseBounded(mode.empty() ? "0" : mode, 0, game::GameMode::COUNT - 1);
        if (!m) {
            reason = "mode: 0 (normal), 1 (hard) or 2 (hell)";
            return std::nullopt;
        }
        claim.What = Claim::Kind::STAGE;
        claim.Stage = static_cast<int>(*s);
        claim.Mode = static_cast<int>(*m);
        return claim;
    }
    reason = "board: \"level\" or \"endless\"";
    return std::nullopt;
}

std::optional<ClaimRefusal> CheckBeforeReplay(const game::Replay& replay, const Claim& claim,
                                              const VerifiedProgress& progress, const std::string& contentHash) {
    const game::ReplayHeader& h = replay.Header;
    if (h.Content != contentHash)
        return Refusal(ClaimError::OTHER_CONTENT,
                       "the replay was made with content " + h.Content + "; this server plays " + contentHash);
    if (claim.What == Claim::Kind::ENDLESS) {
        if (h.Match != game::ReplayMatch::ENDLESS)
            return Refusal(ClaimError::WRONG_MATCH, "an endless score needs the replay of an endless run");
        if (progress.CompletedStage < game::SelectStage::ENDLESS_REQUIRE - 1)
            return Refusal(ClaimError::STAGE_LOCKED, "endless opens with stage " +
                                                         std::to_string(game::SelectStage::ENDLESS_REQUIRE + 1) +
                                                         "; this account has not proved it open");
    } else {
        if (h.Match != game::ReplayMatch::STAGE || h.Stage != claim.Stage || h.Mode != claim.Mode)
            return Refusal(ClaimError::WRONG_MATCH, "the replay is not of stage " + std::to_string(claim.Stage) +
                                                        " in mode " + std::to_string(claim.Mode));
        // NORMAL opens a stage after the one before it; the harder modes open on a stage
        // already completed.
        const int open = claim.Mode == game::GameMode::NORMAL ? progress.CompletedStage + 1 : progress.CompletedStage;
        if (claim.Stage > open)
            return Refusal(ClaimError::STAGE_LOCKED, "stage " + std::to_string(claim.Stage) + " in mode " +
                                                         std::to_string(claim.Mode) +
                                                         " is not open for this account yet");
    }
    if (auto why = CheckRecord(h.Record, progress)) return Refusal(ClaimError::RECORD_IMPOSSIBLE, *why);
    // The replay's own result must already say what is claimed.
    if (auto wrong = CheckResimulated(replay.Result, claim))
        return Refusal(ClaimError::CLAIM_MISMATCH, "the replay's result: " + wrong->Reason);
    return std::nullopt;
}

std::optional<ClaimRefusal> CheckResimulated(const game::ReplayResult& result, const Claim& claim) {
    if (claim.What == Claim::Kind::ENDLESS) {
        if (result.Kills != claim.Kills)
            return Refusal(ClaimError::CLAIM_MISMATCH, "the run destroyed " + std::to_string(result.Kills) +
                                                           " enemies, not " + std::to_string(claim.Kills));
    } else if (result.Outcome != "victory") {
        return Refusal(ClaimError::CLAIM_MISMATCH, "the match ended in " + result.Outcome + ", not a victory");
    }
    return std::nullopt;
}

VerifiedProgress Proves(const Claim& claim) {
    VerifiedProgress proved;
    if (claim.What == Claim::Kind::ENDLESS)
        proved.BestEndless = claim.Kills;
    else if (claim.Mode == game::GameMode::NORMAL)
        proved.CompletedStage = claim.Stage;
    return proved;
}

std::optional<ClaimRefusal> CheckRowAgainstProgress(const RankRow& row, const VerifiedProgress& progress) {
    const int level = std::max(progress.CompletedStage, 0);
    const int stars = STARS_PER_STAGE * (progress.CompletedStage + 1);
    if (row.Level > level)
        return Refusal(ClaimError::NOT_VERIFIED, "data[level]: " + std::to_string(row.Level) +
                                                     " is past the stages this account completed with replays (" +
                                                     std::to_string(level) + ")");
    if (row.Star > stars)
        return Refusal(ClaimError::NOT_VERIFIED, "data[star]: " + std::to_string(row.Star) + " is more than " +
                                                     std::to_string(stars) + " stages verified can give");
    if (row.EndlessPoint > progress.BestEndless)
        return Refusal(ClaimError::NOT_VERIFIED, "data[endless_point]: " + std::to_string(row.EndlessPoint) +
                                                     " is more than the best run verified (" +
                                                     std::to_string(progress.BestEndless) + ")");
    return std::nullopt;
}

}  // namespace server
