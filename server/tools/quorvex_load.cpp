// quorvex-load: a bounded load run of quorvex-server on loopback. It starts the server
// in this process on 127.0.0.1 (SQLite in a temporary file, or with --postgres a
// throwaway PostgreSQL cluster), signs in the accounts, then lets C clients send a mix
// of ranking-row uploads ("updateInfo.php", each client its own accounts' rows) and
// table fetches ("getRankTable.php") for D seconds, and prints requests per second,
// errors and latency percentiles per request kind.
//
// What must stay true: nothing leaves loopback; every answer is checked (status and
// body), so a refused or garbled answer counts as an error; the exit status is 0 only
// when the run made requests of every kind and none failed. All loopback clients share
// one address, so the server's per-address rate limit is raised (its options) for the
// run; otherwise its bucket would answer 429 to the flood. The rows it uploads come
// from no match, so the run sets the server's trustLoopbackClaims (off by default):
// it measures the ranking's storage and serving, not the re-simulation of replays.
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/PostgresStore.h"
#include "server/QuorvexServer.h"
#include "server/SqliteStore.h"
#include "server/Validation.h"
#include "tests/server/PostgresCluster.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

struct LoadOptions {
    int Clients = 50;
    int Seconds = 10;
    int Accounts = 0;  // 0: one per client
    int UploadPercent = 30;
    int TableLimit = 30;
    bool Postgres = false;
};

enum Kind { UPLOAD, TABLE, KIND_COUNT };
constexpr const char* KIND_NAMES[KIND_COUNT] = {"upload", "table"};
constexpr const char* COUNTRIES[] = {"fr", "de", "us", "jp", "br", "vn"};
// High enough that one loopback address is never refused during a run.
constexpr double LOAD_RATE = 1e9;

struct Account {
    std::string Id, Token, Country;
};

// What one client saw; merged once the clients stop.
struct Tally {
    std::vector<double> Millis[KIND_COUNT];
    long Errors[KIND_COUNT] = {};
    std::map<std::string, long> Reasons;
};

std::string Encode(const server::Form& form) {
    std::string body;
    for (const auto& [k, v] : form) {
        if (!body.empty()) body += '&';
        body += httplib::detail::encode_query_param(k) + "=" + httplib::detail::encode_query_param(v);
    }
    return body;
}

httplib::Headers Bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

server::Form Row(const Account& account, int level, int star, int endless) {
    return {{"data[name]", "load-" + account.Id.substr(0, 6)},
            {"data[userid]", account.Id},
            {"data[id_facebook]", account.Id},
            {"data[urlavatar]", ""},
            {"data[country]", account.Country},
            {"data[vip_tier]", "1"},
            {"data[rank]", "0"},
            {"data[level]", std::to_string(level)},
            {"data[star]", std::to_string(star)},
            {"data[endless_point]", std::to_string(endless)},
            {"data[isme]", "1"}};
}

// "" when the answer is what the server promises for the kind, else why not.
std::string Judge(Kind kind, const httplib::Result& res) {
    if (!res) return "no answer (" + httplib::to_string(res.error()) + ")";
    if (res->status != 200) return "status " + std::to_string(res->status);
    const json body = json::parse(res->body, nullptr, false);
    if (kind == UPLOAD) return body == json{{"status", "ok"}} ? "" : "upload: unexpected body";
    if (body.is_discarded() || !body.contains("data") || !body["data"].is_array())
        return "table: not {\"data\": [...]}";
    // Every account uploaded a row before the run, so no table may come back empty.
    return body["data"].empty() ? "table: empty" : "";
}

void RunClient(int port, const LoadOptions& options, const std::vector<Account>& accounts, int index,
               Clock::time_point end, Tally& tally) {
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    client.set_connection_timeout(10);
    client.set_read_timeout(30);
    std::mt19937 random(static_cast<unsigned>(index) * 7919u + 1u);
    std::uniform_int_distribution<int> percent(0, 99), level(0, server::CAMPAIGN_STAGES - 1), endless(0, 100000);
    // Client i owns accounts i, i + C, i + 2C, ...; it uploads only their rows.
    std::vector<const Account*> own;
    for (size_t a = static_cast<size_t>(index); a < accounts.size(); a += static_cast<size_t>(options.Clients))
        own.push_back(&accounts[a]);
    const std::string limit = std::to_string(options.TableLimit);
    size_t turn = 0;
    while (Clock::now() < end) {
        const Account& me = *own[turn++ % own.size()];
        const Kind kind = percent(random) < options.UploadPercent ? UPLOAD : TABLE;
        std::string path, body;
        if (kind == UPLOAD) {
            const int lv = level(random);
            path = "/quorvex-server/updateInfo.php";
            body = Encode(Row(me, lv, lv * 2, endless(random)));
        } else {
            // Half the fetches ask for the world table, half for the account's country.
            path = "/quorvex-server/getRankTable.php";
            body = Encode({{"data[limit]", limit}, {"data[country]", percent(random) < 50 ? "" : me.Country}});
        }
        const auto start = Clock::now();
        const httplib::Result res =
            client.Post(path.c_str(), Bearer(me.Token), body, "application/x-www-form-urlencoded");
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        tally.Millis[kind].push_back(ms);
        if (std::string why = Judge(kind, res); !why.empty()) {
            ++tally.Errors[kind];
            ++tally.Reasons[std::string(KIND_NAMES[kind]) + ": " + why];
        }
    }
}

