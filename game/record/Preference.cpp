#include "game/record/Preference.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

namespace game {
namespace {

std::unique_ptr<Preference>& Current() {
    static std::unique_ptr<Preference> instance;
    return instance;
}

// Pads `items` up to the length the game indexes, taking the missing tail from a
// fresh array. Never shortens and never reorders what was loaded.
template <class T>
void PadTo(std::vector<T>& items, const std::vector<T>& fresh) {
    if (items.size() >= fresh.size()) return;
    items.insert(items.end(), fresh.begin() + static_cast<ptrdiff_t>(items.size()), fresh.end());
}

void PadFlags(std::vector<bool>& flags, size_t length) {
    if (flags.size() < length) flags.resize(length, false);
}

}  // namespace

Preference& Preference::Instance() {
    auto& instance = Current();
    if (!instance) instance = std::make_unique<Preference>(engine::Preferences::store());
    return *instance;
}

void Preference::DestroyInstance() { Current().reset(); }

Preference::Preference(engine::PreferenceStore& store) : _store(store) {
    _document.reserve(128 * 1024);
    LoadData();
}

void Preference::LoadData() {
    _isLoad = false;
    std::optional<std::string> stored = _store.GetString(DATA);
    if (!stored) {
        if (const auto number = _store.GetInt(DATA)) {
            stored = std::to_string(*number);  // not a record; handled as unreadable below
        } else {
            // First start: the defaults are the record, written at once.
            _isLoad = true;
            SaveData();
            return;
        }
    }

    RecordReadResult read = RecordXml::Read(*stored);
    _problems = std::move(read.Problems);
    if (!read.Record) {
        engine::Log::Error("saved record '" + std::string(DATA) + "' cannot be read (" + read.Error +
                           "); starting from defaults");
        DataGame = game::DataGame{};
        _notice = NOTICE_UNREADABLE;
    } else {
        DataGame = std::move(*read.Record);
        FixData();
        for (const auto& p : _problems)
            engine::Log::Error("saved record '" + std::string(DATA) + "': " + p.Field + ": " + p.Reason +
                               "; the default is used");
        if (!_problems.empty()) _notice = NOTICE_PARTLY_UNREADABLE;
    }
    _isLoad = true;
    if (_notice.empty()) return;

    // Keep the text before anything can replace it, then store what the game now
    // plays with, so the next start reads cleanly and the notice shows once.
    if (!KeepAside(*stored)) _pendingKeep = std::move(*stored);
    SaveData();
}

bool Preference::KeepAside(const std::string& text) {
    for (int n = 1;; ++n) {
        std::string key = std::string(UNREADABLE_PREFIX) + std::to_string(n);
        if (_store.HasKey(key)) continue;
        if (!_store.SetString(key, text)) {
            engine::Log::Error("saved record: the unreadable text could not be kept under '" + key +
                               "'; the record will not be saved over it until it is");
            return false;
        }
        engine::Log::Error("saved record: the unreadable text is kept under '" + key + "'");
        _keptKey = std::move(key);
        return true;
    }
}

void Preference::FixData() {
    game::DataGame& d = DataGame;
    d.MaxStage = _maxStage;
    if (static_cast<int32_t>(d.ListStages.size()) < _maxStage) {
        std::vector<StageInfo> stages = game::DataGame::FreshStages(_maxStage);
        std::move(d.ListStages.begin(), d.ListStages.end(), stages.begin());
        d.ListStages = std::move(stages);
    }

    // The game indexes these arrays by position (stage missions by 3 x mode + mission,
    // boosters by BoosterType, cards by CardType, ...); a stored array shorter than
    // that (an edited or damaged record) would be read past its end, so its missing
    // tail is filled with fresh entries. Longer arrays are kept as they are.
    const std::vector<MissionStatus> missions = StageInfo::FreshMissions();
    for (StageInfo& stage : d.ListStages) PadTo(stage.MissionsStatus, missions);
    PadFlags(d.ReceiveDailyCombo, game::DataGame::DAILY_COMBO_COUNT);
    PadFlags(d.ReceiveLevelReward, game::DataGame::LEVEL_REWARD_COUNT);

    Profile& p = d.PlayerProfile;
    PadTo(p.ShipParts, Profile::FreshParts(PartType::MAIN, Profile::SHIP_COUNT));
    PadTo(p.TinyParts, Profile::FreshParts(PartType::SUB, Profile::TINY_COUNT));
    PadTo(p.PowerCoreParts, Profile::FreshParts(PartType::COREPOWER, Profile::POWER_CORE_COUNT));
    PadTo(p.ListDroneInfos, Profile::FreshDrones());
    if (p.NumBoosters.size() < static_cast<size_t>(Profile::BOOSTER_COUNT))
        p.NumBoosters.resize(Profile::BOOSTER_COUNT, 0);
    PadTo(p.CardsInfo, Profile::FreshCards());
    for (Card& card : p.CardsInfo) PadFlags(card.IsUnlock, Card::LEVEL_COUNT);
    PadFlags(p.VipRewardReceiver, Profile::VIP_REWARD_COUNT);

    // Achievements are found by kind; a kind missing from the stored array is added
    // at the end, fresh, and the stored order is kept.
    for (int32_t kind = 0; kind < game::DataGame::ACHIEVE_COUNT; ++kind) {
        const auto type = static_cast<AchieveType>(kind);
        const bool present = std::any_of(d.AchieveInfos.begin(), d.AchieveInfos.end(),
                                         [type](const AchieveInfo& a) { return a.AchieveType == type; });
        if (!present) d.AchieveInfos.emplace_back(type);
    }
}

bool Preference::SaveData() {
    if (!_isLoad) return false;
    if (_pendingKeep) {
        if (!KeepAside(*_pendingKeep)) return false;
        _pendingKeep.reset();
    }
    RecordXml::Write(DataGame, _document);
    if (!_store.SetString(DATA, _document)) {
        engine::Log::Error("saved record: writing '" + std::string(DATA) + "' failed; the last saved record is kept");
        return false;
    }
    return true;
}

std::optional<std::string> Preference::TakeLoadNotice() {
    if (_notice.empty()) return std::nullopt;
    std::optional<std::string> notice = std::move(_notice);
    _notice.clear();
    return notice;
}

}  // namespace game
