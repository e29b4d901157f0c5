// A preference store decorator that makes a real store fail as a device can: while a
// fault is set every write fails with it and changes nothing, and Fault() reports it;
// reads go through. It stands in for a full disk, which a test cannot make.
#pragma once

#include <memory>

#include "engine/storage/PreferenceStore.h"

namespace test_support {

class FaultyStore final : public engine::PreferenceStore {
public:
    explicit FaultyStore(std::unique_ptr<engine::PreferenceStore> inner) : _inner(std::move(inner)) {}

    /// While not NONE, every write fails with `fault`.
    void SetFault(engine::StoreFault fault) { _fault = fault; }
    /// Writes refused so far.
    int refused() const { return _refused; }

    std::optional<std::string> GetString(std::string_view key) const override { return _inner->GetString(key); }
    std::optional<int64_t> GetInt(std::string_view key) const override { return _inner->GetInt(key); }
    bool HasKey(std::string_view key) const override { return _inner->HasKey(key); }
    std::vector<std::string> Keys() const override { return _inner->Keys(); }
    bool SetString(std::string_view key, std::string_view value) override {
        return Allowed() && _inner->SetString(key, value);
    }
    bool SetInt(std::string_view key, int64_t value) override { return Allowed() && _inner->SetInt(key, value); }
    bool DeleteKey(std::string_view key) override { return Allowed() && _inner->DeleteKey(key); }
    engine::StoreFault Fault() const override { return _fault != engine::StoreFault::NONE ? _fault : _inner->Fault(); }
    const std::string& setAsidePath() const override { return _inner->setAsidePath(); }

private:
    bool Allowed() {
        if (_fault == engine::StoreFault::NONE) return true;
        ++_refused;
        return false;
    }

    std::unique_ptr<engine::PreferenceStore> _inner;
    engine::StoreFault _fault = engine::StoreFault::NONE;
    int _refused = 0;
};

}  // namespace test_support