// The value below which `share` of the sorted samples lie (nearest rank).
double Percentile(const std::vector<double>& sorted, double share) {
    if (sorted.empty()) return 0;
    const size_t rank = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

int Usage(const std::string& why) {
    std::fprintf(stderr,
                 "quorvex-load: %s\n"
                 "usage: quorvex-load [--clients C] [--seconds D] [--accounts N] [--uploads P]\n"
                 "                    [--limit L] [--postgres]\n"
                 "  --clients C   concurrent clients (default 50)\n"
                 "  --seconds D   length of the run (default 10)\n"
                 "  --accounts N  accounts signed in before the run (default: one per client)\n"
                 "  --uploads P   percent of requests that upload a row; the rest fetch a table (default 30)\n"
                 "  --limit L     rows a table fetch asks for (default 30)\n"
                 "  --postgres    run on a throwaway PostgreSQL cluster instead of SQLite\n",
                 why.c_str());
    return 2;
}

std::optional<int> Number(const std::string& text, int lo, int hi) {
    auto n = server::ParseBounded(text, lo, hi);
    return n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    LoadOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help") return Usage("a bounded load run of quorvex-server on loopback") == 2 ? 0 : 0;
        if (flag == "--postgres") {
            options.Postgres = true;
            continue;
        }
        struct Bounded {
            const char* Flag;
            int* Value;
            int Lo, Hi;
        };
        const Bounded numbers[] = {{"--clients", &options.Clients, 1, 1000},
                                   {"--seconds", &options.Seconds, 1, 3600},
                                   {"--accounts", &options.Accounts, 1, 100000},
                                   {"--uploads", &options.UploadPercent, 0, 100},
                                   {"--limit", &options.TableLimit, 1, server::RANK_LIMIT_MAX}};
        const Bounded* found = nullptr;
        for (const Bounded& b : numbers)
            if (flag == b.Flag) found = &b;
        if (!found) return Usage(flag + ": unknown flag");
        if (i + 1 >= argc) return Usage(flag + ": needs a value");
        auto n = Number(argv[++i], found->Lo, found->Hi);
        if (!n)
            return Usage(flag + ": a whole number from " + std::to_string(found->Lo) + " to " +
                         std::to_string(found->Hi));
        *found->Value = *n;
    }
    if (options.Accounts == 0) options.Accounts = options.Clients;
    if (options.Accounts < options.Clients) return Usage("--accounts: at least one per client");

    char pattern[] = "/tmp/quorvex-load-XXXXXX";
    if (!mkdtemp(pattern)) return std::fprintf(stderr, "quorvex-load: no temporary folder\n"), 1;
    const std::filesystem::path folder = pattern;
    struct Cleanup {
        std::filesystem::path Folder;
        ~Cleanup() {
            std::error_code ec;
            std::filesystem::remove_all(Folder, ec);
        }
    } cleanup{folder};

    std::unique_ptr<server_test::PostgresCluster> cluster;
    std::unique_ptr<server::Store> store;
    std::string database;
    try {
        if (options.Postgres) {
            cluster = std::make_unique<server_test::PostgresCluster>();
            if (!cluster->Available()) {
                if (!cluster->Installed()) {
                    std::printf("quorvex-load: PostgreSQL run skipped: %s\n", cluster->Why().c_str());
                    return 0;
                }
                std::fprintf(stderr, "quorvex-load: no PostgreSQL cluster: %s\n", cluster->Why().c_str());
                return 1;
            }
            store = std::make_unique<server::PostgresStore>(cluster->Url());
            database = "PostgreSQL (throwaway cluster, Unix socket)";
        } else {
            store = std::make_unique<server::SqliteStore>((folder / "load.db").string());
            database = "SQLite (temporary file)";
        }
        store->Migrate();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvex-load: the database cannot be opened: %s\n", e.what());
        return 1;
    }

    server::ServerOptions serverOptions;
    serverOptions.host = "127.0.0.1";
    serverOptions.port = 0;
    serverOptions.settingsFile = (folder / "settings.json").string();
    serverOptions.ratePerSecond = LOAD_RATE;
    serverOptions.rateBurst = LOAD_RATE;
    serverOptions.trustLoopbackClaims = true;
    std::mutex logMutex;
    std::vector<std::string> serverErrors;
    serverOptions.log = [&](const std::string& line) {
        if (line.rfind("error:", 0) != 0) return;
        std::lock_guard lock(logMutex);
        serverErrors.push_back(line);
    };
    server::QuorvexServer quorvex(*store, serverOptions);
    std::string error;
    if (!quorvex.Bind(error)) return std::fprintf(stderr, "quorvex-load: %s\n", error.c_str()), 1;
    quorvex.Start();
    const int port = quorvex.Port();

    std::printf("quorvex-load: %s on 127.0.0.1:%d; %d clients, %d s, %d%% uploads, %d accounts, tables of %d\n",
                database.c_str(), port, options.Clients, options.Seconds, options.UploadPercent, options.Accounts,
                options.TableLimit);
    std::printf("server rate limit raised to %.0f requests/s per address for the run (all clients share 127.0.0.1)\n",
                LOAD_RATE);
    std::printf("rows are taken without replays for the run (the server's trustLoopbackClaims, loopback only)\n");

    // Sign the accounts in and give each a row, so every table has rows from the start.
    std::vector<Account> accounts;
    {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(30);
        for (int a = 0; a < options.Accounts; ++a) {
            auto res = client.Post("/quorvex-server/signIn.php", Encode({{"name", "load" + std::to_string(a)}}),
                                   "application/x-www-form-urlencoded");
            const json body = res && res->status == 200 ? json::parse(res->body, nullptr, false) : json();
            if (!body.is_object() || !body.contains("id") || !body.contains("token")) {
                std::fprintf(stderr, "quorvex-load: sign-in %d failed: %s\n", a,
                             res ? ("status " + std::to_string(res->status)).c_str() : "no answer");
                return 1;
            }
            Account account{body["id"], body["token"], COUNTRIES[a % std::size(COUNTRIES)]};
            auto up = client.Post("/quorvex-server/updateInfo.php", Bearer(account.Token),
                                  Encode(Row(account, 0, 0, 0)), "application/x-www-form-urlencoded");
            if (std::string why = Judge(UPLOAD, up); !why.empty()) {
                std::fprintf(stderr, "quorvex-load: first row of account %d failed: %s\n", a, why.c_str());
                return 1;
            }
            accounts.push_back(std::move(account));
        }
    }

    std::vector<Tally> tallies(static_cast<size_t>(options.Clients));
    std::vector<std::thread> clients;
    const auto begin = Clock::now();
    const auto end = begin + std::chrono::seconds(options.Seconds);
    for (int c = 0; c < options.Clients; ++c)
        clients.emplace_back(RunClient, port, std::cref(options), std::cref(accounts), c, end,
                             std::ref(tallies[static_cast<size_t>(c)]));
    for (std::thread& t : clients) t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
    quorvex.Stop();

    Tally all;
    for (Tally& t : tallies)
        for (int k = 0; k < KIND_COUNT; ++k) {
            all.Millis[k].insert(all.Millis[k].end(), t.Millis[k].begin(), t.Millis[k].end());
            all.Errors[k] += t.Errors[k];
            for (const auto& [why, n] : t.Reasons) all.Reasons[why] += n;
        }
    std::vector<double> both;
    long errors = 0;
    bool everyKind = true;
    std::printf("%-7s %9s %7s %9s %8s %8s %8s %8s\n", "kind", "requests", "errors", "req/s", "p50 ms", "p90 ms",
                "p99 ms", "max ms");
    const auto line = [&](const char* name, std::vector<double>& ms, long errs) {
        std::sort(ms.begin(), ms.end());
        std::printf("%-7s %9zu %7ld %9.0f %8.2f %8.2f %8.2f %8.2f\n", name, ms.size(), errs,
                    static_cast<double>(ms.size()) / elapsed, Percentile(ms, 0.50), Percentile(ms, 0.90),
                    Percentile(ms, 0.99), ms.empty() ? 0.0 : ms.back());
    };
    for (int k = 0; k < KIND_COUNT; ++k) {
        // A kind the mix asks for but the run never made is a failed run, not a quiet one.
        const bool wanted = k == UPLOAD ? options.UploadPercent > 0 : options.UploadPercent < 100;
        if (wanted && all.Millis[k].empty()) everyKind = false;
        both.insert(both.end(), all.Millis[k].begin(), all.Millis[k].end());
        errors += all.Errors[k];
        line(KIND_NAMES[k], all.Millis[k], all.Errors[k]);
    }
    line("all", both, errors);
    for (const auto& [why, n] : all.Reasons) std::printf("  %ld x %s\n", n, why.c_str());
    for (size_t i = 0; i < std::min<size_t>(serverErrors.size(), 5); ++i)
        std::printf("  server %s\n", serverErrors[i].c_str());
    if (!everyKind) std::printf("quorvex-load: FAILED: a request kind of the mix was never made\n");
    if (errors > 0 || !serverErrors.empty()) std::printf("quorvex-load: FAILED: %ld errors\n", errors);
    return errors == 0 && serverErrors.empty() && everyKind ? 0 : 1;
}
