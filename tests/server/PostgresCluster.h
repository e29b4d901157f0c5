// PostgresCluster: a throwaway PostgreSQL server for the store tests — a cluster made
// with Debian's initdb in a temporary folder, listening on a Unix socket in that folder
// only (no TCP port), stopped and removed when the object goes. Where PostgreSQL is not
// installed (or this build has no libpqxx) Available() is false and the tests skip.
// As root, the cluster runs as the "postgres" system user, as PostgreSQL requires.
#pragma once

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "server/PostgresStore.h"

namespace server_test {

class PostgresCluster {
public:
    PostgresCluster() { _why = Begin(); }

private:
    // Makes and starts the cluster; the reason it could not, or "".
    std::string Begin() {
        if (!server::PostgresAvailable()) return "built without libpqxx";
        const std::string bin = FindBin();
        if (bin.empty()) return "PostgreSQL's server (initdb) is not installed";
        _installed = true;
        char pattern[] = "/tmp/quorvex-pg-XXXXXX";
        if (!mkdtemp(pattern)) return "no temporary folder";
        _dir = pattern;
        std::string prefix;
        if (geteuid() == 0) {
            const passwd* pw = getpwnam("postgres");
            if (!pw) return "running as root without a postgres user";
            if (chown(_dir.c_str(), pw->pw_uid, pw->pw_gid) != 0) return "cannot hand the folder over";
            prefix = "runuser -u postgres -- ";
        }
        _prefix = prefix;
        _bin = bin;
        const std::string data = _dir + "/data";
        if (Run(prefix + bin + "/initdb -D " + data + " -A trust -U quorvex >" + _dir + "/initdb.log 2>&1") != 0)
            return "initdb failed (see " + _dir + "/initdb.log)";
        // A port number only names the socket file; nothing listens on TCP.
        const std::string port = std::to_string(40000 + getpid() % 20000);
        if (Run(prefix + bin + "/pg_ctl -D " + data + " -w -t 30 -l " + _dir + "/server.log -o \"-k " + _dir + " -p " +
                port + " -c listen_addresses=''\" start >/dev/null 2>&1") != 0)
            return "the server did not start (see " + _dir + "/server.log)";
        _running = true;
        _url = "host=" + _dir + " port=" + port + " user=quorvex dbname=postgres";
        return "";
    }

public:
    ~PostgresCluster() {
        if (_running) Run(_prefix + _bin + "/pg_ctl -D " + _dir + "/data -m immediate -w stop >/dev/null 2>&1");
        if (!_dir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(_dir, ec);
        }
    }
    bool Available() const { return _running; }
    /// False when this build or this machine has no PostgreSQL at all (skip, not fail).
    bool Installed() const { return _installed; }
    const std::string& Why() const { return _why; }
    const std::string& Url() const { return _url; }

private:
    static int Run(const std::string& command) { return std::system(command.c_str()); }
    static std::string FindBin() {
        std::error_code ec;
        if (!std::filesystem::exists("/usr/lib/postgresql", ec)) return "";
        for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec))
            if (std::filesystem::exists(entry.path() / "bin/initdb")) return (entry.path() / "bin").string();
        return "";
    }
    std::string _dir, _prefix, _bin, _url, _why;
    bool _running = false;
    bool _installed = false;
};

}  // namespace server_test
