// RecordTransfer: the saved record carried out of a store and into one, so a player can
// back it up, move it to another machine and restore it. Export gives the stored
// document exactly as the game stores it. Import reads a document with the same reader
// the game loads with, keeps the current record aside under the kept-aside keys
// ("Drelmoor.unreadable.<n>"), stores the document exactly, and leaves a notice for the
// next Main screen. List describes the record and each kept-aside copy.
//
// What must stay true: an import that is refused changes nothing in the store; one that
// is accepted loses nothing (the record it replaces is kept aside first).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/PreferenceStore.h"

namespace game {

/// One stored text of the record's keys, as the player sees it in a list.
struct SavedCopy {
    std::string Key;
    size_t Bytes = 0;
    /// What can be read from it: "coins 12345, gems 3, ..." or why it is not a record.
    std::string Summary;
};

class RecordTransfer {
public:
    /// What an import did.
    struct ImportResult {
        bool Ok = false;
        /// Why it was refused (empty when it was not).
        std::string Error;
        /// Where the replaced record was kept; empty when the store held none.
        std::string KeptKey;
    };

    /// The text stored under `key` (the record by default), exactly; nothing when absent.
    static std::optional<std::string> Export(const engine::PreferenceStore& store, std::string_view key);
    /// Checks `document` and, when it is a record the game reads cleanly, makes it the
    /// stored record (see the header comment).
    static ImportResult Import(engine::PreferenceStore& store, std::string_view document);
    /// Why `document` cannot be imported; empty when it can.
    static std::string Check(std::string_view document);
    /// A one-line account of a stored text: its coins, gems, energy, stages and stars, or
    /// why it is not a record.
    static std::string Describe(std::string_view text);
    /// The record and every kept-aside copy, oldest first.
    static std::vector<SavedCopy> List(const engine::PreferenceStore& store);
};

}  // namespace game
