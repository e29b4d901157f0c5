// The saved record: a durable save (Preference::SaveData on a real SQLite file with
// WAL and full sync) and the start-up load (open the store, read, parse and repair).
// The save is timed beside its own baseline in the same run — the store's durable
// write of an equally long string — so the ratio shows what the record's own work
// (serialising) adds to the unavoidable sync. Budget: a save costs at most 1 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "AllocCounter.h"
#include "engine/core/Log.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "game/record/Preference.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// A record well into the game: every stage played, quests and offers drawn.
game::DataGame PlayedRecord() {
    game::DataGame d;
    d.PlayerProfile.CurrentCountryCode = "VN";
    d.PlayerProfile.Coin = 1'234'567;
    d.PlayerProfile.TimeEnergy = -8'584'975'396'854'775'808;
    for (auto& part : d.PlayerProfile.ShipParts) part.Level = 37;
    for (auto& stage : d.ListStages) {
        stage.IsOpen = true;
        for (auto& m : stage.MissionsStatus) m.IsComplete = m.Id % 2 == 0;
    }
    for (int i = 0; i < 6; ++i) d.QuestInfos.push_back({static_cast<game::QuestType>(i), 10, 3, 5000});
    d.OfferInfos = std::vector<game::OfferInfo>(3, game::OfferInfo{game::OfferType::KEY, 5, 0, 30});
    return d;
}

/// A store file in a fresh folder on the real disk (the system's temporary folder is
/// not a memory file system here, so the sync is real).
class TempStore {
public:
    TempStore() : _dir(fs::temp_directory_path() / ("qv_bench_record_" + std::to_string(getpid()))) {
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    ~TempStore() { fs::remove_all(_dir); }
    std::string Path() const { return (_dir / "preferences.db").string(); }

private:
    fs::path _dir;
};

void BM_SaveData_Durable(benchmark::State& state) {
    TempStore dir;
    auto store = engine::SqlitePreferenceStore::Open(dir.Path());
    if (!store) return state.SkipWithError("no store");
    game::Preference preference(*store);
    preference.DataGame = PlayedRecord();
    preference.SaveData();
    std::string sameSize = game::RecordXml::Write(preference.DataGame);
    const size_t changing = sameSize.find("<Coin>") + 6;

    double saveSeconds = 0, baselineSeconds = 0;
    long long allocations = 0;
    int32_t coin = 0;
    for (auto _ : state) {
        preference.DataGame.PlayerProfile.Coin = ++coin;  // a real change every save
        const long long before = bench::Allocations();
        const auto t0 = Clock::now();
        const bool saved = preference.SaveData();
        const auto t1 = Clock::now();
        allocations += bench::Allocations() - before;
        // Baseline: the store's own durable write of as many bytes, one of them changed
        // as in the save (the store rewrites only the pages that differ).
        sameSize[changing] = static_cast<char>('0' + coin % 10);
        const bool wrote = store->SetString("Baseline", sameSize);
        const auto t2 = Clock::now();
        if (!saved || !wrote) return state.SkipWithError("a write failed");
        const double save = std::chrono::duration<double>(t1 - t0).count();
        saveSeconds += save;
        baselineSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(save);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["save_us"] = saveSeconds / n * 1e6;
    state.counters["baseline_write_us"] = baselineSeconds / n * 1e6;
    state.counters["ratio_to_baseline"] = saveSeconds / baselineSeconds;
    state.counters["of_1ms_budget"] = saveSeconds / n / 1e-3;
    state.counters["allocs_per_save"] = static_cast<double>(allocations) / n;
    state.counters["document_kB"] = static_cast<double>(sameSize.size()) / 1024.0;
}
BENCHMARK(BM_SaveData_Durable)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_RecordXml_Write(benchmark::State& state) {
    const game::DataGame record = PlayedRecord();
    std::string out;
    out.reserve(128 * 1024);
    for (auto _ : state) {
        game::RecordXml::Write(record, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_RecordXml_Write)->Unit(benchmark::kMicrosecond);

void BM_RecordXml_Read(benchmark::State& state) {
    const std::string text = game::RecordXml::Write(PlayedRecord());
    for (auto _ : state) {
        auto result = game::RecordXml::Read(text);
        benchmark::DoNotOptimize(result.Record);
    }
}
BENCHMARK(BM_RecordXml_Read)->Unit(benchmark::kMicrosecond);

// Start-up: open the store file (with its integrity check), read the record, parse
// and repair it — what the first use of Preference::Instance costs.
void BM_LoadRecord_Startup(benchmark::State& state) {
    TempStore dir;
    {
        auto store = engine::SqlitePreferenceStore::Open(dir.Path());
        if (!store) return state.SkipWithError("no store");
        game::Preference preference(*store);
        preference.DataGame = PlayedRecord();
        preference.SaveData();
    }
    for (auto _ : state) {
        auto store = engine::SqlitePreferenceStore::Open(dir.Path());
        game::Preference preference(*store);
        benchmark::DoNotOptimize(preference.DataGame.PlayerProfile.Coin);
        if (preference.DataGame.PlayerProfile.Coin != 1'234'567) return state.SkipWithError("wrong record");
    }
}
BENCHMARK(BM_LoadRecord_Startup)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
