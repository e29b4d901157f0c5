// DataFolderLock: one program at a time on a data folder. The game holds an exclusive
// lock on "<folder>/quorvex.lock" for its whole run, so a second copy started on the same
// folder learns at once that the folder is taken, and by which process, instead of each
// of its saves waiting on the first copy's store and failing. The operating system drops
// the lock when the process ends, however it ends, so a killed game never leaves the
// folder taken. Command-line actions that change the store take it too.
//
// What must stay true: a lock once held is held until the object goes; the lock file is
// never deleted (another process could then lock a different file of the same name).
#pragma once

#include <string>

namespace engine {

class DataFolderLock {
public:
    /// Name of the lock file in the data folder.
    static constexpr const char* FILE_NAME = "quorvex.lock";
    enum class Outcome {
        /// This object holds the folder.
        HELD,
        /// Another process holds it (holder() says which, when it could be read).
        TAKEN,
        /// No lock could be made (error() says why); nothing else holds the folder either.
        FAILED,
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Takes the lock of the existing folder `folder`, without waiting.
    Outcome Acquire(const std::string& folder);
    /// True while this object holds a folder.
    bool held() const { return _fd >= 0; }
    /// After TAKEN: the process id the holder wrote into the lock file, 0 when unknown.
    long holder() const { return _holder; }
    /// After FAILED: why.
    const std::string& error() const { return _error; }

private:
    int _fd = -1;
    long _holder = 0;
    std::string _error;
};

}  // namespace engine
