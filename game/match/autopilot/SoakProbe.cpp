#include "game/match/autopilot/SoakProbe.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "game/app/GameController.h"
#include "game/app/VornPool.h"
#include "game/dialogs/DialogManager.h"
#include "game/services/AnalyticsController.h"

namespace game {

namespace {

void AppendNumber(std::string& out, double v) {
    char buffer[32];
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        std::snprintf(buffer, sizeof buffer, "%.0f", v);
    } else {
        std::snprintf(buffer, sizeof buffer, "%.1f", v);
    }
    out += buffer;
}

// Resident memory of this process in KiB (from /proc/self/statm), 0 when unreadable.
double ResidentKiB() {
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) return 0;
    unsigned long long size = 0, resident = 0;
    const int read = std::fscanf(file, "%llu %llu", &size, &resident);
    std::fclose(file);
    if (read != 2) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// Bytes the allocator has handed out and not had back (its arenas and its large
// mappings): unlike the resident size it does not count pages merely kept around.
double HeapKiB() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1024.0;
}

struct PoolTotals {
    double live = 0, parked = 0, entries = 0, room = 0;
};

// Per pool: its instances alive in the world, handed out or parked, by template name.
PoolTotals CountPools(std::vector<SoakPoolCount>& out) {
    PoolTotals totals;
    std::unordered_map<const VornPool::Pool*, std::string> names;
    std::map<std::string, SoakPoolCount> byName;
    VornPool::ForEachPool([&](const VornPool::Pool& pool) {
        const engine::GameObject* prototype = pool.prototype.get();
        const std::string name = prototype ? prototype->name : std::string("(gone)");
        names.emplace(&pool, name);
        byName[name].Name = name;
        totals.entries += static_cast<double>(pool.inactive.size());
        totals.room += static_cast<double>(pool.inactive.capacity());
    });
    // Only members of this run's pools are counted; a member of a pool of an earlier
    // run points at a pool that no longer exists and is never followed.
    for (const VornPool::PoolMember* member : engine::FindObjectsOfType<VornPool::PoolMember>(true)) {
        auto it = names.find(member->myPool);
        if (it == names.end()) continue;
        SoakPoolCount& count = byName[it->second];
        if (member->inPool) {
            ++count.Parked;
            ++totals.parked;
        } else {
            ++count.Live;
            ++totals.live;
        }
    }
    out.clear();
    for (auto& [name, count] : byName) out.push_back(std::move(count));
    return totals;
}

}  // namespace

std::string SoakJsonText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;  // control characters are dropped
    }
    return out + "\"";
}

std::string SoakSample::ToJsonLine() const {
    std::string line = "{\"kind\":\"sample\",\"t\":";
    AppendNumber(line, std::round(Time * 10.0) / 10.0);
    line += ",\"frame\":" + std::to_string(Frame) + ",\"cycle\":" + std::to_string(Cycle) +
            ",\"match\":" + std::to_string(Match) + ",\"at\":\"" + (AtRest ? "home" : "interval") +
            "\",\"screen\":" + SoakJsonText(Screen) + ",\"doing\":" + SoakJsonText(Doing);
    for (const SoakValue& v : Values) {
        line += ",\"";
        line += v.Name;
        line += "\":";
        AppendNumber(line, std::round(v.Value));
    }
    line += ",\"pools\":{";
    for (size_t i = 0; i < Pools.size(); ++i) {
        if (i) line += ',';
        line += SoakJsonText(Pools[i].Name) + ":[" + std::to_string(Pools[i].Live) + "," +
                std::to_string(Pools[i].Parked) + "]";
    }
    line += "}}";
    return line;
}

