#include "game/services/AnalyticsLog.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/net/Http.h"
#include "game/app/GameController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/FacebookHelper.h"
#include "game/services/ServerAddress.h"

namespace game {

QV_COMPONENT(AnalyticsUploader, BaseController) {}

namespace {

std::string InFolder(const char* name) {
    const std::string& folder = engine::Application::persistentDataPath();
    return folder.empty() ? "" : folder + "/" + name;
}

int64_t ReadSent() {
    std::ifstream in(InFolder(AnalyticsLog::SENT_FILE_NAME));
    int64_t seq = 0;
    if (in >> seq) return seq;
    return 0;
}

// The sequence number of a line, or -1.
int64_t SeqOf(const std::string& line) {
    const nlohmann::json doc = nlohmann::json::parse(line, nullptr, false);
    if (!doc.is_object() || !doc.contains("seq") || !doc["seq"].is_number_integer()) return -1;
    return doc["seq"].get<int64_t>();
}

// Process-wide: the next number is found from the file once, then counted on.
int64_t s_nextSeq = 0;
std::string s_seqPath;

}  // namespace

std::string AnalyticsLog::Path() { return InFolder(FILE_NAME); }

int64_t AnalyticsLog::NextSeq() {
    const std::string path = Path();
    if (s_seqPath != path) {
        s_seqPath = path;
        s_nextSeq = ReadSent();
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) s_nextSeq = std::max(s_nextSeq, SeqOf(line));
    }
    return ++s_nextSeq;
}

void AnalyticsLog::Append(const AnalyticsEvent& event) {
    const std::string path = Path();
    if (path.empty()) return;
    nlohmann::json params = nlohmann::json::array();
    for (const EventParam& p : event.Params) params.push_back({{"name", p.ParamName}, {"value", p.Value}});
    const nlohmann::json line = {{"seq", NextSeq()},
                                 {"name", event.Name},
                                 {"sub", event.SubName},
                                 {"params", params},
                                 {"time", static_cast<int64_t>(std::time(nullptr))}};
    {
        std::ofstream out(path, std::ios::app);
        out << line.dump() << '\n';
        if (!out) return;  // a folder that cannot be written: the event stays in memory only
    }
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) > MAX_FILE_BYTES && !ec) Trim(path);
}

void AnalyticsLog::Trim(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
    in.close();
    const std::string aside = path + ".new";
    {
        std::ofstream out(aside, std::ios::trunc);
        for (size_t i = lines.size() / 2; i < lines.size(); ++i) out << lines[i] << '\n';
        if (!out) return;
    }
    std::error_code ec;
    std::filesystem::rename(aside, path, ec);
}

std::vector<std::string> AnalyticsLog::Unsent(size_t limit, int64_t& lastSeq) {
    std::vector<std::string> out;
    lastSeq = 0;
    const std::string path = Path();
    if (path.empty()) return out;
    const int64_t sent = ReadSent();
    std::ifstream in(path);
    for (std::string line; out.size() < limit && std::getline(in, line);) {
        const int64_t seq = SeqOf(line);
        if (seq <= sent) continue;  // sent already, or not a line of ours
        out.push_back(line);
        lastSeq = seq;
    }
    return out;
}

void AnalyticsLog::MarkSent(int64_t seq) {
    const std::string path = InFolder(SENT_FILE_NAME);
    if (path.empty()) return;
    const std::string aside = path + ".new";
    {
        std::ofstream out(aside, std::ios::trunc);
        out << seq << '\n';
        if (!out) return;
    }
    std::error_code ec;
    std::filesystem::rename(aside, path, ec);
}

void AnalyticsUploader::Start() {
    BaseController::Start();
    if (ServerAddress::Online()) StartCoroutine(Loop());
}

engine::Routine AnalyticsUploader::Loop() {
    for (;;) {
        int64_t lastSeq = 0;
        const std::vector<std::string> lines = AnalyticsLog::Unsent(AnalyticsLog::BATCH_SIZE, lastSeq);
        if (!lines.empty()) {
            nlohmann::json events = nlohmann::json::array();
            for (const std::string& line : lines) {
                nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
                if (!e.is_object()) continue;
                e.erase("seq");
                events.push_back(std::move(e));
            }
            engine::HttpRequest request;
            request.method = "POST";
            request.url = ServerAddress::Rank("events");
            request.body = nlohmann::json{{"events", events}}.dump();
            request.contentType = "application/json";
            request.timeoutSeconds = REQUEST_TIMEOUT;
            if (FacebookHelper* social = GameController::FacebookHelper.get(); social && social->IsLoggedIn())
                request.headers.push_back(social->AuthorizationHeader());
            engine::HttpCall call = engine::Http::Send(request);
            co_await engine::WaitUntil([&call] { return call.Done(); });
            if (call.Response().Ok()) {
                AnalyticsLog::MarkSent(lastSeq);
                if (lines.size() == AnalyticsLog::BATCH_SIZE) continue;  // more waiting: send on at once
            } else {
                engine::Log::Debug("analytics: the upload was not taken; the events wait for the next one");
            }
        }
        co_await engine::WaitForSecondsRealtime(FLUSH_SECONDS);
    }
}

}  // namespace game
