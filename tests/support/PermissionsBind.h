// Makes file permission bits bind this thread even when the tests run as root, so a test
// can deny itself a file or a folder with chmod. For its life it drops CAP_DAC_OVERRIDE
// and CAP_DAC_READ_SEARCH from the thread's effective capabilities (they stay permitted
// and come back when it goes). Whether permissions now bind is checked, not assumed: a
// file of mode 000 must refuse to open. A test that cannot get that skips, saying why.
#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace test_support {

class PermissionsBind {
public:
    PermissionsBind() {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (syscall(SYS_capget, &header, _saved) == 0) {
            __user_cap_data_struct lowered[2] = {_saved[0], _saved[1]};
            lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
            _dropped = syscall(SYS_capset, &header, lowered) == 0;
        }
        _binds = Probe();
    }
    ~PermissionsBind() {
        if (!_dropped) return;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        syscall(SYS_capset, &header, _saved);
    }
    PermissionsBind(const PermissionsBind&) = delete;
    PermissionsBind& operator=(const PermissionsBind&) = delete;

    /// True when permission bits deny this thread what they should.
    bool binds() const { return _binds; }
    /// Why a test that needs them must skip.
    static constexpr const char* WHY_NOT =
        "file permissions do not bind this process (it runs with privileges it cannot drop), so a file or "
        "folder it is denied cannot be simulated with chmod";

private:
    static bool Probe() {
        const std::filesystem::path dir = MakeTempDir("permissions");
        const std::filesystem::path file = dir / "denied";
        bool denied = false;
        if (const int fd = open(file.c_str(), O_WRONLY | O_CREAT, 0600); fd >= 0) {
            close(fd);
            chmod(file.c_str(), 0);
            const int again = open(file.c_str(), O_RDONLY);
            denied = again < 0;
            if (again >= 0) close(again);
        }
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        return denied;
    }

    __user_cap_data_struct _saved[2] = {};
    bool _dropped = false;
    bool _binds = false;
};

}  // namespace test_support
