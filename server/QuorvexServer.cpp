#include "server/QuorvexServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <regex>

#include "game/replay/Replay.h"
#include "game/services/ReplayPacking.h"
#include "server/ReplayClaims.h"
#include "server/Tokens.h"
#include "server/Validation.h"

namespace server {

namespace {

constexpr const char* BASE = "/quorvex-server/";
constexpr const char* JSON_TYPE = "application/json";

void Reply(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    res.set_content(body.dump(), JSON_TYPE);
}

void Refuse(httplib::Response& res, int status, const std::string& reason) { Reply(res, status, {{"error", reason}}); }

std::string BearerToken(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0) return "";
    return header.substr(prefix.size());
}

void Refuse(httplib::Response& res, const ClaimRefusal& refusal) {
    Reply(res, ClaimErrorStatus(refusal.Code), {{"error", refusal.Reason}, {"code", ClaimErrorName(refusal.Code)}});
}

bool IsLoopback(const std::string& address) { return address == "127.0.0.1" || address == "::1"; }

bool ReadForm(const httplib::Request& req, httplib::Response& res, Form& form) {
    std::string reason;
    // The body cap is the replay's for every path; forms keep the smaller one.
    if (req.body.size() > MAX_BODY) {
        Refuse(res, 413, "the request is larger than " + std::to_string(MAX_BODY) + " bytes");
        return false;
    }
    if (ParseForm(req.body, form, reason)) return true;
    Refuse(res, 400, reason);
    return false;
}

nlohmann::json RowJson(const RankRow& row, int rank, bool isMe) {
    return {{"name", row.Name},
            {"userid", row.PublicId},
            {"id_facebook", row.PublicId},
            {"urlavatar", std::string(BASE) + "avatars/" + row.PublicId + ".png"},
            {"country", row.Country},
            {"vip_tier", row.VipTier},
            {"rank", rank},
            {"level", row.Level},
            {"star", row.Star},
            {"endless_point", row.EndlessPoint},
            {"isme", isMe ? 1 : 0}};
}

}  // namespace

QuorvexServer::QuorvexServer(Store& store, ServerOptions options)
    : _store(store),
      _options(std::move(options)),
      _http(std::make_unique<httplib::Server>()),
      _geo(_options.geoipDir),
      _flags(_options.flagDir),
      _settings(_options.settingsFile),
      _limiter(_options.ratePerSecond, _options.rateBurst),
      _verifier(_options.verifier) {
    Routes();
}

QuorvexServer::~QuorvexServer() { Stop(); }

bool QuorvexServer::Bind(std::string& error) {
    if (_options.port == 0) {
        _port = _http->bind_to_any_port(_options.host);
    } else if (_http->bind_to_port(_options.host, _options.port)) {
        _port = _options.port;
    } else {
        _port = -1;
    }
    if (_port <= 0) {
        error = "cannot listen on " + _options.host + ":" + std::to_string(_options.port);
        return false;
    }
    return true;
}

void QuorvexServer::Serve() { _http->listen_after_bind(); }

