// Preference: owner of the saved record. One instance per process (Instance()); it
// creates the record with its defaults, loads it from the preference store under the
// key "Drelmoor", repairs it (FixData), and writes it back as one XML document at
// every save point (SaveData). Everything else changes the record in place.
//
// A stored text that cannot be read, or holds values the game cannot use, is never
// thrown away: it is kept under the first free key "Drelmoor.unreadable.<n>" (n = 1,
// 2, ...; an earlier kept text is never overwritten), and the game starts from defaults
// (or, when only some values were unreadable or unusable, from everything sound). A
// store file that was not a store at all is set aside by the store itself, and a new
// game starts. Each of these, and an imported record, leaves a notice for the player
// under the key "Drelmoor.notice", so it waits across runs (a game closed inside the
// tutorial) until the Main screen takes it (TakeNotice, one notice at a time).
//
// A save the store cannot keep (a full device, a read-only or forbidden save folder)
// changes nothing stored; the game runs on, a notice saying why waits for the Main
// screen (once per cause), and every later save point tries again — when one succeeds,
// the player is told that saving works again.
//
// What must stay true: SaveData writes nothing before loading has finished; a save
// never replaces a stored text that could not be read until that text has been kept;
// a notice is shown once.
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
    /// Key of the notices waiting for the player, across runs, until they are shown.
    static constexpr std::string_view NOTICE_KEY = "Drelmoor.notice";

    /// Notice when the stored record could not be read at all.
    static constexpr std::string_view NOTICE_UNREADABLE =
        "YOUR SAVED GAME COULD NOT BE READ, SO A NEW GAME HAS BEEN STARTED. A COPY OF THE OLD SAVE IS KEPT ON "
        "THIS DEVICE.";
    /// Notice when some values of the stored record could not be read.
    static constexpr std::string_view NOTICE_PARTLY_UNREADABLE =
        "PART OF YOUR SAVED GAME COULD NOT BE READ AND WAS RESET. A COPY OF THE OLD SAVE IS KEPT ON THIS DEVICE.";
    /// Notice when some values of the stored record could not be used and were repaired.
    static constexpr std::string_view NOTICE_REPAIRED =
        "SOME VALUES IN YOUR SAVED GAME COULD NOT BE USED AND WERE SET TO THE NEAREST GOOD ONES. A COPY OF THE OLD "
        "SAVE IS KEPT ON THIS DEVICE.";
    /// Notice after a record was imported from a file.
    static constexpr std::string_view NOTICE_IMPORTED =
        "YOUR SAVED GAME WAS REPLACED BY THE ONE YOU IMPORTED. THE PREVIOUS ONE IS KEPT ON THIS DEVICE.";
    /// Notice after a record was imported into a store that held none.
    static constexpr std::string_view NOTICE_IMPORTED_FRESH = "YOUR SAVED GAME WAS IMPORTED.";
    /// Notice when saves are kept again after the player was told they were not.
    static constexpr std::string_view NOTICE_SAVING_AGAIN = "YOUR PROGRESS IS BEING SAVED AGAIN.";
    /// Notice when the record cannot be saved, by cause.
    static std::string_view CannotSaveNotice(engine::StoreFault fault);

    /// The process-wide instance, created on first use over engine::Preferences::store();
    /// creating it loads the record.
    static Preference& Instance();
    /// Drops the process-wide instance (tests; after replacing the process-wide store).
    static void DestroyInstance();

    /// Loads (or creates) the record from `store`, which must outlive this object.
    explicit Preference(engine::PreferenceStore& store);

    /// The live record.
    game::DataGame DataGame;

    /// Writes the record; false when nothing was kept: before loading finished, or when
    /// the store refused the write or can keep it for this run only (saveFault() says why).
    bool SaveData();
    /// Reads the stored record into DataGame (construction only).
    void LoadData();
    /// Repairs a loaded record (construction only): DataGame::STAGE_COUNT stages, no array
    /// shorter than the game indexes it, and every value one the game can use (RecordRepair).
    void FixData();

    /// True once loading has finished.
    bool isLoaded() const { return _isLoad; }
    /// True while a notice waits for the player.
    bool HasNotice() const { return !_notices.empty() || !_saveNotice.empty(); }
    /// The next waiting notice, once (oldest first, the one about saving last); taking it
    /// clears it, in the store too.
    std::optional<std::string> TakeNotice();
    /// The key the unreadable text was kept under at loading; empty when none was.
    const std::string& keptKey() const { return _keptKey; }
    /// What could not be read at loading (empty when the record read cleanly).
    const std::vector<RecordProblem>& loadProblems() const { return _problems; }
    /// What FixData set to a usable value (empty for a sound record).
    const std::vector<RecordProblem>& repairs() const { return _repairs; }
    /// Why the last save was not kept; NONE when it was.
    engine::StoreFault saveFault() const { return _saveFault; }

    /// Why a text is kept aside: it could not be read cleanly at loading (an error in the
    /// log), or an import replaced a sound record (only news, not an error).
    enum class KeepReason { UNREADABLE, REPLACED_BY_IMPORT };
    /// Keeps `text` in `store` under the first free kept-aside key; that key, or empty
    /// (logged) when the store refused.
    static std::string KeepAside(engine::PreferenceStore& store, std::string_view text,
                                 KeepReason reason = KeepReason::UNREADABLE);
    /// The kept-aside keys of `store`, oldest first.
    static std::vector<std::string> KeptKeys(const engine::PreferenceStore& store);
    /// Adds `notice` to those waiting in `store` for the next Main screen (once); false
    /// when the store refused.
    static bool AddStoredNotice(engine::PreferenceStore& store, std::string_view notice);

private:
    /// Adds a notice that waits across runs.
    void AddNotice(std::string_view notice);
    /// A save was not kept for `fault`: the player is told once per cause.
    void SaveFailed(engine::StoreFault fault);

    engine::PreferenceStore& _store;
    bool _isLoad = false;
    int32_t _maxStage = game::DataGame::STAGE_COUNT;
    /// The unreadable text while it could not yet be kept aside.
    std::optional<std::string> _pendingKeep;
    std::string _keptKey;
    /// Notices waiting across runs, oldest first (as stored under NOTICE_KEY).
    std::vector<std::string> _notices;
    /// The notice about saving, for this run only.
    std::string _saveNotice;
    engine::StoreFault _saveFault = engine::StoreFault::NONE;
    /// The player has seen the notice of the current save fault.
    bool _saveFaultShown = false;
    std::vector<RecordProblem> _problems;
    std::vector<RecordProblem> _repairs;
    /// Document buffer reused by every save.
    std::string _document;
};

}  // namespace game
