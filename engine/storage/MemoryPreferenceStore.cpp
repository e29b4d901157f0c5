#include "engine/storage/MemoryPreferenceStore.h"

#include "engine/core/Log.h"

namespace engine {

std::optional<std::string> MemoryPreferenceStore::GetString(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    // No conversion takes place: after SetInt("n", 5) this returns nothing for "n".
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::nullopt;
}

std::optional<int64_t> MemoryPreferenceStore::GetInt(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    if (const auto* i = std::get_if<int64_t>(&it->second)) return *i;
    return std::nullopt;
}

std::vector<std::string> MemoryPreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    for (const auto& [key, value] : _values) keys.push_back(key);
    return keys;
}

bool MemoryPreferenceStore::Refused(std::string_view key) {
    _lastFault = _failWith;
    if (_failWith == StoreFault::NONE) return false;
    Log::Error("preferences: writing '" + std::string(key) + "' failed: " + std::string(StoreFaultText(_failWith)));
    return true;
}

bool MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (Refused(key)) return false;
    _values.insert_or_assign(std::string(key), std::string(value));
    ++_writes;
    return true;
}

bool MemoryPreferenceStore::SetInt(std::string_view key, int64_t value) {
    if (Refused(key)) return false;
    _values.insert_or_assign(std::string(key), value);
    ++_writes;
    return true;
}

bool MemoryPreferenceStore::DeleteKey(std::string_view key) {
    if (Refused(key)) return false;
    // Deleting an absent key still counts as a successful write.
    if (auto it = _values.find(key); it != _values.end()) _values.erase(it);
    ++_writes;
    return true;
}

}  // namespace engine
