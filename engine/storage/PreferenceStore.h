// The preference store: a small persistent key-value store of strings and integers,
// where the game keeps its saved record. Implementations: SqlitePreferenceStore (one
// file in the data folder, durable transactions), MemoryPreferenceStore (tests) and
// RetryingPreferenceStore (the run's values in memory while the file cannot be opened).
// Preferences holds the process-wide one.
//
// What must stay true: a key holds one value, a string or an integer; a write either
// replaces the whole value or changes nothing (it returns false and logs why); while
// Fault() is NONE, a write that returned true survives the process being killed at any
// later moment. Fault() says why that is not so (the last write failed, or the store
// holds values for this run only).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/StoreFault.h"

namespace engine {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    /// The string under `key`; nothing when absent or holding an integer.
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    /// The integer under `key`; nothing when absent or holding a string.
    virtual std::optional<int64_t> GetInt(std::string_view key) const = 0;
    /// True when `key` holds a value of either kind.
    virtual bool HasKey(std::string_view key) const = 0;
    /// Every key, in ascending order.
    virtual std::vector<std::string> Keys() const = 0;

    /// Stores a string under `key`, replacing any value; false (and logged) on failure.
    virtual bool SetString(std::string_view key, std::string_view value) = 0;
    /// Stores an integer under `key`, replacing any value; false (and logged) on failure.
    virtual bool SetInt(std::string_view key, int64_t value) = 0;
    /// Removes `key` (absent is fine); false (and logged) on failure.
    virtual bool DeleteKey(std::string_view key) = 0;

    /// Why what is written now is not kept: the cause of the last failed write (cleared
    /// by the next write that succeeds), or why the store lives for this run only.
    virtual StoreFault Fault() const { return StoreFault::NONE; }
    /// Where an earlier store file that could not be read was moved when this store was
    /// opened; empty when none was.
    virtual const std::string& setAsidePath() const;
};

}  // namespace engine
