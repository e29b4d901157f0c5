#include "game/record/RecordTransfer.h"

#include "engine/core/Log.h"
#include "game/record/Preference.h"
#include "game/record/RecordXml.h"

namespace game {
namespace {

constexpr size_t PROBLEMS_SHOWN = 3;

/// The text under `key` as the record's loader sees it (an integer as its digits).
std::optional<std::string> StoredText(const engine::PreferenceStore& store, std::string_view key) {
    if (auto text = store.GetString(key)) return text;
    if (auto number = store.GetInt(key)) return std::to_string(*number);
    return std::nullopt;
}

bool Kept(engine::PreferenceStore& store) { return store.Fault() == engine::StoreFault::NONE; }

std::string Why(const engine::PreferenceStore& store) {
    const engine::StoreFault fault = store.Fault();
    return std::string(engine::StoreFaultText(fault == engine::StoreFault::NONE ? engine::StoreFault::FAILED : fault));
}

}  // namespace

std::optional<std::string> RecordTransfer::Export(const engine::PreferenceStore& store, std::string_view key) {
    return StoredText(store, key);
}

std::string RecordTransfer::Check(std::string_view document) {
    const RecordReadResult read = RecordXml::Read(document);
    if (!read.Record) return "not a saved game: " + read.Error;
    if (read.Problems.empty()) return {};
    std::string why =
        std::to_string(read.Problems.size()) + " value" + (read.Problems.size() == 1 ? "" : "s") + " cannot be read: ";
    for (size_t i = 0; i < read.Problems.size() && i < PROBLEMS_SHOWN; ++i) {
        if (i) why += "; ";
        why += read.Problems[i].Field + ": " + read.Problems[i].Reason;
    }
    if (read.Problems.size() > PROBLEMS_SHOWN) why += "; ...";
    return why;
}

RecordTransfer::ImportResult RecordTransfer::Import(engine::PreferenceStore& store, std::string_view document) {
    ImportResult result;
    result.Error = Check(document);
    if (!result.Error.empty()) return result;

    if (const std::optional<std::string> current = StoredText(store, Preference::DATA)) {
        result.KeptKey = Preference::KeepAside(store, *current, Preference::KeepReason::REPLACED_BY_IMPORT);
        if (result.KeptKey.empty() || !Kept(store)) {
            result.Error = "the current saved game could not be kept aside (" + Why(store) + "); nothing was changed";
            if (!result.KeptKey.empty()) store.DeleteKey(result.KeptKey);
            result.KeptKey.clear();
            return result;
        }
    }
    if (!store.SetString(Preference::DATA, document) || !Kept(store)) {
        result.Error = "the imported saved game could not be stored (" + Why(store) + ")";
        // The current record is untouched; its extra kept copy goes again.
        if (!result.KeptKey.empty() && store.DeleteKey(result.KeptKey)) result.Error += "; nothing was changed";
        result.KeptKey.clear();
        return result;
    }
    result.Ok = true;
    // Notices still waiting were about the record just replaced; only this one is news.
    const std::string_view notice =
        result.KeptKey.empty() ? Preference::NOTICE_IMPORTED_FRESH : Preference::NOTICE_IMPORTED;
    if (!store.SetString(Preference::NOTICE_KEY, notice))
        engine::Log::Warning("saved record: imported, but the notice for the player could not be stored");
    return result;
}

std::string RecordTransfer::Describe(std::string_view text) {
    const RecordReadResult read = RecordXml::Read(text);
    if (!read.Record) return "not a saved game (" + read.Error + ")";
    const DataGame& d = *read.Record;
    const Profile& p = d.PlayerProfile;
    int32_t openStages = 0, stars = 0;
    for (const StageInfo& stage : d.ListStages) {
        if (stage.IsOpen) ++openStages;
        for (const MissionStatus& m : stage.MissionsStatus) stars += m.IsComplete ? 1 : 0;
    }
    std::string summary = "coins " + std::to_string(p.Coin) + ", gems " + std::to_string(p.Gem) + ", energy " +
                          std::to_string(p.Energy) + ", stage " + std::to_string(d.CurrentStage + 1) + " selected, " +
                          std::to_string(openStages) + " open, " + std::to_string(stars) + " stars";
    if (d.IsFirstTimeOpen) summary += ", tutorial not played";
    if (!read.Problems.empty())
        summary += "; " + std::to_string(read.Problems.size()) + " value" + (read.Problems.size() == 1 ? "" : "s") +
                   " unreadable";
    return summary;
}

std::vector<SavedCopy> RecordTransfer::List(const engine::PreferenceStore& store) {
    std::vector<SavedCopy> copies;
    std::vector<std::string> keys = Preference::KeptKeys(store);
    keys.insert(keys.begin(), std::string(Preference::DATA));
    for (const std::string& key : keys) {
        const std::optional<std::string> text = StoredText(store, key);
        if (!text) continue;
        copies.push_back({key, text->size(), Describe(*text)});
    }
    return copies;
}

}  // namespace game
