#include "game/replay/ReplayStore.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace game {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view RECENT_PREFIX = "recent-";
constexpr std::string_view SUFFIX = ".replay";

// The number of a recent replay's file name, or -1.
long long RecentNumber(const std::string& name) {
    if (name.rfind(RECENT_PREFIX, 0) != 0 || name.size() <= RECENT_PREFIX.size() + SUFFIX.size() ||
        name.compare(name.size() - SUFFIX.size(), SUFFIX.size(), SUFFIX) != 0)
        return -1;
    const std::string digits = name.substr(RECENT_PREFIX.size(), name.size() - RECENT_PREFIX.size() - SUFFIX.size());
    if (digits.empty() || digits.size() > 12 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return -1;
    return std::stoll(digits);
}

}  // namespace

std::string ReplayStore::BestName(const ReplayHeader& h) {
    switch (h.Match) {
        case ReplayMatch::ENDLESS:
            return "best-endless.replay";
        case ReplayMatch::BOSS:
            return "best-boss-" + h.Boss + "-mode" + std::to_string(h.Mode) + ".replay";
        case ReplayMatch::STAGE:
            break;
    }
    return "best-stage" + std::to_string(h.Stage + 1) + "-mode" + std::to_string(h.Mode) + ".replay";
}

bool ReplayStore::Better(const ReplayResult& a, const ReplayResult& b) {
    const bool aWon = a.Outcome == "victory", bWon = b.Outcome == "victory";
    if (aWon != bWon) return aWon;
    if (a.Kills != b.Kills) return a.Kills > b.Kills;
    return a.Time < b.Time;
}

bool ReplayStore::Add(const Replay& replay, std::string& error) {
    std::error_code ec;
    fs::create_directories(_folder, ec);
    if (ec) {
        error = "cannot make the replay folder " + _folder + ": " + ec.message();
        return false;
    }
    std::vector<std::pair<long long, fs::path>> recent;
    for (auto it = fs::directory_iterator(_folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const long long n = RecentNumber(it->path().filename().string());
        if (n >= 0) recent.emplace_back(n, it->path());
    }
    std::sort(recent.begin(), recent.end());
    const long long next = recent.empty() ? 1 : recent.back().first + 1;
    std::string name = std::to_string(next);
    name.insert(0, std::max<size_t>(0, 6 - std::min<size_t>(6, name.size())), '0');
    bool ok = SaveReplayFile((fs::path(_folder) / (std::string(RECENT_PREFIX) + name + std::string(SUFFIX))).string(),
                             replay, error);
    if (ok) {
        // Only once the new one is written do the oldest go.
        recent.emplace_back(next, fs::path());
        while (static_cast<int>(recent.size()) > RECENT_KEPT) {
            fs::remove(recent.front().second, ec);
            recent.erase(recent.begin());
        }
    }
    const std::string bestPath = (fs::path(_folder) / BestName(replay.Header)).string();
    std::string why;
    const std::optional<Replay> best = fs::exists(bestPath, ec) ? LoadReplayFile(bestPath, why) : std::nullopt;
    if (!best || Better(replay.Result, best->Result)) {
        std::string bestError;
        if (!SaveReplayFile(bestPath, replay, bestError)) {
            if (ok) error = bestError;
            ok = false;
        }
    }
    return ok;
}

}  // namespace game
