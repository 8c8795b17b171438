// The level's rules without views: whole bot plays of levels (milliseconds and frames per play, plays
// per second on one core), and the logic time of one frame of the window-less level (board and rules)
// at rest, in a cascade and in the finisher.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/devtools/LevelRunner.h"
#include "game/foundation/LevelManager.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/LevelRules.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// A data folder of the benchmark's own, so that the results it saves go nowhere that matters.
void UseBenchFolder()
{
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "level-bench";
    std::filesystem::create_directories(folder);
    engine::ApplicationSettings settings = engine::Application::Settings();
    settings.dataDir = folder.string();
    engine::Application::Configure(settings);
    engine::log::SetQuiet(true);
}

// One level on a board without views, with its own clocks.
struct Level {
    Level(int number, unsigned seed)
    {
        UseBenchFolder();
        ProfileManager::instance().ClearProfile();
        engine::Random::Seed(seed);
        definition = LevelManager::LoadLevel("level" + std::to_string(number));
        rules.StartLevel(*definition, number, board, Clocks());
    }

    LevelFrame Clocks() const
    {
        LevelFrame f;
        f.frameTime = FRAME;
        f.gameTime = now;
        f.fixedTime = now;
        f.realTime = now;
        return f;
    }

    void Frame()
    {
        now += FRAME;
        board.Update(FRAME, now);
        rules.Step(Clocks());
    }

    bool Over() const { return rules.finishLevelStep == 5 || rules.lockUpdate; }

    std::optional<LevelDefinition> definition;
    LevelRules rules;
    BoardController board{&rules};
    double now = 0.0;
};

// Whole plays by the bot through the same runner the level generator and the content check use:
// levels 1 to 5 and a typical generated level (120), a new seed each play. plays_per_s is one core's.
void BM_BotPlay(benchmark::State& state)
{
    const int number = static_cast<int>(state.range(0));
    UseBenchFolder();
    std::optional<LevelDefinition> definition = LevelManager::LoadLevel("level" + std::to_string(number));
    if (!definition) {
        state.SkipWithError("the level does not load");
        return;
    }
    uint64_t seed = 1;
    int64_t plays = 0;
    int64_t frames = 0;
    int64_t won = 0;
    for (auto _ : state) {
        LevelPlay play = LevelRunner::Play(*definition, number, seed++);
        frames += play.frames;
        won += play.won ? 1 : 0;
        ++plays;
    }
    state.counters["plays_per_s"] = benchmark::Counter(static_cast<double>(plays), benchmark::Counter::kIsRate);
    state.counters["frames_per_play"] = static_cast<double>(frames) / static_cast<double>(std::max<int64_t>(plays, 1));
    state.counters["won_share"] = static_cast<double>(won) / static_cast<double>(std::max<int64_t>(plays, 1));
}
BENCHMARK(BM_BotPlay)->DenseRange(1, 5)->Arg(120)->Unit(benchmark::kMillisecond);

// Logic time of one frame: 0 at rest, 1 in play by autoplay (mostly cascades), 2 in the finisher.
void BM_LevelFrame(benchmark::State& state)
{
    const int phase = static_cast<int>(state.range(0));
    std::optional<Level> level;
    unsigned seed = 100;
    auto restart = [&] {
        level.emplace(3, seed++);
        while (level->board.Busy()) {
            level->Frame();
        }
        level->Frame();
        if (phase == 1) {
            level->rules.autoplay = true;
        } else if (phase == 2) {
            level->rules.WinCheat();
            while (level->rules.finishLevelStep < 3) {
                level->Frame();
            }
        }
    };
    restart();
    int64_t busyFrames = 0;
    for (auto _ : state) {
        level->Frame();
        busyFrames += level->board.Busy() ? 1 : 0;
        if (level->Over()) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
    }
    state.counters["busy_share"] = static_cast<double>(busyFrames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
