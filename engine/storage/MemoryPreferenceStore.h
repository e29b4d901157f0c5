// A preference store held in memory: the store of tests and of runs that keep nothing
// (balance runs). Nothing outlives the object. Writes can be made to fail with a given
// fault, to test callers.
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

    StoreFault Fault() const override { return _lastFault; }

    /// While true every write fails (returns false, changes nothing) as FAILED.
    void SetFailWrites(bool fail) { _failWith = fail ? StoreFault::FAILED : StoreFault::NONE; }
    /// While not NONE every write fails, and Fault() reports `fault`.
    void SetFailWrites(StoreFault fault) { _failWith = fault; }
    /// Writes that succeeded so far.
    int writeCount() const { return _writes; }

private:
    bool Refused(std::string_view key);

    std::map<std::string, std::variant<std::string, int64_t>, std::less<>> _values;
    StoreFault _failWith = StoreFault::NONE;
    StoreFault _lastFault = StoreFault::NONE;
    int _writes = 0;
};

}  // namespace engine
