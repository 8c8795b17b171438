// A profile with 820 level records against the stand-in backend on its SQLite database: the upload
// of the whole profile, and on a second device its download and merge into a fresh profile.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/Application.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/DatabaseManager.h"
#include "platform/backend/BackendRegistry.h"
#include "platform/backend/StandInBackend.h"
#include "platform/kit/KitQueue.h"

namespace {

// Prepares the signed-in session that both benchmarks run in and puts the global state back
// afterwards. The constructor points the application at a temporary folder, installs a backend
// there, signs in and waits until all is idle; the destructor undoes this. Requests finish through
// callbacks that arrive while Frame is pumped, so each caller starts one and loops on Frame until
// its flag is set. The profile, the database manager and the backend registry are shared by the
// whole process, so only one object may live at a time.
class SyncBench {
public:
    SyncBench() : path(std::filesystem::temp_directory_path() / ("sync-bench-" + std::to_string(::getpid())))
    {
        // The process id keeps parallel runs apart. A folder left by an earlier process with the
        // same id is wiped, so the database starts empty.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        previous = engine::Application::Settings();
        engine::ApplicationSettings settings = previous;
        settings.dataDir = path.string();
        engine::Application::Configure(settings);
        platform::backend::StandInBackend::Options o;
        o.database = path / "server" / "backend.sqlite";
        o.deviceFolder = path / "device";
        o.script = std::make_shared<platform::kit::KitScript>();
        o.script->SetLatency(1);
        o.seedText = R"({"accounts": []})";
        o.queue = &platform::kit::KitQueue::Main();
        platform::backend::BackendRegistry::Set(std::make_unique<platform::backend::StandInBackend>(std::move(o)));
        DatabaseManager& db = DatabaseManager::instance();
        // The manager is a singleton and outlives this object, so the session and queued
        // transactions of an earlier benchmark are dropped before signing in.
        db.ResetSession();
        db.transactions = TransactionsQueue();
        bool done = false;
        db.AuthenticateWithGoogle("bench", "Bench", db.RedirectUri(), "bench", [&](bool) { done = true; });
        while (!done)
            Frame();
        Settle();
    }
    // The backend goes first because its database lies in the folder that is deleted last.
    ~SyncBench()
    {
        platform::backend::BackendRegistry::Set(nullptr);
        ProfileManager::instance().ClearProfile();
        engine::Application::Configure(previous);
        std::filesystem::remove_all(path);
    }
    static void Frame()
    {
        platform::kit::KitQueue::Main().Drain();
        DatabaseManager::instance().Update();
    }
    // Runs at least one Frame before asking, then goes on until the manager is idle and the queue
    // is empty at the same moment.
    static void Settle()
    {
        do
            Frame();
        while (DatabaseManager::instance().Busy() || platform::kit::KitQueue::Main().Pending() > 0);
    }
    static void FillLevels()
    {
        Profile& p = ProfileManager::instance().profile;
        // The second value cycles through 1 to 3 and the third grows with the level: record 820 is
        // {true, 2, 1820, 2}.
        for (size_t n = 1; n <= 820; ++n)
            p.levelStats[n] = LevelStats{true, static_cast<int>(n % 3) + 1, 1000 + static_cast<int>(n), 2};
    }

private:
    std::filesystem::path path;
    engine::ApplicationSettings previous;
};

void UploadWholeProfileOf820Levels(benchmark::State& state)
{
    SyncBench bench;
    SyncBench::FillLevels();
    DatabaseManager& db = DatabaseManager::instance();
    for (auto _ : state) {
        bool done = false;
        db.UploadWholeProfile([&](bool error, int64_t) {
            done = true;
            if (error)
                state.SkipWithError("upload failed");
        });
        while (!done)
            SyncBench::Frame();
        // Every iteration starts from a reset session; the reset is part of the measured time.
        db.ResetSession();
    }
}
BENCHMARK(UploadWholeProfileOf820Levels)->Unit(benchmark::kMillisecond);

void DownloadAndMergeOf820LevelsOnASecondDevice(benchmark::State& state)
{
    SyncBench bench;
    SyncBench::FillLevels();
    DatabaseManager& db = DatabaseManager::instance();
    bool uploaded = false;
    // The upload is set-up, done once outside the measured loop, so that there is something to
    // download.
    db.UploadWholeProfile([&](bool, int64_t) { uploaded = true; });
    while (!uploaded)
        SyncBench::Frame();
    db.ResetSession();
    for (auto _ : state) {
        state.PauseTiming();
        // A second device: nothing of its own yet.
        ProfileManager::instance().ClearProfile();
        ProfileManager::instance().profile.onlineProfile = true;
        state.ResumeTiming();
        bool done = false;
        db.DownloadProfile([&](bool error, const platform::backend::DataObject* profile,
                               const platform::backend::DataObject* levels, int64_t) {
            done = true;
            if (error) {
                state.SkipWithError("download failed");
                return;
            }
            // The two pointers are used only after the error case has returned.
            benchmark::DoNotOptimize(db.MergeProfile(*profile, *levels, 0, 0, nullptr, nullptr));
        });
        while (!done)
            SyncBench::Frame();
        db.ResetSession();
    }
    // Looks at the profile left by the last iteration; 820 is the last record that FillLevels
    // wrote.
    if (!ProfileManager::instance().profile.levelStats[820].passed)
        state.SkipWithError("the merge lost levels");
}
BENCHMARK(DownloadAndMergeOf820LevelsOnASecondDevice)->Unit(benchmark::kMillisecond);

} // namespace
