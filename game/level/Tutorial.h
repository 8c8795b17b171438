#pragma once
// Tutorial: the level's scripted tips. It builds the level's tips from the script, tops up and locks
// the power-up levels, shows one tip at a time on the overlay once the level has started, closes it
// when its hide conditions hold, and answers the level's questions about locks meanwhile.

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/Enumerations.h"
#include "game/level/TutorialOverlay.h"
#include "game/level/TutorialScript.h"
#include "game/level/TutorialTip.h"

class LevelRules;

// What the tutorial reads of one frame.
struct TutorialFrame {
    float deltaTime = 1.0f / 60.0f;
    // The primary pointer was released this frame.
    bool pointerReleased = false;
};

// Responsibility: runs the level's tutorial tips and their locks.
class Tutorial {
public:
    Tutorial();
    ~Tutorial();

    // The level the tutorial belongs to (its board, view, flags and start).
    void SetLevel(LevelRules* levelRules) { rules = levelRules; }
    // The overlay component of the scene; without one the tutorial keeps its own, unseen.
    void SetOverlay(TutorialOverlay* sceneOverlay);
    TutorialOverlay& Overlay() const { return *overlay; }

    void Prepare(int levelNumber);
    void LoadTipsForLevel(int levelNumber);
    void PrepareOverlay(float boardX, float boardY, float tile, float left, float right, float top, float bottom,
                        GUI_MODE mode);
    // One frame, after the board's and the level's own.
    void Step(const TutorialFrame& frame);

    bool LockTile(int r, int c) const;
    bool LockPowerup(int id) const;
    bool AnyTipActive() const { return actTip >= 0; }
    bool AnyTipInQueue() const { return !tips.empty(); }
    bool AllTipsDone() const;
    static std::string Localize(const std::string& text, const std::string& tag);
    void AddCoinTip();
    void Clear() {}

    std::vector<TutorialTip> tips;
    std::vector<int> executedTips;
    // Index in `tips` of the current tip, -1 for none.
    int actTip = -1;
    int levelNumber = 0;

private:
    TutorialTip BuildTip(const TutorialScriptRow& row) const;
    // Whether a tip about to show can be closed by the player on the board as it stands.
    bool TipCanClose(const TutorialTip& tip, std::string& why) const;
    void ShowTip(int index);
    TutorialTipContext Context(const TutorialFrame& frame) const;
    void ResetFlags() const;
    bool Autoplay() const;
    void ReportShow(int id) const;
    void ReportDone(int id) const;

    LevelRules* rules = nullptr;
    std::unique_ptr<TutorialOverlay> ownOverlay;
    TutorialOverlay* overlay = nullptr;
};
