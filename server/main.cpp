// quorvex-server: the game's own backend (see QuorvexServer.h for what it serves).
//
//   quorvex-server [--db FILE | --postgres URL] [--host ADDR] [--port N]
//                  [--settings FILE] [--rate N] [--burst N] [--events N]
//                  [--assets DIR]... [--verifiers N] [--verify-queue N] [--verify-seconds N]
//                  [--trust-loopback-claims]
//   quorvex-server --verify-worker [--assets DIR]... [--verbose]   (the server's own verifier process)
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/app/Boot.h"
#include "game/replay/Replay.h"
#include "server/PostgresStore.h"
#include "server/QuorvexServer.h"
#include "server/SqliteStore.h"
#include "server/Validation.h"

namespace {

server::QuorvexServer* g_server = nullptr;

void OnSignal(int) {
    if (g_server) g_server->Stop();
}

int Usage(const char* why) {
    std::fprintf(stderr,
                 "quorvex-server: %s\n"
                 "usage: quorvex-server [--db FILE | --postgres URL] [--host ADDR] [--port N]\n"
                 "                      [--settings FILE] [--rate N] [--burst N] [--events N]\n"
                 "                      [--assets DIR]... [--verifiers N] [--verify-queue N] [--verify-seconds N]\n"
                 "                      [--trust-loopback-claims]\n"
                 "  --db FILE        SQLite database (default quorvex-server.db)\n"
                 "  --postgres URL   the same tables on a PostgreSQL server instead\n"
                 "  --host ADDR      address to listen on (default 127.0.0.1)\n"
                 "  --port N         port (default 8080)\n"
                 "  --settings FILE  the remote settings the game reads (default quorvex-settings.json)\n"
                 "  --rate N         requests per second one address may make (default 20)\n"
                 "  --burst N        requests one address may make at once (default 60)\n"
                 "  --events N       print the first N analytics events stored, as JSON lines, and exit\n"
                 "  --assets DIR     the game content replays are re-simulated with (default the build's;\n"
                 "                   given twice or more, the first folder holding a file wins)\n"
                 "  --verifiers N    replays re-simulated at once, each in a process of its own (default 2)\n"
                 "  --verify-queue N uploads that may wait for a verifier; more are told to try later (default 8)\n"
                 "  --verify-seconds N  time one re-simulation may take (default 180)\n"
                 "  --verify-worker  be one verifier: a replay on standard input, its verdict on standard\n"
                 "                   output (the server starts these itself; --verbose shows the game's log)\n"
                 "  --trust-loopback-claims  take rows and scores from 127.0.0.1 without replays (load runs\n"
                 "                   only; off by default)\n",
                 why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    server::ServerOptions options;
    std::string db = "quorvex-server.db", postgres;
    long long dumpEvents = -1;
    bool worker = false, verbose = false;
    std::vector<std::string> roots;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help") return Usage("the game's own backend") == 2 ? 0 : 0;
        if (flag == "--verify-worker") {
            worker = true;
            continue;
        }
        if (flag == "--verbose") {
            verbose = true;
            continue;
        }
        if (flag == "--trust-loopback-claims") {
            options.trustLoopbackClaims = true;
            continue;
        }
        if (i + 1 >= argc) return Usage((flag + ": needs a value or is unknown").c_str());
        const std::string value = argv[++i];
        const auto number = [&](long long lo, long long hi) -> std::optional<long long> {
            auto n = server::ParseBounded(value, lo, hi);
            return n ? std::optional<long long>(*n) : std::nullopt;
        };
        if (flag == "--db") {
            db = value;
        } else if (flag == "--postgres") {
            postgres = value;
        } else if (flag == "--host") {
            options.host = value;
        } else if (flag == "--settings") {
            options.settingsFile = value;
        } else if (flag == "--port") {
            auto n = number(1, 65535);
            if (!n) return Usage("--port: a whole number from 1 to 65535");
            options.port = static_cast<int>(*n);
        } else if (flag == "--rate" || flag == "--burst") {
            auto n = number(1, 100000);
            if (!n) return Usage((flag + ": a whole number from 1 to 100000").c_str());
            (flag == "--rate" ? options.ratePerSecond : options.rateBurst) = static_cast<double>(*n);
        } else if (flag == "--assets") {
            roots.push_back(value);
        } else if (flag == "--verifiers" || flag == "--verify-queue" || flag == "--verify-seconds") {
            auto n = number(flag == "--verify-queue" ? 0 : 1, flag == "--verify-seconds" ? 3600 : 64);
            if (!n) return Usage((flag + ": a whole number within its bounds (see --help)").c_str());
            if (flag == "--verifiers") options.verifier.Workers = static_cast<int>(*n);
            if (flag == "--verify-queue") options.verifier.QueueMax = static_cast<int>(*n);
            if (flag == "--verify-seconds") options.verifier.RunSeconds = static_cast<double>(*n);
        } else if (flag == "--events") {
            auto n = number(1, 1000000);
            if (!n) return Usage("--events: a whole number from 1 to 1000000");
            dumpEvents = *n;
        } else {
            return Usage((flag + ": unknown flag").c_str());
        }
    }
    if (roots.empty()) roots = game::ResourceRoots();
    if (worker) return server::RunVerifyWorker(roots, verbose);
    options.contentHash = game::HashText(game::ContentHash(roots));
    const std::string self = game::ProgramPath();
    if (self.empty()) {
        std::fprintf(stderr, "quorvex-server: cannot tell its own path, so it cannot start verifiers\n");
        return 1;
    }
    options.verifier.Command = {self, "--verify-worker"};
    for (const std::string& root : roots) {
        options.verifier.Command.push_back("--assets");
        options.verifier.Command.push_back(root);
    }
    options.log = [](const std::string& line) { std::fprintf(stderr, "quorvex-server: %s\n", line.c_str()); };
    std::unique_ptr<server::Store> store;
    try {
        if (!postgres.empty())
            store = std::make_unique<server::PostgresStore>(postgres);
        else
            store = std::make_unique<server::SqliteStore>(db);
        store->Migrate();
        if (dumpEvents > 0) {
            for (const server::StoredEvent& e : store->Events(static_cast<int>(dumpEvents)))
                std::printf("%s\n", nlohmann::json{{"name", e.Name},
                                                   {"sub", e.SubName},
                                                   {"params", nlohmann::json::parse(e.ParamsJson, nullptr, false)},
                                                   {"time", e.ClientTime}}
                                        .dump()
                                        .c_str());
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvex-server: %s\n", e.what());
        return 1;
    }
    server::QuorvexServer http(*store, options);
    std::string error;
    if (!http.Bind(error)) {
        std::fprintf(stderr, "quorvex-server: %s\n", error.c_str());
        return 1;
    }
    g_server = &http;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::fprintf(stderr, "quorvex-server: listening on %s:%d; replays of content %s, %d verifiers%s\n",
                 options.host.c_str(), http.Port(), options.contentHash.c_str(), options.verifier.Workers,
                 options.trustLoopbackClaims ? "; loopback claims taken unproved" : "");
    http.Serve();
    g_server = nullptr;
    return 0;
}
