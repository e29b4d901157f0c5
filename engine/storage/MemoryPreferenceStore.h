// A preference store held in memory: the store of tests and of runs that have no data
// folder. Nothing outlives the object. Writes can be made to fail, to test callers.
#pragma once

#include <map>
#include <variant>

#include "engine/storage/PreferenceStore.h"

namespace engine {

class MemoryPreferenceStore final : public PreferenceStore {
public:
    std::optional<std::string> GetString(std::string_view key) const override;
    std::optional<int64_t> GetInt(std::string_view key) const override;
    bool HasKey(std::string_view key) const override { return _values.find(key) != _values.end(); }
    std::vector<std::string> Keys() const override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool SetInt(std::string_view key, int64_t value) override;
    bool DeleteKey(std::string_view key) override;

    /// While true every write fails (returns false, changes nothing).
    void SetFailWrites(bool fail) { _failWrites = fail; }
    /// Writes that succeeded so far.
    int writeCount() const { return _writes; }

private:
    bool Refused(std::string_view key) const;

    std::map<std::string, std::variant<std::string, int64_t>, std::less<>> _values;
    bool _failWrites = false;
    int _writes = 0;
};

}  // namespace engine
