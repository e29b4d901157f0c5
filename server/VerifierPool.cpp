#include "server/VerifierPool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <nlohmann/json.hpp>

extern char** environ;

namespace server {

namespace {

using Clock = std::chrono::steady_clock;

WorkerReply Failed(WorkerReply::Status status, std::string why) {
    WorkerReply reply;
    reply.What = status;
    reply.Message = std::move(why);
    return reply;
}

// Both ends of a pipe, closed on every path out.
struct Pipe {
    int fd[2] = {-1, -1};
    bool Open() { return ::pipe2(fd, O_CLOEXEC) == 0; }
    void Close(int end) {
        if (fd[end] >= 0) ::close(fd[end]);
        fd[end] = -1;
    }
    ~Pipe() {
        Close(0);
        Close(1);
    }
};

}  // namespace

VerifierPool::VerifierPool(VerifierOptions options) : _options(std::move(options)) {
    // A worker that dies while its replay is written must not end the server with SIGPIPE;
    // the write then fails with EPIPE and the reply reads as FAILED.
    std::signal(SIGPIPE, SIG_IGN);
}

int VerifierPool::Running() const {
    std::lock_guard lock(_mutex);
    return _running;
}

int VerifierPool::Waiting() const {
    std::lock_guard lock(_mutex);
    return _waiting;
}

WorkerReply VerifierPool::Verify(const std::string& replayText) {
    {
        std::unique_lock lock(_mutex);
        if (_running >= _options.Workers) {
            if (_waiting >= _options.QueueMax)
                return Failed(WorkerReply::Status::BUSY, "every verifier is busy; try again later");
            ++_waiting;
            const auto until = Clock::now() + std::chrono::duration<double>(_options.WaitSeconds);
            const bool got = _free.wait_until(lock, until, [this] { return _running < _options.Workers; });
            --_waiting;
            if (!got) return Failed(WorkerReply::Status::BUSY, "every verifier is busy; try again later");
        }
        ++_running;
    }
    WorkerReply reply = RunWorker(replayText);
    {
        std::lock_guard lock(_mutex);
        --_running;
    }
    _free.notify_one();
    return reply;
}

WorkerReply VerifierPool::RunWorker(const std::string& replayText) const {
    if (_options.Command.empty()) return Failed(WorkerReply::Status::FAILED, "replay verification is not set up");
    Pipe in, out;
    if (!in.Open() || !out.Open())
        return Failed(WorkerReply::Status::FAILED, std::string("pipe: ") + std::strerror(errno));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.fd[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.fd[1], STDOUT_FILENO);
    // Nothing else of the server's (its listening socket, the database) reaches the worker.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    std::vector<char*> argv;
    for (const std::string& arg : _options.Command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return Failed(WorkerReply::Status::FAILED,
                      "cannot start " + _options.Command[0] + ": " + std::strerror(spawned));
    in.Close(0);
    out.Close(1);
    ::fcntl(in.fd[1], F_SETFL, O_NONBLOCK);
    ::fcntl(out.fd[0], F_SETFL, O_NONBLOCK);

    // Feed the replay and gather the answer at once (the answer may come before the
    // whole replay is taken, and a pipe holds only so much), until the worker closes its
    // output or the time is up.
    const auto deadline = Clock::now() + std::chrono::duration<double>(_options.RunSeconds);
    size_t written = 0;
    std::string answer;
    bool timedOut = false, overlong = false;
    if (replayText.empty()) in.Close(1);
    while (out.fd[0] >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd fds[2] = {{out.fd[0], POLLIN, 0}, {in.fd[1], POLLOUT, 0}};
        const nfds_t count = in.fd[1] >= 0 ? 2 : 1;
        if (::poll(fds, count, static_cast<int>(std::min<long long>(left, 1000))) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (count == 2 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = ::write(in.fd[1], replayText.data() + written, replayText.size() - written);
            if (n > 0) written += static_cast<size_t>(n);
            if (n < 0 && errno != EAGAIN && errno != EINTR) in.Close(1);  // the worker stopped reading
            if (written == replayText.size()) in.Close(1);
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buffer[4096];
            const ssize_t n = ::read(out.fd[0], buffer, sizeof buffer);
            if (n > 0) {
                answer.append(buffer, static_cast<size_t>(n));
                if (answer.size() > MAX_WORKER_REPLY) {
                    overlong = true;
                    break;
                }
            } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                out.Close(0);
            }
        }
    }
    if (timedOut || overlong) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut)
        return Failed(WorkerReply::Status::TIMEOUT, "the re-simulation took longer than " +
                                                        std::to_string(static_cast<int>(_options.RunSeconds)) + " s");
    if (overlong) return Failed(WorkerReply::Status::FAILED, "the verifier said too much");
    if (!WIFEXITED(status))
        return Failed(WorkerReply::Status::FAILED, "the verifier ended by signal " + std::to_string(WTERMSIG(status)));
    const size_t end = answer.find('\n');
    return ParseWorkerReplyLine(end == std::string::npos ? answer : answer.substr(0, end));
}

std::string WorkerReplyLine(const std::string& verdict, const std::string& message, const game::ReplayResult& result) {
    return nlohmann::json{{"verdict", verdict},
                          {"message", message},
                          {"outcome", result.Outcome},
                          {"kills", result.Kills},
                          {"time", result.Time},
                          {"steps", result.Steps},
                          {"final", game::HashText(result.FinalHash)}}
        .dump();
}

WorkerReply ParseWorkerReplyLine(const std::string& line) {
    const nlohmann::json doc = nlohmann::json::parse(line, nullptr, false);
    const auto text = [&](const char* key) { return doc.contains(key) && doc[key].is_string(); };
    if (doc.is_discarded() || !doc.is_object() || !text("verdict") || !text("message") || !text("outcome") ||
        !doc.contains("kills") || !doc["kills"].is_number_integer() || !doc.contains("steps") ||
        !doc["steps"].is_number_integer())
        return Failed(WorkerReply::Status::FAILED, "the verifier's answer does not read: " + line.substr(0, 200));
    WorkerReply reply;
    reply.What = WorkerReply::Status::DONE;
    reply.Verdict = doc["verdict"].get<std::string>();
    reply.Message = doc["message"].get<std::string>();
    reply.Result.Outcome = doc["outcome"].get<std::string>();
    reply.Result.Kills = doc["kills"].get<int>();
    reply.Result.Steps = doc["steps"].get<int>();
    if (doc.contains("time") && doc["time"].is_number()) reply.Result.Time = doc["time"].get<float>();
    if (text("final"))
        if (auto hash = game::ParseHashText(doc["final"].get<std::string>())) reply.Result.FinalHash = *hash;
    for (const char* known : {"MATCH", "MISMATCH", "UNREADABLE", "OTHER_CONTENT"})
        if (reply.Verdict == known) return reply;
    return Failed(WorkerReply::Status::FAILED, "the verifier's verdict is unknown: " + reply.Verdict);
}

}  // namespace server
