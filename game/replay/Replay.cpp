#include "game/replay/Replay.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace game {

namespace {

using Json = nlohmann::json;

constexpr std::string_view MATCH_NAMES[] = {"stage", "endless", "boss"};

struct EventName {
    ReplayEvent::Kind kind;
    std::string_view name;
};
constexpr EventName EVENT_NAMES[] = {
    {ReplayEvent::Kind::DOWN, "down"},
    {ReplayEvent::Kind::MOVE, "move"},
    {ReplayEvent::Kind::UP, "up"},
    {ReplayEvent::Kind::KEY_DOWN, "keydown"},
    {ReplayEvent::Kind::KEY_UP, "keyup"},
    {ReplayEvent::Kind::STICK, "stick"},
    {ReplayEvent::Kind::PAD_LOST, "pad-lost"},
    {ReplayEvent::Kind::FOCUS_LOST, "focus-lost"},
    {ReplayEvent::Kind::FOCUS_BACK, "focus-back"},
};

std::string_view EventKindName(ReplayEvent::Kind kind) {
    for (const EventName& e : EVENT_NAMES)
        if (e.kind == kind) return e.name;
    return "?";
}

bool IsPointer(ReplayEvent::Kind k) {
    return k == ReplayEvent::Kind::DOWN || k == ReplayEvent::Kind::MOVE || k == ReplayEvent::Kind::UP;
}
bool IsKey(ReplayEvent::Kind k) { return k == ReplayEvent::Kind::KEY_DOWN || k == ReplayEvent::Kind::KEY_UP; }

Json PartsJson(const std::vector<ReplayPart>& parts) {
    Json a = Json::array();
    for (const ReplayPart& p : parts) a.push_back({p.Id, p.Level, p.Rank, p.IsUnlock ? 1 : 0});
    return a;
}

Json HeaderJson(const ReplayHeader& h) {
    const ReplayRecordState& r = h.Record;
    Json drones = Json::array();
    for (const ReplayDrone& d : r.Drones) drones.push_back({d.Id, d.Level, d.IsUnlock ? 1 : 0});
    Json cards = Json::array();
    for (const std::vector<bool>& levels : r.Cards) {
        Json c = Json::array();
        for (bool on : levels) c.push_back(on ? 1 : 0);
        cards.push_back(c);
    }
    Json boosters = Json::array();
    for (bool on : r.Boosters) boosters.push_back(on ? 1 : 0);
    Json record = Json::object();
    record["Ship"] = r.Ship;
    record["Sub"] = r.Sub;
    record["Core"] = r.Core;
    record["Ships"] = PartsJson(r.Ships);
    record["Subs"] = PartsJson(r.Subs);
    record["Cores"] = PartsJson(r.Cores);
    record["Drones"] = drones;
    record["Cards"] = cards;
    record["Boosters"] = boosters;
    record["VipRank"] = r.VipRank;
    record["LastCompleteStage"] = r.LastCompleteStage;
    record["ModeControl"] = r.ModeControl;
    Json hints = Json::array();
    for (bool on : r.Hints) hints.push_back(on ? 1 : 0);
    record["Hints"] = hints;
    Json j = Json::object();
    j["Format"] = h.Format;
    j["Game"] = h.GameVersion;
    j["Content"] = h.Content;
    j["Seed"] = h.Seed;
    j["Match"] = std::string(ReplayMatchName(h.Match));
    if (h.Match != ReplayMatch::ENDLESS) {
        j["Stage"] = h.Stage + 1;
        j["Mode"] = h.Mode;
    }
    if (h.Match == ReplayMatch::BOSS) j["Boss"] = h.Boss;
    if (h.Match == ReplayMatch::BOSS && h.Trainer) j["Trainer"] = true;
    if (h.Match == ReplayMatch::BOSS && h.Trainer && h.KeepAlive) j["KeepAlive"] = true;
    j["Record"] = record;
    return j;
}

Json ResultJson(const ReplayResult& r) {
    Json checkpoints = Json::array();
    for (const ReplayCheckpoint& c : r.Checkpoints) checkpoints.push_back({c.Step, HashText(c.Hash)});
    Json j = Json::object();
    j["Outcome"] = r.Outcome;
    j["Kills"] = r.Kills;
    j["Time"] = static_cast<double>(r.Time);
    j["Damage"] = static_cast<double>(r.Damage);
    j["Coins"] = static_cast<double>(r.Coins);
    j["Steps"] = r.Steps;
    j["Hash"] = HashText(r.FinalHash);
    j["Checkpoints"] = checkpoints;
    return j;
}

// Typed reads of a JSON object's fields; the first failure names its field.
class Reader {
public:
    Reader(const Json& j, std::string where, std::string& error) : _j(j), _where(std::move(where)), _error(error) {}
    bool ok() const { return _error.empty(); }

