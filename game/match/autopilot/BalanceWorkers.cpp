#include "game/match/autopilot/BalanceWorkers.h"

#include <limits.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "engine/device/Application.h"

namespace game {

namespace {

// One report as it crosses the pipe. Smaller than PIPE_BUF, so the writes of several
// workers to the one pipe never interleave.
struct Wire {
    int32_t Index = 0;
    int32_t Failed = 0;
    int32_t Stage = 0, Mode = 0;
    uint64_t Seed = 0;
    int32_t Outcome = 0;
    float Time = 0;
    int32_t Kills = 0, TotalEnemy = 0, Hits = 0;
    float Damage = 0, HpLeft = 0, Coins = 0;
    int32_t ShipLevel = 0, TinyLevel = 0, CoreLevel = 0, Frames = 0;
    float BossTime = 0;
    int32_t BossLevel = 0;
    char Boss[64] = {};
    char Failure[512] = {};
};
static_assert(std::is_trivially_copyable_v<Wire>);
static_assert(sizeof(Wire) <= PIPE_BUF);

void Copy(char* to, size_t size, const std::string& from) {
    const size_t n = std::min(size - 1, from.size());
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}

Wire ToWire(int index, const MatchReport& r) {
    Wire w;
    w.Index = index;
    w.Stage = r.Stage;
    w.Mode = r.Mode;
    w.Seed = r.Seed;
    w.Outcome = static_cast<int32_t>(r.Outcome);
    w.Time = r.Time;
    w.Kills = r.Kills;
    w.TotalEnemy = r.TotalEnemy;
    w.Hits = r.Hits;
    w.Damage = r.Damage;
    w.HpLeft = r.HpLeft;
    w.Coins = r.Coins;
    w.ShipLevel = r.ShipLevel;
    w.TinyLevel = r.TinyLevel;
    w.CoreLevel = r.CoreLevel;
    w.Frames = r.Frames;
    w.BossTime = r.BossTime;
    w.BossLevel = r.BossLevel;
    Copy(w.Boss, sizeof w.Boss, r.Boss);
    return w;
}

MatchReport FromWire(const Wire& w) {
    MatchReport r;
    r.Stage = w.Stage;
    r.Mode = w.Mode;
    r.Seed = w.Seed;
    r.Outcome = static_cast<MatchOutcome>(w.Outcome);
    r.Time = w.Time;
    r.Kills = w.Kills;
    r.TotalEnemy = w.TotalEnemy;
    r.Hits = w.Hits;
    r.Damage = w.Damage;
    r.HpLeft = w.HpLeft;
    r.Coins = w.Coins;
    r.ShipLevel = w.ShipLevel;
    r.TinyLevel = w.TinyLevel;
    r.CoreLevel = w.CoreLevel;
    r.Frames = w.Frames;
    r.BossTime = w.BossTime;
    r.BossLevel = w.BossLevel;
    r.Boss = w.Boss;
    return r;
}

bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Reads one whole record; false at the end of the pipe (or on an error).
bool ReadAll(int fd, void* data, size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string RunName(const BalanceCase& run) {
    return "stage " + std::to_string(run.Stage + 1) + ", mode " + std::to_string(run.Mode) + ", seed " +
           std::to_string(run.Seed);
}

// The worker's life: its share of the runs, each report written as soon as it is known.
[[noreturn]] void Work(const std::vector<BalanceCase>& runs, int first, int step, int out) {
    for (size_t i = static_cast<size_t>(first); i < runs.size(); i += static_cast<size_t>(step)) {
        const MatchReport report = PlayBalanceCase(runs[i]);
        Wire wire = ToWire(static_cast<int>(i), report);
        if (engine::Application::failed()) {
            wire.Failed = 1;
            Copy(wire.Failure, sizeof wire.Failure, RunName(runs[i]) + ": " + engine::Application::failure());
        }
        if (!WriteAll(out, &wire, sizeof wire) || wire.Failed) break;
    }
    close(out);
    // No exit handlers or stdio flushes of the parent's state: the worker only plays.
    _exit(0);
}

}  // namespace

std::vector<MatchReport> PlayBalanceCases(const std::vector<BalanceCase>& runs, int jobs, std::string& failure) {
    failure.clear();
    jobs = std::clamp(jobs, 1, std::max(1, std::min(MAX_BALANCE_JOBS, static_cast<int>(runs.size()))));
    std::vector<MatchReport> reports;
    if (jobs == 1) {
        for (const BalanceCase& run : runs) {
            reports.push_back(PlayBalanceCase(run));
            if (engine::Application::failed()) {
                failure = RunName(run) + ": " + engine::Application::failure();
                return {};
            }
        }
        return reports;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        failure = std::string("cannot open a pipe for the workers: ") + std::strerror(errno);
        return {};
    }
    std::fflush(stdout);
    std::fflush(stderr);
    std::vector<pid_t> workers;
    for (int k = 0; k < jobs; ++k) {
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            Work(runs, k, jobs, fds[1]);
        }
        if (pid < 0) {
            failure = std::string("cannot start a worker: ") + std::strerror(errno);
            break;
        }
        workers.push_back(pid);
    }
    close(fds[1]);
    reports.resize(runs.size());
    std::vector<bool> got(runs.size(), false);
    size_t received = 0;
    Wire wire;
    while (ReadAll(fds[0], &wire, sizeof wire)) {
        if (wire.Index < 0 || static_cast<size_t>(wire.Index) >= runs.size()) continue;
        if (wire.Failed && failure.empty()) failure = wire.Failure;
        if (!got[static_cast<size_t>(wire.Index)]) ++received;
        got[static_cast<size_t>(wire.Index)] = true;
        reports[static_cast<size_t>(wire.Index)] = FromWire(wire);
    }
    close(fds[0]);
    for (pid_t pid : workers) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (failure.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            failure = "a worker process ended abnormally (status " + std::to_string(status) + ")";
    }
    if (failure.empty() && received != runs.size())
        failure = "the workers returned " + std::to_string(received) + " of " + std::to_string(runs.size()) + " runs";
    if (!failure.empty()) return {};
    return reports;
}

}  // namespace game