namespace {

// What the slow readers found for one sample (a walk over the pools, the /proc file).
struct Slow {
    PoolTotals pools;
    double rss = 0, heap = 0;
};

// One series: how it is read and judged. `everyFrame` marks the counts that cost a load
// or two, followed every frame between samples (SoakPeaks); the rest are read at the sample.
struct Series {
    const char* name;
    SoakKind kind;
    double ceiling;
    bool everyFrame;
    double (*read)(engine::Engine&, const Slow&);
};

constexpr SoakKind COUNT = SoakKind::COUNT, HIGH_WATER = SoakKind::HIGH_WATER, MEMORY = SoakKind::MEMORY;
double D(size_t v) { return static_cast<double>(v); }

// The series, in the order of the JSON line. One more count is one more line here.
const Series SERIES[] = {
    {"rss_kb", MEMORY, 0, false, [](engine::Engine&, const Slow& s) { return s.rss; }},
    {"heap_kb", MEMORY, 0, false, [](engine::Engine&, const Slow& s) { return s.heap; }},
    {"objects", COUNT, 0, true, [](engine::Engine& e, const Slow&) { return D(e.world().objectCount()); }},
    {"handles", COUNT, 0, true, [](engine::Engine&, const Slow&) { return D(engine::HandleTable::LiveCount()); }},
    {"handle_slots", HIGH_WATER, 0, false,
     [](engine::Engine&, const Slow&) { return D(engine::HandleTable::SlotCount()); }},
    {"roots", COUNT, 0, true, [](engine::Engine& e, const Slow&) { return D(e.world().roots().size()); }},
    {"update_list", COUNT, 0, true, [](engine::Engine& e, const Slow&) { return D(e.world().updateListSize()); }},
    {"delayed_destroys", COUNT, 0, true,
     [](engine::Engine& e, const Slow&) { return D(e.world().delayedDestroyCount()); }},
    {"routines", COUNT, 0, true, [](engine::Engine& e, const Slow&) { return D(e.routines().liveCount()); }},
    {"routine_slots", HIGH_WATER, 0, false, [](engine::Engine& e, const Slow&) { return D(e.routines().slotCount()); }},
    {"tweens", COUNT, 0, false, [](engine::Engine& e, const Slow&) { return D(e.tweens().activeCount()); }},
    {"tween_slots", HIGH_WATER, 0, false, [](engine::Engine& e, const Slow&) { return D(e.tweens().capacity()); }},
    {"colliders", COUNT, 0, true, [](engine::Engine& e, const Slow&) { return D(e.physics().colliderCount()); }},
    {"contacts", COUNT, 0, true, [](engine::Engine& e, const Slow&) { return D(e.physics().contactCount()); }},
    {"pools", COUNT, 0, false, [](engine::Engine&, const Slow&) { return D(VornPool::PoolCount()); }},
    {"pooled_live", COUNT, 0, false, [](engine::Engine&, const Slow& s) { return s.pools.live; }},
    {"pooled_parked", COUNT, 0, false, [](engine::Engine&, const Slow& s) { return s.pools.parked; }},
    // Entries of instances gone with the last Play screen stay until their pool next
    // needs room: what they add up to follows the last match's peak.
    {"pool_stack_entries", HIGH_WATER, 0, false, [](engine::Engine&, const Slow& s) { return s.pools.entries; }},
    {"pool_stack_room", HIGH_WATER, 0, false, [](engine::Engine&, const Slow& s) { return s.pools.room; }},
    {"textures", COUNT, 0, false, [](engine::Engine&, const Slow&) { return D(engine::Texture::LiveCount()); }},
    {"texture_kb", COUNT, 0, false,
     [](engine::Engine&, const Slow&) { return D(engine::Texture::LiveBytes()) / 1024.0; }},
    {"font_faces", COUNT, 0, false, [](engine::Engine&, const Slow&) { return D(engine::FontFace::LiveCount()); }},
    {"glyphs", COUNT, 0, false, [](engine::Engine&, const Slow&) { return D(engine::FontFace::CachedGlyphCount()); }},
    {"clips", COUNT, 0, false, [](engine::Engine&, const Slow&) { return D(engine::AudioClip::LiveCount()); }},
    {"voices", COUNT, 0, true,
     [](engine::Engine&, const Slow&) { return static_cast<double>(engine::Audio::backend().playingCount()); }},
    {"resources", COUNT, 0, false, [](engine::Engine& e, const Slow&) { return D(e.resources().cachedCount()); }},
    {"overlays", COUNT, 0, false, [](engine::Engine& e, const Slow&) { return D(e.render().overlayCount()); }},
    {"touches", COUNT, 0, true,
     [](engine::Engine&, const Slow&) { return static_cast<double>(engine::Input::touchCount()); }},
    {"dialogs", COUNT, 0, false,
     [](engine::Engine&, const Slow&) {
         const game::DialogManager* dialogs = GameController::DialogManager.get();
         return dialogs ? D(dialogs->ListDialogs.size()) : 0.0;
     }},
    {"analytics", COUNT, static_cast<double>(AnalyticsController::RECORD_LIMIT), false,
     [](engine::Engine&, const Slow&) { return D(AnalyticsController::Instance().Events().size()); }},
};

}  // namespace

void SoakPeaks::Track(engine::Engine& engine) {
    const Slow none;
    size_t i = 0;
    for (const Series& series : SERIES) {
        if (!series.everyFrame) continue;
        const double v = series.read(engine, none);
        if (i >= _highest.size()) {
            _highest.push_back(v);
        } else {
            _highest[i] = std::max(_highest[i], v);
        }
        ++i;
    }
}

void SoakPeaks::Apply(SoakSample& sample) {
    size_t i = 0;
    for (size_t k = 0; k < std::size(SERIES) && k < sample.Values.size(); ++k) {
        if (!SERIES[k].everyFrame) continue;
        if (i < _highest.size()) sample.Values[k].Value = std::max(sample.Values[k].Value, _highest[i]);
        ++i;
    }
    _highest.clear();
}

SoakSample TakeSoakSample(engine::Engine& engine) {
    SoakSample s;
    s.Frame = engine::Time::frameCount;
    s.Time = static_cast<double>(s.Frame) * engine::Time::fixedDeltaTime;
    s.Screen = engine.screens().activeName();
    Slow slow;
    slow.pools = CountPools(s.Pools);
    slow.rss = ResidentKiB();
    slow.heap = HeapKiB();
    s.Values.reserve(std::size(SERIES));
    for (const Series& series : SERIES)
        s.Values.push_back({series.name, series.read(engine, slow), series.kind, series.ceiling});
    return s;
}

}  // namespace game
