// VerifierPool: re-simulates uploaded replays in worker processes of the server's own
// (quorvex-server --verify-worker), at most `Workers` at once, with at most `QueueMax`
// requests waiting for a worker; a request past that is answered BUSY at once, so a
// busy server says "try later" rather than piling up.
//
// Why processes rather than threads: the game's simulation runs on process-wide state
// (the registry of services, the saved record, the tables, the pools) made for one
// match at a time on one thread; a process per verification gives each replay a fresh
// game, lets several run side by side, and lets a run that overstays its time (or
// crashes) be ended without touching the server. Each worker reads the replay on its
// standard input and writes one JSON line (WorkerReply) on its standard output.
//
// What must stay true: Verify never waits longer than the queue wait plus the run's
// time cap; a worker past its time is killed and reaped; nothing a worker writes beyond
// MAX_WORKER_REPLY bytes is read; a worker that ends without a readable line is FAILED,
// never a verdict.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "game/replay/Replay.h"

namespace server {

/// Most bytes of a worker's answer read.
constexpr size_t MAX_WORKER_REPLY = 64 * 1024;

struct VerifierOptions {
    /// The worker's command line (program first); empty: verification is off and every
    /// request is FAILED.
    std::vector<std::string> Command;
    /// Workers running at once.
    int Workers = 2;
    /// Requests that may wait for a worker.
    int QueueMax = 8;
    /// Seconds one re-simulation may take.
    double RunSeconds = 180;
    /// Seconds a request may wait for a worker before it is answered BUSY.
    double WaitSeconds = 30;
};

/// One worker's answer.
struct WorkerReply {
    enum class Status { DONE, BUSY, TIMEOUT, FAILED };
    Status What = Status::FAILED;
    /// DONE: "MATCH", "MISMATCH", "UNREADABLE" or "OTHER_CONTENT" (VerifyStatus's names).
    std::string Verdict;
    /// The verifier's message (the first difference, ...) or why the worker failed.
    std::string Message;
    /// DONE: the re-simulated result.
    game::ReplayResult Result;
};

class VerifierPool {
public:
    explicit VerifierPool(VerifierOptions options);

    /// Re-simulates `replayText` in a worker; blocks the calling thread until done.
    WorkerReply Verify(const std::string& replayText);
    /// Workers running and requests waiting now.
    int Running() const;
    int Waiting() const;

private:
    WorkerReply RunWorker(const std::string& replayText) const;

    VerifierOptions _options;
    mutable std::mutex _mutex;
    std::condition_variable _free;
    int _running = 0;
    int _waiting = 0;
};

/// The worker's answer line for a verdict, and back (FAILED with the reason when the
/// line does not read).
std::string WorkerReplyLine(const std::string& verdict, const std::string& message, const game::ReplayResult& result);
WorkerReply ParseWorkerReplyLine(const std::string& line);

/// quorvex-server --verify-worker [--assets DIR]... [--verbose]: reads a replay on
/// standard input, re-simulates it with the game's headless verifier and writes its
/// WorkerReplyLine (`verbose` lets the game's log through to standard error).
int RunVerifyWorker(const std::vector<std::string>& roots, bool verbose);

}  // namespace server
