#include "engine/storage/RetryingPreferenceStore.h"

#include "engine/core/Log.h"

namespace engine {

RetryingPreferenceStore::RetryingPreferenceStore(std::string path, StoreFault why)
    : _path(std::move(path)), _why(why == StoreFault::NONE ? StoreFault::FAILED : why) {}

const PreferenceStore& RetryingPreferenceStore::Current() const {
    if (_file) return *_file;
    return _memory;
}

const std::string& RetryingPreferenceStore::setAsidePath() const {
    return _file ? _file->setAsidePath() : PreferenceStore::setAsidePath();
}

void RetryingPreferenceStore::Retry() {
    if (_file || _foreign) return;
    StoreFault why = StoreFault::NONE;
    std::unique_ptr<SqlitePreferenceStore> file = SqlitePreferenceStore::Open(_path, 2000, &why);
    if (!file) {
        _why = why == StoreFault::NONE ? StoreFault::FAILED : why;
        return;
    }
    if (!file->Keys().empty() && !_partlyCopied) {
        _foreign = true;
        Log::Error("preferences: " + _path +
                   " can be opened again but holds values this run never read; it is left as it is, and "
                   "nothing of this run will be kept");
        return;
    }
    if (file->Fault() != StoreFault::NONE) {
        _why = file->Fault();
        return;
    }
    for (const std::string& key : _memory.Keys()) {
        const bool copied = _memory.GetString(key) ? file->SetString(key, *_memory.GetString(key))
                                                   : file->SetInt(key, _memory.GetInt(key).value_or(0));
        if (!copied) {
            _why = file->Fault() == StoreFault::NONE ? StoreFault::FAILED : file->Fault();
            _partlyCopied = true;  // what the file holds now is this run's own: the next write starts over
            return;
        }
    }
    Log::Info("preferences: " + _path + " can be used again; this run's values are kept in it from now on");
    _file = std::move(file);
}

bool RetryingPreferenceStore::SetString(std::string_view key, std::string_view value) {
    Retry();
    return _file ? _file->SetString(key, value) : _memory.SetString(key, value);
}

bool RetryingPreferenceStore::SetInt(std::string_view key, int64_t value) {
    Retry();
    return _file ? _file->SetInt(key, value) : _memory.SetInt(key, value);
}

bool RetryingPreferenceStore::DeleteKey(std::string_view key) {
    Retry();
    return _file ? _file->DeleteKey(key) : _memory.DeleteKey(key);
}

}  // namespace engine
