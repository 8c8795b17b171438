// Reading and writing the largest streams the game has: a profile with 1000 level records and a
// 16x16 level.
#include <benchmark/benchmark.h>

#include "platform/nrbf/Record.h"
#include "tests/platform/support/NrbfRecords.h"

namespace {

using namespace platform::nrbf;
namespace t = test::nrbf;

// Fills 1000 records by formula, so the stream is the same on each run; record 601, for example,
// becomes false, 1, 601000, 6, and the first 600 carry true.
t::Profile BenchProfile()
{
    t::Profile p;
    for (int i = 0; i < 1000; ++i) {
        p.levelStats[static_cast<size_t>(i)] = {i < 600, i % 4, i * 1000, i % 7};
    }
    p.animals = {1, 2, 3, 4, 5, 6, 7, 8};
    p.lockTutorialForLevels = {1, 2, 3, 8, 12};
    p.pendingWebhookRewards = {t::WebhookRewardsSet{{{1, 50}, {3, 2}}}};
    return p;
}

t::LevelDefinition BenchLevel()
{
    t::LevelDefinition l(16);
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 16; ++c) {
            l.isTile(r, c) = true;
            l.chipId(r, c) = -1;
        }
        // The outer index serves as the column here, so the 16 passes fill row 0 from end to end,
        // one creator and one queue for each column.
        l.chipCreator(0, r) = true;
        l.creatorQueue(0, r) = std::vector<int32_t>{1, 2, 3, 4};
    }
    l.availableChips = {1, 2, 3, 4, 5, 6};
    return l;
}

template <class T>
void Write(benchmark::State& state, const T& record, const Schema<T>& schema)
{
    size_t bytes = 0;
    for (auto _ : state) {
        auto out = WriteRecord(record, schema);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    // The record does not change between passes, so the size from the last one can be multiplied
    // by the pass count.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["stream_bytes"] = static_cast<double>(bytes);
}

template <class T>
void Read(benchmark::State& state, const T& record, const Schema<T>& schema)
{
    // The stream is written once outside the loop, so only reading is timed.
    const auto bytes = WriteRecord(record, schema);
    for (auto _ : state) {
        auto loaded = ReadRecord(bytes, schema);
        if (!loaded) {
            state.SkipWithError(loaded.GetError().ToString().c_str());
            // Leaves before the line below touches a record that a failed read does not have.
            break;
        }
        benchmark::DoNotOptimize(loaded->record);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_NrbfWriteProfile(benchmark::State& state)
{
    // The temporary record lives until the call returns, so the reference Write holds stays valid
    // for the whole loop.
    Write(state, BenchProfile(), t::ProfileSchema());
}

void BM_NrbfReadProfile(benchmark::State& state)
{
    Read(state, BenchProfile(), t::ProfileSchema());
}

void BM_NrbfWriteLevel16(benchmark::State& state)
{
    Write(state, BenchLevel(), t::LevelDefinitionSchema());
}

void BM_NrbfReadLevel16(benchmark::State& state)
{
    Read(state, BenchLevel(), t::LevelDefinitionSchema());
}

BENCHMARK(BM_NrbfWriteProfile);
BENCHMARK(BM_NrbfReadProfile);
BENCHMARK(BM_NrbfWriteLevel16);
BENCHMARK(BM_NrbfReadLevel16);

} // namespace
