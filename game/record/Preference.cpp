#include "game/record/Preference.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/record/RecordRepair.h"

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

// The waiting notices as stored: one text, the notices apart by a blank line (which none
// of them holds).
constexpr std::string_view NOTICE_SEPARATOR = "\n\n";

std::vector<std::string> SplitNotices(std::string_view stored) {
    std::vector<std::string> notices;
    while (!stored.empty()) {
        const size_t end = stored.find(NOTICE_SEPARATOR);
        if (end != 0) notices.emplace_back(stored.substr(0, end));
        if (end == std::string_view::npos) break;
        stored.remove_prefix(end + NOTICE_SEPARATOR.size());
    }
    return notices;
}

std::string JoinNotices(const std::vector<std::string>& notices) {
    std::string stored;
    for (const std::string& notice : notices) {
        if (!stored.empty()) stored += NOTICE_SEPARATOR;
        stored += notice;
    }
    return stored;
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

std::string_view Preference::CannotSaveNotice(engine::StoreFault fault) {
    switch (fault) {
        case engine::StoreFault::FULL:
            return "YOUR PROGRESS CANNOT BE SAVED: THIS DEVICE HAS NO SPACE LEFT. FREE SOME SPACE AND THE GAME WILL "
                   "SAVE AGAIN.";
        case engine::StoreFault::READ_ONLY:
            return "YOUR PROGRESS CANNOT BE SAVED: YOUR SAVED GAME CAN ONLY BE READ, NOT WRITTEN. ALLOW WRITING TO IT "
                   "AND THE GAME WILL SAVE AGAIN.";
        case engine::StoreFault::DENIED:
            return "YOUR PROGRESS CANNOT BE SAVED: THE GAME IS NOT ALLOWED TO USE ITS SAVE FOLDER. ALLOW IT AND THE "
                   "GAME WILL SAVE AGAIN.";
        case engine::StoreFault::BUSY:
            return "YOUR PROGRESS CANNOT BE SAVED: ANOTHER PROGRAM IS USING YOUR SAVED GAME. CLOSE IT AND THE GAME "
                   "WILL SAVE AGAIN.";
        default:
            return "YOUR PROGRESS CANNOT BE SAVED: THIS DEVICE REFUSED TO WRITE IT. THE GAME WILL KEEP TRYING.";
    }
}

void Preference::LoadData() {
    _isLoad = false;
    _notices = SplitNotices(_store.GetString(NOTICE_KEY).value_or(""));
    if (!_store.setAsidePath().empty()) {
        engine::Log::Error("saved record: the store file could not be read and is kept as " + _store.setAsidePath() +
                           "; a new game starts");
        AddNotice(NOTICE_UNREADABLE);
    }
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
    _repairs.clear();
    if (!read.Record) {
        engine::Log::Error("saved record '" + std::string(DATA) + "' cannot be read (" + read.Error +
                           "); starting from defaults");
        DataGame = game::DataGame{};
        AddNotice(NOTICE_UNREADABLE);
    } else {
        DataGame = std::move(*read.Record);
        FixData();
        for (const auto& p : _problems)
            engine::Log::Error("saved record '" + std::string(DATA) + "': " + p.Field + ": " + p.Reason +
                               "; the default is used");
        for (const auto& r : _repairs)
            engine::Log::Error("saved record '" + std::string(DATA) + "': " + r.Field + ": " + r.Reason);
        if (!_problems.empty()) AddNotice(NOTICE_PARTLY_UNREADABLE);
        if (!_repairs.empty()) AddNotice(NOTICE_REPAIRED);
    }
    _isLoad = true;
    if (read.Record && _problems.empty() && _repairs.empty()) return;

    // Keep the text before anything can replace it, then store what the game now
    // plays with, so the next start reads cleanly and the notice shows once.
    _keptKey = KeepAside(_store, *stored);
    if (_keptKey.empty()) _pendingKeep = std::move(*stored);
    SaveData();
}

std::string Preference::KeepAside(engine::PreferenceStore& store, std::string_view text, KeepReason reason) {
    for (int n = 1;; ++n) {
        std::string key = std::string(UNREADABLE_PREFIX) + std::to_string(n);
        if (store.HasKey(key)) continue;
        if (!store.SetString(key, text)) {
            engine::Log::Error("saved record: the stored text could not be kept under '" + key +
                               "'; the record will not be saved over it until it is");
            return {};
        }
        if (reason == KeepReason::REPLACED_BY_IMPORT)
            engine::Log::Info("saved record: the saved game an import replaced is kept under '" + key + "'");
        else
            engine::Log::Error("saved record: the stored text is kept under '" + key + "'");
        return key;
    }
}

std::vector<std::string> Preference::KeptKeys(const engine::PreferenceStore& store) {
    std::vector<std::pair<long long, std::string>> numbered;
    for (std::string& key : store.Keys()) {
        if (key.size() <= UNREADABLE_PREFIX.size() || key.compare(0, UNREADABLE_PREFIX.size(), UNREADABLE_PREFIX) != 0)
            continue;
        const std::string_view digits = std::string_view(key).substr(UNREADABLE_PREFIX.size());
        long long n = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (ec != std::errc() || end != digits.data() + digits.size()) continue;
        numbered.emplace_back(n, std::move(key));
    }
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::string> keys;
    keys.reserve(numbered.size());
    for (auto& [n, key] : numbered) keys.push_back(std::move(key));
    return keys;
}

bool Preference::AddStoredNotice(engine::PreferenceStore& store, std::string_view notice) {
    std::vector<std::string> waiting = SplitNotices(store.GetString(NOTICE_KEY).value_or(""));
    if (std::find(waiting.begin(), waiting.end(), notice) != waiting.end()) return true;
    waiting.emplace_back(notice);
    return store.SetString(NOTICE_KEY, JoinNotices(waiting));
}

void Preference::AddNotice(std::string_view notice) {
    if (std::find(_notices.begin(), _notices.end(), notice) != _notices.end()) return;
    _notices.emplace_back(notice);
    // Stored so that it waits across runs; when the store refuses, this run still shows it.
    if (!_store.SetString(NOTICE_KEY, JoinNotices(_notices)))
        engine::Log::Error("saved record: the notice for the player could not be stored; it shows in this run only");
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

    _repairs = RecordRepair::Repair(d);
}

bool Preference::SaveData() {
    if (!_isLoad) return false;
    if (_pendingKeep) {
        _keptKey = KeepAside(_store, *_pendingKeep);
        if (_keptKey.empty()) {
            SaveFailed(_store.Fault());
            return false;
        }
        _pendingKeep.reset();
    }
    RecordXml::Write(DataGame, _document);
    const bool written = _store.SetString(DATA, _document);
    const engine::StoreFault fault = _store.Fault();
    if (!written || fault != engine::StoreFault::NONE) {
        engine::Log::Error("saved record: writing '" + std::string(DATA) + "' was not kept (" +
                           std::string(engine::StoreFaultText(fault)) + "); the last saved record is kept");
        SaveFailed(fault);
        return false;
    }
    if (_saveFault != engine::StoreFault::NONE) {
        engine::Log::Info("saved record: saving works again");
        // Only a player who was told that saving failed needs to hear that it works again.
        _saveNotice = _saveFaultShown ? std::string(NOTICE_SAVING_AGAIN) : std::string();
        _saveFault = engine::StoreFault::NONE;
        _saveFaultShown = false;
    }
    return true;
}

void Preference::SaveFailed(engine::StoreFault fault) {
    if (fault == engine::StoreFault::NONE) fault = engine::StoreFault::FAILED;
    if (fault == _saveFault) return;  // told already (or about to be)
    _saveFault = fault;
    _saveFaultShown = false;
    _saveNotice = CannotSaveNotice(fault);
}

std::optional<std::string> Preference::TakeNotice() {
    if (!_notices.empty()) {
        std::string text = std::move(_notices.front());
        _notices.erase(_notices.begin());
        const bool cleared =
            _notices.empty() ? _store.DeleteKey(NOTICE_KEY) : _store.SetString(NOTICE_KEY, JoinNotices(_notices));
        if (!cleared)
            engine::Log::Error("saved record: a shown notice could not be cleared from the store; it may show again");
        return text;
    }
    if (_saveNotice.empty()) return std::nullopt;
    _saveFaultShown = _saveFault != engine::StoreFault::NONE;
    return std::exchange(_saveNotice, std::string());
}

}  // namespace game
