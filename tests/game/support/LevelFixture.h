#pragma once
// Test support for the level's rules: a recording view, and a fixture that plays a text-grid level on
// a board without views, frame by frame on injected clocks.

#include <functional>
#include <string>
#include <vector>

#include "game/board/BoardController.h"
#include "game/level/LevelRules.h"
#include "game/support/BoardFixture.h"
#include "game/support/FlowFixture.h"

namespace gametest {

// Records what the rules show; what it answers is set by the test.
class RecordingLevelView : public ILevelView {
public:
    void OpenLevelSummary(const LevelSummaryValues& v) override { summary = v; windows.push_back("summary"); }
    void OpenOutOfMoves(const LevelFailedValues& v) override { failed = v; windows.push_back("outOfMoves"); }
    void OpenGameOver() override { windows.push_back("gameOver"); }
    void OpenBoosterLaunch(const std::vector<int>& b) override { boosters = b; windows.push_back("boosters"); }
    void ShowSkipFinisherButton() override { skipShown = true; }
    void HideSkipFinisherButton() override { skipShown = false; }
    void FlightLaunched(const std::shared_ptr<ChargerFlight>& f) override { flights.push_back(f->kind); }
    void StartPowerupReminder(int index) override { reminders.push_back(index); }
    void ShowPowerupToolTip(int index) override { toolTips.push_back(index); }
    void ShowObjective(int slot, int count) override { shownObjectives[static_cast<size_t>(slot)] = count; }
    void ShowMoves(int moves) override { shownMoves = moves; }
    std::vector<int> UnlockedPowerups() const override { return unlocked; }
    bool AnyWindowActive() const override { return windowActive; }

    std::vector<std::string> windows;
    LevelSummaryValues summary;
    LevelFailedValues failed;
    std::vector<int> boosters;
    std::vector<ChargerFlight::Kind> flights;
    std::vector<int> reminders;
    std::vector<int> toolTips;
    std::array<int, 3> shownObjectives{};
    int shownMoves = -1;
    bool skipShown = false;
    std::vector<int> unlocked;
    bool windowActive = false;
    int SelectedPowerupId() const override { return selected; }
    int selected = 0;
};

class LevelFixture : public FlowFixture {
protected:
    // A level from rows with its moves, thresholds and objectives ({id, count} each, up to three).
    static LevelDefinition Level(const std::vector<std::string>& rows, int moves, std::array<int, 3> stars,
                                 std::vector<std::pair<int, int>> objectives, std::vector<int> colours = {1, 2, 3, 4, 5});

    // Starts the level on the board and runs until the board has settled, under the curtain. The
    // level's tutorial tips run only when asked for; the daily coin's tips only with `coinTips`.
    void Start(const LevelDefinition& level, int number = 1, bool tutorial = false);
    // One frame: the board's, then the level's; clocks advance by dt.
    void Frame(float dt = FRAME, bool press = false);
    // Frames until the condition holds; false if it never did within maxFrames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000);

    LevelFrame Clocks(float dt, bool press) const;
    // A fresh engine, data folder, rules, board and view, for the next case of a table.
    void Reset();

    LevelRules rules;
    BoardController board{&rules};
    RecordingLevelView view;
    double gameTime = 0.0;
    bool screenUncovered = true;
    // The primary pointer is released in the next frames.
    bool release = false;
    bool coinTips = false;
};

} // namespace gametest
