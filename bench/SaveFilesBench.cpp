// Whole-file saves as the game makes them, flushes included: the backend queue (written after every
// accepted change), the player profile and the analytics profile, into a temporary data folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/Application.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/AnalyticsProfileManager.h"
#include "game/services/DatabaseManager.h"
#include "platform/clock/DateTime.h"

namespace {

// Points the data folder at a fresh temporary one while it lives.
class BenchFolder {
public:
    // The process id in the folder name keeps two bench runs at the same time from sharing, and
    // deleting, each other's files.
    BenchFolder()
        : path(std::filesystem::temp_directory_path() / ("save-bench-" + std::to_string(::getpid())))
    {
        // A killed run can leave its folder behind and process ids are reused, so any leftover
        // goes first; removing a path that does not exist is not an error.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        // The settings in force are copied before the change, for the destructor to put back; the
        // new ones start from that copy, so only the data folder differs.
        previous = engine::Application::Settings();
        engine::ApplicationSettings settings = previous;
        settings.dataDir = path.string();
        engine::Application::Configure(settings);
    }
    ~BenchFolder()
    {
        engine::Application::Configure(previous);
        std::filesystem::remove_all(path);
    }

private:
    std::filesystem::path path;
    engine::ApplicationSettings previous;
};

// A queue as a day offline leaves it: every counter moved, 30 levels, a few animals, both states;
// with `large`, 150 levels queued and a batch of 100 in request.
TransactionsQueue BenchQueue(bool large)
{
    TransactionsQueue q;
    q.timestamp = 1'766'000'000'000;
    // Types 0 to 10 get deltas 10, 20 and so on up to 110, so no counter is left at zero.
    for (int32_t type = 0; type <= 10; ++type)
        q.DeltaEvent(static_cast<TQD>(type), 10 * (type + 1));
    for (int32_t level = 1; level <= (large ? 250 : 30); ++level)
        q.ProgressionEvent(TQP::LEVEL, level);
    for (int32_t animal = 1; animal <= 5; ++animal)
        q.ProgressionEvent(TQP::ANIMAL, animal);
    q.DaylyRewardStateEvent(DaylyRewardState(3, 1, 639'000'000'000'000'000, {0, 5, 0, 0, 0, 0, 0, 0, 0}));
    q.MissionStateEvent(MissionState(4, 4, {4, 5, 6}, {3, 6, 10}, 2, 1'767'000'000'000, false));
    // The move must stay between the two level loops: what the second one adds, levels 300 to 449,
    // is queued after it. For the small queue that loop's bound is 300 as well, so it adds
    // nothing.
    if (large)
        q.MoveToRequest();
    for (int32_t level = 300; level < (large ? 450 : 300); ++level)
        q.ProgressionEvent(TQP::LEVEL, level);
    return q;
}

void BM_QueueSaveWithFlushes(benchmark::State& state)
{
    // Declared first so that the data folder is switched before any save and removed only after
    // the file size below has been read.
    BenchFolder folder;
    DatabaseManager& db = DatabaseManager::instance();
    db.transactions = BenchQueue(state.range(0) != 0);
    for (auto _ : state) {
        if (!db.SaveTransactions()) {
            state.SkipWithError("the queue could not be saved");
            break;
        }
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(DatabaseManager::TransactionsPath()));
    // The manager is shared by the whole process, so the queue is emptied for whatever runs next.
    db.transactions = TransactionsQueue();
}

void BM_ProfileSaveWithFlushes(benchmark::State& state)
{
    BenchFolder folder;
    ProfileManager& manager = ProfileManager::instance();
    manager.ClearProfile();
    // Values vary by level to give the file a mix of digits: level 5 gets {true, 1, 5000, 5}.
    for (int level = 1; level <= 600; ++level)
        manager.profile.levelStats[static_cast<size_t>(level)] = {true, level % 4, level * 1000, level % 7};
    for (int animal = 1; animal <= 40; ++animal)
        manager.profile.animals.push_back(animal);
    for (auto _ : state) {
        if (!manager.Save()) {
            state.SkipWithError("the profile could not be saved");
            break;
        }
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(ProfileManager::SavePath()));
    manager.ClearProfile();
}

void BM_AnalyticsProfileSaveWithFlushes(benchmark::State& state)
{
    BenchFolder folder;
    AnalyticsProfileManager& manager = AnalyticsProfileManager::instance();
    manager.profile = {true, true, false, 2};
    for (auto _ : state) {
        if (!manager.Save()) {
            state.SkipWithError("the analytics profile could not be saved");
            break;
        }
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(AnalyticsProfileManager::SavePath()));
}

// Waiting for a flush takes almost no processor time, so wall-clock time is what has to be
// measured; argument 0 is the small queue, 1 the large one.
BENCHMARK(BM_QueueSaveWithFlushes)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ProfileSaveWithFlushes)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_AnalyticsProfileSaveWithFlushes)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
