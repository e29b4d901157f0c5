#include "engine/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) close(_fd);  // closing the last descriptor releases the lock
}

DataFolderLock::Outcome DataFolderLock::Acquire(const std::string& folder) {
    if (_fd >= 0) return Outcome::HELD;
    _holder = 0;
    _error.clear();
    const std::string path = folder + "/" + FILE_NAME;
    bool writable = true;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        // A folder that may only be read can still be locked through a file already there.
        writable = false;
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        _error = path + ": " + std::strerror(errno);
        return Outcome::FAILED;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            char text[32] = {};
            if (pread(fd, text, sizeof text - 1, 0) > 0) _holder = std::strtol(text, nullptr, 10);
            close(fd);
            return Outcome::TAKEN;
        }
        close(fd);
        _error = path + ": " + std::strerror(err);
        return Outcome::FAILED;
    }
    if (writable) {
        // Who holds it, for the message of a second copy; the lock itself is the flock, so
        // a holder id that cannot be written is no reason to give the lock up.
        const std::string pid = std::to_string(static_cast<long>(getpid())) + "\n";
        [[maybe_unused]] const bool written =
            ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    }
    _fd = fd;
    return Outcome::HELD;
}

}  // namespace engine