    const Json* Field(const char* name, bool required = true) {
        if (!ok()) return nullptr;
        const auto it = _j.find(name);
        if (it == _j.end()) {
            if (required) Fail(name, "is missing");
            return nullptr;
        }
        return &*it;
    }
    template <class T>
    bool Int(const char* name, T& out, long long lo, long long hi, bool required = true) {
        const Json* f = Field(name, required);
        if (!f) return false;
        if (!f->is_number_integer()) return Fail(name, "is not a whole number");
        const long long v =
            f->is_number_unsigned() && f->get<unsigned long long>() > static_cast<unsigned long long>(hi)
                ? hi + 1
                : f->get<long long>();
        if (v < lo || v > hi) return Fail(name, "is out of range");
        out = static_cast<T>(v);
        return true;
    }
    bool Uint64(const char* name, uint64_t& out) {
        const Json* f = Field(name);
        if (!f) return false;
        if (!f->is_number_unsigned() && !(f->is_number_integer() && f->get<long long>() >= 0))
            return Fail(name, "is not a whole number from 0");
        out = f->get<uint64_t>();
        return true;
    }
    bool Float(const char* name, float& out) {
        const Json* f = Field(name);
        if (!f) return false;
        if (!f->is_number()) return Fail(name, "is not a number");
        out = static_cast<float>(f->get<double>());
        return true;
    }
    bool String(const char* name, std::string& out, bool required = true) {
        const Json* f = Field(name, required);
        if (!f) return false;
        if (!f->is_string()) return Fail(name, "is not a text");
        out = f->get<std::string>();
        return true;
    }
    bool Hash(const char* name, uint64_t& out) {
        std::string text;
        if (!String(name, text)) return false;
        const std::optional<uint64_t> h = ParseHashText(text);
        if (!h) return Fail(name, "is not 16 hex digits");
        out = *h;
        return true;
    }
    bool Fail(const std::string& name, const std::string& why) {
        if (ok()) _error = _where + ": " + name + " " + why;
        return false;
    }

private:
    const Json& _j;
    std::string _where;
    std::string& _error;
};

// Rows of whole numbers ("Ships": [[0, 12, 1, 1], ...]), each `width` long.
bool IntRows(Reader& in, const Json* rows, const char* name, size_t width, std::vector<std::vector<long long>>& out) {
    if (!rows) return false;
    if (!rows->is_array()) return in.Fail(name, "is not a list");
    for (const Json& row : *rows) {
        if (!row.is_array() || (width > 0 && row.size() != width))
            return in.Fail(name, width > 0 ? "has a row that is not " + std::to_string(width) + " numbers"
                                           : "has a row that is not a list");
        std::vector<long long> values;
        for (const Json& v : row) {
            if (!v.is_number_integer()) return in.Fail(name, "has a value that is not a whole number");
            values.push_back(v.get<long long>());
        }
        out.push_back(std::move(values));
    }
    return true;
}

bool ReadParts(Reader& in, const char* name, std::vector<ReplayPart>& out) {
    std::vector<std::vector<long long>> rows;
    if (!IntRows(in, in.Field(name), name, 4, rows)) return false;
    for (const auto& r : rows)
        out.push_back(
            ReplayPart{static_cast<int32_t>(r[0]), static_cast<int32_t>(r[1]), static_cast<int32_t>(r[2]), r[3] != 0});
    return true;
}

bool ReadHeader(const Json& j, ReplayHeader& h, std::string& error) {
    if (!j.is_object()) {
        error = "line 1: the header is not a JSON object";
        return false;
    }
    Reader in(j, "line 1 (header)", error);
    if (!in.Int("Format", h.Format, 1, 1'000'000)) return false;
    if (h.Format > ReplayHeader::FORMAT_VERSION) {
        error = "line 1: format " + std::to_string(h.Format) + " comes from a newer game (this one reads format " +
                std::to_string(ReplayHeader::FORMAT_VERSION) + ")";
        return false;
    }
    std::string match;
    if (!in.String("Game", h.GameVersion) || !in.String("Content", h.Content) || !in.Uint64("Seed", h.Seed) ||
        !in.String("Match", match))
        return false;
    const auto* name = std::find(std::begin(MATCH_NAMES), std::end(MATCH_NAMES), match);
    if (name == std::end(MATCH_NAMES)) return in.Fail("Match", "is not stage, endless or boss");
    h.Match = static_cast<ReplayMatch>(name - std::begin(MATCH_NAMES));
    if (h.Match != ReplayMatch::ENDLESS) {
        int stage = 0;
        if (!in.Int("Stage", stage, 1, 1000) || !in.Int("Mode", h.Mode, 0, 2)) return false;
        h.Stage = stage - 1;
    }
    if (h.Match == ReplayMatch::BOSS && !in.String("Boss", h.Boss)) return false;
    for (const auto& [name, flag] : {std::pair{"Trainer", &h.Trainer}, std::pair{"KeepAlive", &h.KeepAlive}}) {
        const Json* field = h.Match == ReplayMatch::BOSS ? in.Field(name, false) : nullptr;
        if (!field) continue;
        if (!field->is_boolean()) return in.Fail(name, "is not true or false");
        *flag = field->get<bool>();
    }
    const Json* recordField = in.Field("Record");
    if (!recordField) return false;
    if (!recordField->is_object()) return in.Fail("Record", "is not an object");
    const Json& record = *recordField;
    ReplayRecordState& r = h.Record;
    Reader rec(record, "line 1 (header Record)", error);
    if (!rec.Int("Ship", r.Ship, 0, 1000) || !rec.Int("Sub", r.Sub, 0, 1000) || !rec.Int("Core", r.Core, 0, 1000) ||
        !ReadParts(rec, "Ships", r.Ships) || !ReadParts(rec, "Subs", r.Subs) || !ReadParts(rec, "Cores", r.Cores) ||
        !rec.Int("VipRank", r.VipRank, 0, 100) || !rec.Int("LastCompleteStage", r.LastCompleteStage, 0, 1000) ||
        !rec.Int("ModeControl", r.ModeControl, 0, 10))
        return false;
    const Json* hints = rec.Field("Hints");
    if (!hints) return false;
    if (!hints->is_array() || hints->size() != r.Hints.size())
        return rec.Fail("Hints", "is not a list of " + std::to_string(r.Hints.size()) + " flags");
    for (size_t i = 0; i < r.Hints.size(); ++i) {
        if (!(*hints)[i].is_number_integer()) return rec.Fail("Hints", "has a flag that is not 0 or 1");
        r.Hints[i] = (*hints)[i].get<long long>() != 0;
    }
    std::vector<std::vector<long long>> rows;
    if (!IntRows(rec, rec.Field("Drones"), "Drones", 3, rows)) return false;
    for (const auto& d : rows)
        r.Drones.push_back(ReplayDrone{static_cast<int32_t>(d[0]), static_cast<int32_t>(d[1]), d[2] != 0});
    rows.clear();
    if (!IntRows(rec, rec.Field("Cards"), "Cards", 0, rows)) return false;
    for (const auto& c : rows) {
        std::vector<bool> levels;
        for (long long v : c) levels.push_back(v != 0);
        r.Cards.push_back(std::move(levels));
    }
    const Json* boosters = rec.Field("Boosters");
    if (!boosters) return false;
    if (!boosters->is_array() || boosters->size() != r.Boosters.size())
        return rec.Fail("Boosters", "is not a list of " + std::to_string(r.Boosters.size()) + " flags");
    for (size_t i = 0; i < r.Boosters.size(); ++i) {
        if (!(*boosters)[i].is_number_integer()) return rec.Fail("Boosters", "has a flag that is not 0 or 1");
        r.Boosters[i] = (*boosters)[i].get<long long>() != 0;
    }
    return true;
}

bool ReadResult(const Json& j, int line, ReplayResult& r, std::string& error) {
    const std::string where = "line " + std::to_string(line) + " (result)";
    if (!j.is_object()) {
        error = where + ": not a JSON object";
        return false;
    }
    Reader in(j, where, error);
    if (!in.String("Outcome", r.Outcome) || !in.Int("Kills", r.Kills, 0, 100'000'000) || !in.Float("Time", r.Time) ||
        !in.Float("Damage", r.Damage) || !in.Float("Coins", r.Coins) || !in.Int("Steps", r.Steps, 0, 1'000'000'000) ||
        !in.Hash("Hash", r.FinalHash))
        return false;
    static constexpr std::string_view OUTCOMES[] = {"victory", "defeat", "timeout", "unfinished"};
    if (std::find(std::begin(OUTCOMES), std::end(OUTCOMES), r.Outcome) == std::end(OUTCOMES))
        return in.Fail("Outcome", "is not victory, defeat, timeout or unfinished");
    const Json* checkpoints = in.Field("Checkpoints");
    if (!checkpoints) return false;
    if (!checkpoints->is_array()) return in.Fail("Checkpoints", "is not a list");
    int last = -1;
    for (const Json& c : *checkpoints) {
        if (!c.is_array() || c.size() != 2 || !c[0].is_number_integer() || !c[1].is_string())
            return in.Fail("Checkpoints", "has an entry that is not [STEP, \"HASH\"]");
        const long long step = c[0].get<long long>();
        const std::optional<uint64_t> hash = ParseHashText(c[1].get<std::string>());
        if (step <= last || step > r.Steps) return in.Fail("Checkpoints", "are not in step order within the steps");
        if (!hash) return in.Fail("Checkpoints", "has a hash that is not 16 hex digits");
        r.Checkpoints.push_back(ReplayCheckpoint{static_cast<int>(step), *hash});
        last = static_cast<int>(step);
    }
    return true;
}

// "STEP KIND ARGS"; `lastStep` keeps the order.
bool ReadEvent(const std::string& text, int line, int& lastStep, ReplayEvent& e, std::string& error) {
    const std::string where = "line " + std::to_string(line);
    std::istringstream in(text);
    std::string kind;
    long long step = -1;
    if (!(in >> step >> kind) || step < 0 || step > 1'000'000'000) {
        error = where + ": expected STEP KIND ..., got '" + text + "'";
        return false;
    }
    if (step < lastStep) {
        error = where + ": step " + std::to_string(step) + " comes before the step of the line above (" +
                std::to_string(lastStep) + ")";
        return false;
    }
    e.Step = static_cast<int>(step);
    lastStep = e.Step;
    const auto* name = std::find_if(std::begin(EVENT_NAMES), std::end(EVENT_NAMES),
                                    [&](const EventName& n) { return n.name == kind; });
    if (name == std::end(EVENT_NAMES)) {
        error = where + ": unknown event '" + kind + "'";
        return false;
    }
    e.What = name->kind;
    const auto inGrid = [](long long v, long long lo) { return v >= lo && v <= ReplayEvent::VIEW_GRID * 4; };
    if (IsPointer(e.What)) {
        long long finger = 0, x = 0, y = 0;
        if (!(in >> finger >> x >> y) || finger < 0 || finger > 64 || !inGrid(x, -ReplayEvent::VIEW_GRID * 4) ||
            !inGrid(y, -ReplayEvent::VIEW_GRID * 4)) {
            error = where + ": " + kind + " expects FINGER X Y (whole numbers on the view grid)";
            return false;
        }
        e.Finger = static_cast<int>(finger);
        e.X = static_cast<int>(x);
        e.Y = static_cast<int>(y);
    } else if (IsKey(e.What)) {
        std::string keyName;
        const std::optional<engine::Key> key = (in >> keyName) ? engine::KeyNamed(keyName) : std::nullopt;
        if (!key) {
            error = where + ": " + kind + " expects a key name, got '" + keyName + "'";
            return false;
        }
        e.Key = static_cast<int>(*key);
    } else if (e.What == ReplayEvent::Kind::STICK) {
        long long x = 0, y = 0;
        if (!(in >> x >> y) || std::llabs(x) > ReplayEvent::VIEW_GRID || std::llabs(y) > ReplayEvent::VIEW_GRID) {
            error = where + ": stick expects X Y from -" + std::to_string(ReplayEvent::VIEW_GRID) + " to " +
                    std::to_string(ReplayEvent::VIEW_GRID);
            return false;
        }
        e.X = static_cast<int>(x);
        e.Y = static_cast<int>(y);
    }
    std::string rest;
    if (in >> rest) {
        error = where + ": unexpected '" + rest + "' after the event";
        return false;
    }
    return true;
}

std::string EventLine(const ReplayEvent& e) {
    std::string line = std::to_string(e.Step) + " " + std::string(EventKindName(e.What));
    if (IsPointer(e.What)) {
        line += " " + std::to_string(e.Finger) + " " + std::to_string(e.X) + " " + std::to_string(e.Y);
    } else if (IsKey(e.What)) {
        line += " " + std::string(engine::KeyName(static_cast<engine::Key>(e.Key)));
    } else if (e.What == ReplayEvent::Kind::STICK) {
        line += " " + std::to_string(e.X) + " " + std::to_string(e.Y);
    }
    return line;
}

}  // namespace

std::string_view ReplayMatchName(ReplayMatch match) { return MATCH_NAMES[static_cast<size_t>(match)]; }

std::string HashText(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::optional<uint64_t> ParseHashText(std::string_view text) {
    if (text.size() != 16) return std::nullopt;
    uint64_t v = 0;
    for (char c : text) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0) return std::nullopt;
        v = v << 4 | static_cast<uint64_t>(d);
    }
    return v;
}

