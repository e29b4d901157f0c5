// The preference store: a small persistent key-value store of strings and integers,
// where the game keeps its saved record. Implementations: SqlitePreferenceStore (one
// file in the data folder, durable transactions) and MemoryPreferenceStore (tests,
// and the fallback when no file can be opened). Preferences holds the process-wide one.
//
// What must stay true: a key holds one value, a string or an integer; a write either
// replaces the whole value or changes nothing (it returns false and logs why); a write
// that returned true survives the process being killed at any later moment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
};

}  // namespace engine
