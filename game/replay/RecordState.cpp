#include "game/replay/RecordState.h"

#include <algorithm>

#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"

namespace game {

namespace {

std::vector<ReplayPart> CaptureParts(const std::vector<Part>& parts) {
    std::vector<ReplayPart> out;
    for (const Part& p : parts) out.push_back(ReplayPart{p.Id, p.Level, p.Rank, p.IsUnlock});
    return out;
}

void ApplyParts(const std::vector<ReplayPart>& from, std::vector<Part>& parts) {
    for (const ReplayPart& r : from) {
        auto it = std::find_if(parts.begin(), parts.end(), [&](const Part& p) { return p.Id == r.Id; });
        if (it == parts.end()) continue;  // a part this game does not have is not flown
        it->Level = r.Level;
        it->Rank = r.Rank;
        it->IsUnlock = r.IsUnlock;
    }
}

}  // namespace

ReplayRecordState CaptureRecordState() {
    DataManager& data = DataManager::Instance();
    const Profile& profile = data.Record().PlayerProfile;
    ReplayRecordState s;
    s.Ship = data.CurrentShip;
    s.Sub = data.CurrentTinyShip;
    s.Core = data.CurrentPowerCore;
    s.Ships = CaptureParts(profile.ShipParts);
    s.Subs = CaptureParts(profile.TinyParts);
    s.Cores = CaptureParts(profile.PowerCoreParts);
    for (const DroneInfo& d : profile.ListDroneInfos) s.Drones.push_back(ReplayDrone{d.Id, d.Level, d.IsUnlock});
    for (const Card& c : profile.CardsInfo) s.Cards.push_back(c.IsUnlock);
    s.Boosters = data.ListBoosters;
    s.VipRank = profile.VipRank;
    s.LastCompleteStage = data.LastCompleteStage();
    const DataGame& record = data.Record();
    s.ModeControl = record.ModeControl;
    const TutorialInfo& t = record.TutorialInfo;
    s.Hints = {t.FirstPowerUp, t.FirstDamaged, t.FirstPart, t.FirstUpgrade};
    return s;
}

void ApplyRecordState(const ReplayRecordState& s) {
    DataManager& data = DataManager::Instance();
    DataGame& record = data.Record();
    record.IsFirstTimeOpen = false;
    Profile& profile = record.PlayerProfile;
    ApplyParts(s.Ships, profile.ShipParts);
    ApplyParts(s.Subs, profile.TinyParts);
    ApplyParts(s.Cores, profile.PowerCoreParts);
    for (const ReplayDrone& r : s.Drones) {
        for (DroneInfo& d : profile.ListDroneInfos) {
            if (d.Id != r.Id) continue;
            d.Level = r.Level;
            d.IsUnlock = r.IsUnlock;
        }
    }
    for (size_t i = 0; i < s.Cards.size() && i < profile.CardsInfo.size(); ++i) {
        std::vector<bool>& levels = profile.CardsInfo[i].IsUnlock;
        for (size_t l = 0; l < levels.size(); ++l) levels[l] = l < s.Cards[i].size() && s.Cards[i][l];
    }
    profile.VipRank = s.VipRank;
    record.ModeControl = s.ModeControl;
    record.TutorialInfo.FirstPowerUp = s.Hints[0];
    record.TutorialInfo.FirstDamaged = s.Hints[1];
    record.TutorialInfo.FirstPart = s.Hints[2];
    record.TutorialInfo.FirstUpgrade = s.Hints[3];
    for (StageInfo& stage : record.ListStages) {
        if (stage.Id > s.LastCompleteStage || stage.MissionsStatus.empty()) continue;
        // Stage 0 counts as completed only when the state says a later one is (0 means none too).
        if (s.LastCompleteStage == 0) continue;
        stage.MissionsStatus[0].IsComplete = true;
        stage.IsOpen = true;
    }
    profile.DefaultShip = s.Ship;
    profile.DefaultTinyShip = s.Sub;
    profile.DefaultPowerCore = s.Core;
    data.CurrentShip = s.Ship;
    data.CurrentTinyShip = s.Sub;
    data.CurrentPowerCore = s.Core;
    data.ListBoosters = s.Boosters;
}

}  // namespace game
