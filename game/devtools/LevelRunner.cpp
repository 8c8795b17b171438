/*
 * Drives one board and its rules through a fixed-step loop until the rules signal a win, the rules
 * lock without one, the board sits idle too long, or the frame limit runs out. Play clears the
 * shared profile and reseeds the shared random generator first, so plays in one process must run
 * one after another.
 */
#include "game/devtools/LevelRunner.h"

#include <filesystem>

#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/LevelRules.h"
#include "platform/clock/DateTime.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
// A settled board without any move for this long has lost (the shuffle would have come by now).
constexpr int STALL_FRAMES = 600;

LevelFrame Clocks(double now)
{
    LevelFrame f;
    f.frameTime = FRAME;
    f.gameTime = now;
    f.fixedTime = now;
    f.realTime = now;
    return f;
}

} // namespace

void LevelRunner::UseScratchFolder()
{
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // The process id in the name keeps processes running side by side out of each other's folders.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("level-runner-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::ApplicationSettings settings = engine::Application::Settings();
    settings.dataDir = folder.string();
    engine::Application::Configure(settings);
    engine::log::SetQuiet(true);
}

LevelPlay LevelRunner::Play(const LevelDefinition& level, int number, uint64_t seed, int frameLimit)
{
    UseScratchFolder();
    ProfileManager& profiles = ProfileManager::instance();
    profiles.ClearProfile();
    // No tips and no daily coin: the bot plays the level itself.
    profiles.profile.lockTutorialForLevels.push_back(number);
    profiles.profile.lastCoinTimestamp = platform::DateTime::Now();

    // Seeded before the board is built and the level starts, so what they draw follows from this
    // seed.
    engine::Random::Seed(seed);
    LevelRules rules;
    BoardController board{&rules};
    double now = 0.0;
    rules.StartLevel(level, number, board, Clocks(now));
    rules.autoplay = true;

    LevelPlay play;
    int stall = 0;
    const int startMoves = level.moves;
    while (play.frames < frameLimit) {
        now += FRAME;
        board.Update(FRAME, now);
        rules.Step(Clocks(now));
        ++play.frames;
        // The win is tested before the lock, so a frame showing both counts as a win. Points for
        // the moves left are computed, without playing the finisher out.
        if (rules.finishLevelStep > 0) {
            play.won = true;
            play.movesUsed = startMoves - rules.moves;
            play.score = rules.points + board.CalculatePointsAfterSkipFinisher(rules.moves).points;
            return play;
        }
        if (rules.lockUpdate) {
            play.movesUsed = startMoves - rules.moves;
            play.score = rules.points;
            return play;
        }
        // The bot moves on the first idle frame it can; a long idle stretch means it cannot.
        const bool idle = !board.Busy() && rules.objectiveChargersCount == 0 && rules.Flights().empty();
        // One busy frame restarts the count: it takes 601 idle frames in a row, about ten seconds
        // of game time, to end the play as a loss.
        stall = idle ? stall + 1 : 0;
        if (stall > STALL_FRAMES) {
            play.movesUsed = startMoves;
            play.score = rules.points;
            return play;
        }
    }
    // A frame limit of zero or less lands here at once, with no frame played.
    play.hang = true;
    play.movesUsed = startMoves - rules.moves;
    play.score = rules.points;
    return play;
}