std::string WriteReplay(const Replay& replay) {
    std::string out = HeaderJson(replay.Header).dump() + "\n";
    for (const ReplayEvent& e : replay.Events) out += EventLine(e) + "\n";
    out += ResultJson(replay.Result).dump() + "\n";
    return out;
}

std::optional<Replay> ParseReplay(std::string_view text, std::string& error) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    if (lines.empty()) {
        error = "the file is empty";
        return std::nullopt;
    }
    if (lines.size() < 2 || lines.back().empty() || lines.back()[0] != '{') {
        error = "the file ends at line " + std::to_string(lines.size()) + " without its result line (a cut-off file?)";
        return std::nullopt;
    }
    Replay replay;
    const auto parse = [&](const std::string& line, int number, Json& out) {
        try {
            out = Json::parse(line);
            return true;
        } catch (const Json::exception& e) {  // a syntax error, or a number too large to hold
            error = "line " + std::to_string(number) + ": not valid JSON (" + e.what() + ")";
            return false;
        }
    };
    Json header, result;
    if (!parse(lines.front(), 1, header) || !ReadHeader(header, replay.Header, error)) return std::nullopt;
    const int resultLine = static_cast<int>(lines.size());
    if (!parse(lines.back(), resultLine, result) || !ReadResult(result, resultLine, replay.Result, error))
        return std::nullopt;
    int lastStep = 0;
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        ReplayEvent e;
        if (!ReadEvent(lines[i], static_cast<int>(i + 1), lastStep, e, error)) return std::nullopt;
        if (e.Step >= replay.Result.Steps) {
            error = "line " + std::to_string(i + 1) + ": step " + std::to_string(e.Step) +
                    " is past the steps the result counts (" + std::to_string(replay.Result.Steps) + ")";
            return std::nullopt;
        }
        replay.Events.push_back(e);
    }
    return replay;
}

