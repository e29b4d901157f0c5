// Preference: owner of the saved record. One instance per process (Instance()); it
// creates the record with its defaults, loads it from the preference store under the
// key "Drelmoor", repairs it (FixData), and writes it back as one XML document at
// every save point (SaveData). Everything else changes Preference::Instance().DataGame
// in place.
//
// A stored text that cannot be read is never thrown away: it is kept under the first
// free key "Drelmoor.unreadable.<n>" (n = 1, 2, ...; an earlier kept text is never
// overwritten), the game starts from defaults (or, when only some values were
// unreadable, from everything that could be read), and a notice for the player waits
// until the Main screen takes it (TakeLoadNotice).
//
// What must stay true: SaveData writes nothing before loading has finished; a save
// never replaces a stored text that could not be read until that text has been kept.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/PreferenceStore.h"
#include "game/record/DataGame.h"
#include "game/record/RecordXml.h"

namespace game {

class Preference {
public:
    /// The preference-store key of the record.
    static constexpr std::string_view DATA = "Drelmoor";
    /// Keys under which unreadable stored texts are kept: this prefix and 1, 2, ...
    static constexpr std::string_view UNREADABLE_PREFIX = "Drelmoor.unreadable.";
    /// Notice when the stored record could not be read at all.
    static constexpr std::string_view NOTICE_UNREADABLE =
        "YOUR SAVED GAME COULD NOT BE READ, SO A NEW GAME HAS BEEN STARTED. A COPY OF THE OLD SAVE IS KEPT ON "
        "THIS DEVICE.";
    /// Notice when some values of the stored record could not be read.
    static constexpr std::string_view NOTICE_PARTLY_UNREADABLE =
        "PART OF YOUR SAVED GAME COULD NOT BE READ AND WAS RESET. A COPY OF THE OLD SAVE IS KEPT ON THIS DEVICE.";

    /// The process-wide instance, created on first use over engine::Preferences::store();
    /// creating it loads the record.
    static Preference& Instance();
    /// Drops the process-wide instance (tests; after replacing the process-wide store).
    static void DestroyInstance();

    /// Loads (or creates) the record from `store`, which must outlive this object.
    explicit Preference(engine::PreferenceStore& store);

    /// The live record.
    game::DataGame DataGame;

    /// Writes the record; false (nothing written) before loading finished or when the
    /// store refused the write.
    bool SaveData();
    /// Reads the stored record into DataGame (construction only).
    void LoadData();
    /// Repairs a loaded record (construction only): DataGame::STAGE_COUNT stages, and no
    /// array shorter than the game indexes it.
    void FixData();

    /// True once loading has finished.
    bool isLoaded() const { return _isLoad; }
    /// True while a notice about an unreadable record waits for the player.
    bool HasLoadNotice() const { return !_notice.empty(); }
    /// The waiting notice, once; taking it clears it.
    std::optional<std::string> TakeLoadNotice();
    /// The key the unreadable text was kept under at loading; empty when none was.
    const std::string& keptKey() const { return _keptKey; }
    /// What could not be read at loading (empty when the record read cleanly).
    const std::vector<RecordProblem>& loadProblems() const { return _problems; }

private:
    /// Keeps `text` under the first free unreadable key; false when the store refused.
    bool KeepAside(const std::string& text);

    engine::PreferenceStore& _store;
    bool _isLoad = false;
    int32_t _maxStage = game::DataGame::STAGE_COUNT;
    /// The unreadable text while it could not yet be kept aside.
    std::optional<std::string> _pendingKeep;
    std::string _keptKey;
    std::string _notice;
    std::vector<RecordProblem> _problems;
    /// Document buffer reused by every save.
    std::string _document;
};

}  // namespace game
