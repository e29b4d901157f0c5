#include "engine/storage/Preferences.h"

#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/storage/RetryingPreferenceStore.h"
#include "engine/storage/SqlitePreferenceStore.h"

namespace engine {
namespace {

std::unique_ptr<PreferenceStore>& Current() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

}  // namespace

PreferenceStore& Preferences::store() {
    auto& current = Current();
    if (!current) {
        const std::string& folder = Application::persistentDataPath();
        const std::string path = FilePath(folder.empty() ? Application::DefaultDataPath() : folder);
        StoreFault why = StoreFault::NONE;
        current = SqlitePreferenceStore::Open(path, 2000, &why);
        if (!current) {
            Log::Error(
                "preferences: running without a store file; nothing will be kept after this run unless a "
                "later write can open " +
                path);
            current = std::make_unique<RetryingPreferenceStore>(path, why);
        }
    }
    return *current;
}

// The old store is destroyed by this assignment, when the new one already exists.
void Preferences::SetStore(std::unique_ptr<PreferenceStore> store) { Current() = std::move(store); }

std::string Preferences::FilePath(const std::string& folder) { return folder + "/" + FILE_NAME; }

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    auto value = store().GetString(key);
    return value ? std::move(*value) : std::string(fallback);
}

int64_t Preferences::GetInt(std::string_view key, int64_t fallback) { return store().GetInt(key).value_or(fallback); }

}  // namespace engine
