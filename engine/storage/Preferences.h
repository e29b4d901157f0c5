// The process-wide preference store. By default it is the SQLite store in the data
// folder (Application::persistentDataPath(), or the default data folder when none is
// set), opened on first use; tests and tools install their own with SetStore. When no
// file store can be opened the game still runs, on a RetryingPreferenceStore that keeps
// the run's values in memory and tries the file again at each write; the log says so.
//
// What must stay true: store() never fails and never returns a dangling store; whoever
// keeps a reference to it (the saved record does) must be reset when SetStore replaces it.
#pragma once

#include <memory>
#include <string>

#include "engine/storage/PreferenceStore.h"

namespace engine {

class Preferences {
public:
    /// Name of the store's file in the data folder.
    static constexpr const char* FILE_NAME = "preferences.db";

    /// The process-wide store (opened on first use).
    static PreferenceStore& store();
    /// Replaces the process-wide store; null closes it, so the next use opens the file store.
    static void SetStore(std::unique_ptr<PreferenceStore> store);
    /// The store file inside data folder `folder`.
    static std::string FilePath(const std::string& folder);

    /// The string under `key`, or `fallback`.
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    /// The integer under `key`, or `fallback`.
    static int64_t GetInt(std::string_view key, int64_t fallback = 0);
    /// Stores a string; false (logged) when it could not be written.
    static bool SetString(std::string_view key, std::string_view value) { return store().SetString(key, value); }
    /// Stores an integer; false (logged) when it could not be written.
    static bool SetInt(std::string_view key, int64_t value) { return store().SetInt(key, value); }
    /// True when `key` holds a value.
    static bool HasKey(std::string_view key) { return store().HasKey(key); }
    /// Removes `key`.
    static bool DeleteKey(std::string_view key) { return store().DeleteKey(key); }
};

}  // namespace engine