void QuorvexServer::Start() {
    _thread = std::thread([this] { Serve(); });
    // Bound already, so connections queue; wait until the loop runs so Stop cannot miss it.
    while (!_http->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void QuorvexServer::Stop() {
    if (_http) _http->stop();
    if (_thread.joinable()) _thread.join();
}

void QuorvexServer::Routes() {
    httplib::Server& http = *_http;
    http.set_payload_max_length(game::MAX_REPLAY_BODY);
    // A replay upload holds its connection's thread while it waits for and runs its
    // verifier; those threads come on top of the ones that serve everything else.
    const size_t threads = CPPHTTPLIB_THREAD_POOL_COUNT + static_cast<size_t>(std::max(0, _options.verifier.Workers)) +
                           static_cast<size_t>(std::max(0, _options.verifier.QueueMax));
    http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http.set_read_timeout(5, 0);
    http.set_write_timeout(5, 0);
    http.set_keep_alive_max_count(20);
    // Headers and body go out as separate writes; without this a kept-alive connection
    // waits on the peer's delayed acknowledgement (~40 ms) before every answer's body.
    http.set_tcp_nodelay(true);
    http.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        if (_options.log) _options.log(req.method + " " + req.path + " " + std::to_string(res.status));
    });
    http.set_exception_handler([this](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
        std::string reason = "unknown error";
        try {
            std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            reason = e.what();
        } catch (...) {
        }
        if (_options.log) _options.log("error: " + reason);
        Refuse(res, 503, "the server cannot answer now");
    });
    http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (!_limiter.Allow(req.remote_addr)) {
            Refuse(res, 429, "too many requests; try again later");
            return httplib::Server::HandlerResponse::Handled;
        }
        // Refused before the body is read: only a replay may be larger than MAX_BODY.
        const size_t length = std::strtoull(req.get_header_value("Content-Length").c_str(), nullptr, 10);
        if (length > MAX_BODY && req.path != std::string(BASE) + "replay") {
            Refuse(res, 413, "the request is larger than " + std::to_string(MAX_BODY) + " bytes");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Claims from loopback stand unproved only when the operator asked for it.
    const auto trusted = [this](const httplib::Request& req) {
        return _options.trustLoopbackClaims && IsLoopback(req.remote_addr);
    };

    // The account of the request's token, or a 401 answer.
    const auto signedIn = [this](const httplib::Request& req, httplib::Response& res) -> std::optional<Account> {
        const std::string token = BearerToken(req);
        if (token.empty() || token.size() > 128) {
            Refuse(res, 401, "sign in first");
            return std::nullopt;
        }
        auto account = _store.AccountByTokenHash(TokenHash(token));
        if (!account) Refuse(res, 401, "unknown token; sign in again");
        return account;
    };

    http.Post(std::string(BASE) + "signIn.php", [this](const httplib::Request& req, httplib::Response& res) {
        Form form;
        if (!ReadForm(req, res, form)) return;
        std::string reason;
        auto name = CheckName(form.count("name") ? form.at("name") : "", reason);
        if (!name) return Refuse(res, 400, reason);
        const std::string token = RandomHex(32);
        const Account account = _store.CreateAccount(RandomHex(8), *name, TokenHash(token));
        Reply(res, 200, {{"id", account.PublicId}, {"name", account.Name}, {"token", token}});
    });

    http.Get(std::string(BASE) + "me", [signedIn](const httplib::Request& req, httplib::Response& res) {
        auto account = signedIn(req, res);
        if (account) Reply(res, 200, {{"id", account->PublicId}, {"name", account->Name}});
    });

    http.Post(std::string(BASE) + "updateInfo.php",
              [this, signedIn, trusted](const httplib::Request& req, httplib::Response& res) {
                  auto account = signedIn(req, res);
                  if (!account) return;
                  Form form;
                  if (!ReadForm(req, res, form)) return;
                  std::string reason;
                  auto row = ReadRankForm(form, reason);
                  if (!row) return Refuse(res, 400, reason);
                  // The ids are the account's, whatever the form says.
                  for (const char* id : {"data[userid]", "data[id_facebook]"}) {
                      auto it = form.find(id);
                      if (it != form.end() && !it->second.empty() && it->second != account->PublicId)
                          return Refuse(res, 403, std::string(id) + ": not the signed-in account");
                  }
                  if (!trusted(req))
                      if (auto refusal = CheckRowAgainstProgress(*row, _store.Progress(*account)))
                          return Refuse(res, *refusal);
                  row->PublicId = account->PublicId;
                  _store.PutRankRow(*account, *row);
                  Reply(res, 200, {{"status", "ok"}});
              });

    http.Post(std::string(BASE) + "getRankTable.php", [this](const httplib::Request& req, httplib::Response& res) {
        Form form;
        if (!ReadForm(req, res, form)) return;
        const auto limit = ParseBounded(form.count("data[limit]") ? form.at("data[limit]") : "", 1, RANK_LIMIT_MAX);
        if (!limit)
            return Refuse(res, 400, "data[limit]: not a whole number from 1 to " + std::to_string(RANK_LIMIT_MAX));
        const std::string country = form.count("data[country]") ? form.at("data[country]") : "";
        if (!IsCountryCode(country)) return Refuse(res, 400, "data[country]: not a two-letter lower-case country code");
        std::string me;
        if (const std::string token = BearerToken(req); !token.empty() && token.size() <= 128)
            if (auto account = _store.AccountByTokenHash(TokenHash(token))) me = account->PublicId;
        nlohmann::json rows = nlohmann::json::array();
        int rank = 0;
        for (const RankRow& row : _store.RankTable(static_cast<int>(*limit), country))
            rows.push_back(RowJson(row, ++rank, !me.empty() && row.PublicId == me));
        Reply(res, 200, {{"data", rows}});
    });

    http.Get(std::string(BASE) + R"(avatars/([0-9a-f]{16})\.png)",
             [this](const httplib::Request& req, httplib::Response& res) {
                 if (!_store.AccountByPublicId(req.matches[1])) return Refuse(res, 404, "no such account");
                 res.set_content(AvatarPng(req.matches[1]), "image/png");
             });

    http.Get(std::string(BASE) + "config.json", [this](const httplib::Request&, httplib::Response& res) {
        Reply(res, 200, {{"values", _settings.Values()}});
    });

    http.Post(std::string(BASE) + "events", [this](const httplib::Request& req, httplib::Response& res) {
        std::optional<Account> account;
        if (const std::string token = BearerToken(req); !token.empty() && token.size() <= 128)
            account = _store.AccountByTokenHash(TokenHash(token));
        if (req.body.size() > MAX_BODY)
            return Refuse(res, 413, "the request is larger than " + std::to_string(MAX_BODY) + " bytes");
        const nlohmann::json doc = nlohmann::json::parse(req.body, nullptr, false);
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("events") || !doc["events"].is_array())
            return Refuse(res, 400, "expected {\"events\": [...]}");
        const nlohmann::json& list = doc["events"];
        if (list.size() > MAX_EVENT_BATCH)
            return Refuse(res, 400, "more than " + std::to_string(MAX_EVENT_BATCH) + " events in one batch");
        std::vector<StoredEvent> events;
        for (size_t i = 0; i < list.size(); ++i) {
            const nlohmann::json& e = list[i];
            const std::string where = "events[" + std::to_string(i) + "]";
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string())
                return Refuse(res, 400, where + ".name: missing");
            StoredEvent stored;
            stored.Name = e["name"].get<std::string>();
            if (stored.Name.empty() || stored.Name.size() > 64) return Refuse(res, 400, where + ".name: 1 to 64 bytes");
            if (e.contains("sub")) {
                if (!e["sub"].is_string() || e["sub"].get_ref<const std::string&>().size() > 64)
                    return Refuse(res, 400, where + ".sub: a text of at most 64 bytes");
                stored.SubName = e["sub"].get<std::string>();
            }
            nlohmann::json params = nlohmann::json::array();
            if (e.contains("params")) {
                if (!e["params"].is_array() || e["params"].size() > 8)
                    return Refuse(res, 400, where + ".params: at most 8 parameters");
                for (const nlohmann::json& p : e["params"]) {
                    if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value") ||
                        !p["value"].is_number())
                        return Refuse(res, 400, where + ".params: each {\"name\": text, \"value\": number}");
                    params.push_back({{"name", p["name"]}, {"value", p["value"]}});
                }
            }
            stored.ParamsJson = params.dump();
            if (e.contains("time")) {
                if (!e["time"].is_number_integer()) return Refuse(res, 400, where + ".time: a whole number");
                stored.ClientTime = e["time"].get<int64_t>();
            }
            events.push_back(std::move(stored));
        }
        _store.AddEvents(account, events);
        Reply(res, 200, {{"stored", events.size()}});
    });

    const auto board = [](const std::string& name) { return name == BOARD_LEVEL || name == BOARD_ENDLESS; };
    http.Post(std::string(BASE) + "leaderboard.php",
              [this, signedIn, board, trusted](const httplib::Request& req, httplib::Response& res) {
                  auto account = signedIn(req, res);
                  if (!account) return;
                  Form form;
                  if (!ReadForm(req, res, form)) return;
                  const std::string name = form.count("board") ? form.at("board") : "";
                  if (!board(name)) return Refuse(res, 400, "board: \"level\" or \"endless\"");
                  const int64_t hi = name == BOARD_LEVEL ? CAMPAIGN_STAGES : ENDLESS_MAX;
                  const auto score = ParseBounded(form.count("score") ? form.at("score") : "", 0, hi);
                  if (!score) return Refuse(res, 400, "score: not a whole number from 0 to " + std::to_string(hi));
                  if (!trusted(req)) {
                      const VerifiedProgress proved = _store.Progress(*account);
                      if (*score > (name == BOARD_LEVEL ? proved.CompletedStage : proved.BestEndless))
                          return Refuse(res, {ClaimError::NOT_VERIFIED,
                                              "score: more than this account proved; send the match's replay to "
                                              "replay"});
                  }
                  _store.PostScore(name, *account, *score);
                  Reply(res, 200, {{"status", "ok"}});
              });
    http.Get(std::string(BASE) + "leaderboard.php", [this, board](const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.get_param_value("board");
        if (!board(name)) return Refuse(res, 400, "board: \"level\" or \"endless\"");
        const auto limit =
            ParseBounded(req.has_param("limit") ? req.get_param_value("limit") : "30", 1, RANK_LIMIT_MAX);
        if (!limit) return Refuse(res, 400, "limit: not a whole number from 1 to " + std::to_string(RANK_LIMIT_MAX));
        nlohmann::json rows = nlohmann::json::array();
        for (const ScoreRow& row : _store.Leaderboard(name, static_cast<int>(*limit)))
            rows.push_back({{"id", row.PublicId}, {"name", row.Name}, {"score", row.Score}});
        Reply(res, 200, {{"data", rows}});
    });

    http.Post(std::string(BASE) + "replay", [this, signedIn](const httplib::Request& req, httplib::Response& res) {
        auto account = signedIn(req, res);
        if (!account) return;
        const auto param = [&req](const char* name) { return req.has_param(name) ? req.get_param_value(name) : ""; };
        std::string reason;
        auto claim = ReadClaim(param("board"), param("score"), param("stage"), param("mode"), reason);
        if (!claim) return Refuse(res, 400, reason);
        if (req.body.empty()) return Refuse(res, {ClaimError::REPLAY_MISSING, "the body holds no replay"});
        std::string text;
        switch (game::UnpackReplay(req.body, text, reason)) {
            case game::UnpackStatus::OK:
                break;
            case game::UnpackStatus::TOO_LARGE:
                return Refuse(res, {ClaimError::REPLAY_TOO_LARGE, reason});
            case game::UnpackStatus::DAMAGED:
                return Refuse(res, {ClaimError::REPLAY_UNREADABLE, reason});
        }
        auto replay = game::ParseReplay(text, reason);
        if (!replay) return Refuse(res, {ClaimError::REPLAY_UNREADABLE, "the replay does not read: " + reason});
        if (auto refusal = CheckBeforeReplay(*replay, *claim, _store.Progress(*account), _options.contentHash))
            return Refuse(res, *refusal);
        const WorkerReply verdict = _verifier.Verify(text);
        switch (verdict.What) {
            case WorkerReply::Status::DONE:
                break;
            case WorkerReply::Status::BUSY:
                return Refuse(res, {ClaimError::BUSY, verdict.Message});
            case WorkerReply::Status::TIMEOUT:
                return Refuse(res, {ClaimError::VERIFY_TIMEOUT, verdict.Message});
            case WorkerReply::Status::FAILED:
                if (_options.log) _options.log("verifier: " + verdict.Message);
                return Refuse(res, {ClaimError::VERIFY_FAILED, "the replay could not be checked now; try again later"});
        }
        if (verdict.Verdict == "OTHER_CONTENT") return Refuse(res, {ClaimError::OTHER_CONTENT, verdict.Message});
        if (verdict.Verdict == "UNREADABLE") return Refuse(res, {ClaimError::REPLAY_UNREADABLE, verdict.Message});
        if (verdict.Verdict != "MATCH")
            return Refuse(
                res, {ClaimError::REPLAY_MISMATCH, "the replay does not play back as recorded: " + verdict.Message});
        if (auto refusal = CheckResimulated(verdict.Result, *claim)) return Refuse(res, *refusal);
        const VerifiedProgress proved = Proves(*claim);
        _store.RaiseProgress(*account, proved);
        const VerifiedProgress now = _store.Progress(*account);
        Reply(res, 200, {{"status", "ok"}, {"completed_stage", now.CompletedStage}, {"best_endless", now.BestEndless}});
    });

    http.Post("/json/", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string code = _geo.CountryOf(req.remote_addr);
        Reply(res, 200, code.empty() ? nlohmann::json::object() : nlohmann::json{{"countryCode", code}});
    });

    http.Get(R"(/flags/([a-z]{2})/flat/(\d{1,3})\.png)", [this](const httplib::Request& req, httplib::Response& res) {
        auto png = _flags.Png(req.matches[1], std::stoi(req.matches[2]));
        if (!png) return Refuse(res, 404, "no such flag");
        res.set_content(*png, "image/png");
    });
}

}  // namespace server
