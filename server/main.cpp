// quorvex-server: the game's own backend (see QuorvexServer.h for what it serves).
//
//   quorvex-server [--db FILE | --postgres URL] [--host ADDR] [--port N]
//                  [--settings FILE] [--rate N] [--burst N] [--events N]
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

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
                 "  --db FILE        SQLite database (default quorvex-server.db)\n"
                 "  --postgres URL   the same tables on a PostgreSQL server instead\n"
                 "  --host ADDR      address to listen on (default 127.0.0.1)\n"
                 "  --port N         port (default 8080)\n"
                 "  --settings FILE  the remote settings the game reads (default quorvex-settings.json)\n"
                 "  --rate N         requests per second one address may make (default 20)\n"
                 "  --burst N        requests one address may make at once (default 60)\n"
                 "  --events N       print the first N analytics events stored, as JSON lines, and exit\n",
                 why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    server::ServerOptions options;
    std::string db = "quorvex-server.db", postgres;
    long long dumpEvents = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help") return Usage("the game's own backend") == 2 ? 0 : 0;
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
        } else if (flag == "--events") {
            auto n = number(1, 1000000);
            if (!n) return Usage("--events: a whole number from 1 to 1000000");
            dumpEvents = *n;
        } else {
            return Usage((flag + ": unknown flag").c_str());
        }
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
    std::fprintf(stderr, "quorvex-server: listening on %s:%d\n", options.host.c_str(), http.Port());
    http.Serve();
    g_server = nullptr;
    return 0;
}
