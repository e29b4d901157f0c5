// RetryingPreferenceStore: the process-wide store while the store file cannot be opened
// at all (its folder cannot be made or entered, the file cannot be read). The run's
// values live in memory, so the game runs on, and each write first tries the file again.
// A file that opens holding nothing is taken over: what this run wrote is copied into it
// and it is the store from then on. A file that opens holding values is never written:
// this run never read them, and its own values must not replace them.
//
// What must stay true: Fault() is not NONE while the values live in memory; a store file
// whose values this run did not read is never written.
#pragma once

#include <memory>
#include <string>

#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/SqlitePreferenceStore.h"

namespace engine {

class RetryingPreferenceStore final : public PreferenceStore {
public:
    /// Values in memory for the store file `path`, which could not be opened for `why`.
    RetryingPreferenceStore(std::string path, StoreFault why);

    std::optional<std::string> GetString(std::string_view key) const override { return Current().GetString(key); }
    std::optional<int64_t> GetInt(std::string_view key) const override { return Current().GetInt(key); }
    bool HasKey(std::string_view key) const override { return Current().HasKey(key); }
    std::vector<std::string> Keys() const override { return Current().Keys(); }
    bool SetString(std::string_view key, std::string_view value) override;
    bool SetInt(std::string_view key, int64_t value) override;
    bool DeleteKey(std::string_view key) override;
    StoreFault Fault() const override { return _file ? _file->Fault() : _why; }
    const std::string& setAsidePath() const override;

    /// True once the file has been taken over.
    bool onFile() const { return _file != nullptr; }

private:
    const PreferenceStore& Current() const;
    /// Tries the file again (until one that holds values this run never read is found).
    void Retry();

    std::string _path;
    StoreFault _why;
    MemoryPreferenceStore _memory;
    std::unique_ptr<SqlitePreferenceStore> _file;
    /// The file opened holding values of its own: it is never tried again.
    bool _foreign = false;
    /// A copy into the file failed part of the way: what it holds is this run's.
    bool _partlyCopied = false;
};

}  // namespace engine