std::optional<Replay> LoadReplayFile(const std::string& path, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": is a folder, not a replay";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the replay";
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::optional<Replay> replay = ParseReplay(ss.str(), error);
    if (!replay) error = path + ": " + error;
    return replay;
}

bool SaveReplayFile(const std::string& path, const Replay& replay, std::string& error) {
    const std::string text = WriteReplay(replay);
    const std::string temporary = path + ".part";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    const bool written = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    const bool closed = f && std::fclose(f) == 0;
    std::error_code ec;
    if (!written || !closed) {
        error = "cannot write " + temporary;
        std::filesystem::remove(temporary, ec);
        return false;
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot rename " + temporary + " to " + path + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

uint64_t ContentHash(const std::vector<std::string>& roots) {
    namespace fs = std::filesystem;
    static constexpr const char* FOLDERS[] = {"stages",
                                              "paths",
                                              "Data",
                                              "templates/bosses",
                                              "templates/enemies",
                                              "templates/ships",
                                              "templates/weapons",
                                              "templates/projectiles",
                                              "templates/pickups",
                                              "templates/hazards",
                                              "templates/effects",
                                              "templates/drones"};
    // Relative path → the file that holds it: the first root wins.
    std::map<std::string, fs::path> files;
    for (const std::string& root : roots) {
        for (const char* folder : FOLDERS) {
            std::error_code ec;
            const fs::path base = fs::path(root) / folder;
            if (!fs::is_directory(base, ec)) continue;
            for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
                 it.increment(ec)) {
                if (!it->is_regular_file(ec)) continue;
                const std::string ext = it->path().extension().string();
                if (ext != ".json") continue;
                files.emplace(fs::relative(it->path(), root, ec).generic_string(), it->path());
            }
        }
    }
    // FNV-1a over each name and its bytes, in name order.
    uint64_t h = 14695981039346656037ull;
    const auto mix = [&h](const char* data, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            h ^= static_cast<unsigned char>(data[i]);
            h *= 1099511628211ull;
        }
    };
    for (const auto& [name, file] : files) {
        mix(name.data(), name.size() + 1);
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        mix(bytes.data(), bytes.size());
        const char end = 0;
        mix(&end, 1);
    }
    return h;
}

}  // namespace game
