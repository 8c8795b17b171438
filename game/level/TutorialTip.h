#pragma once
// TutorialTip: one scripted step of the in-level tutorial, filled by its builders: which cells and
// power-up buttons react while it is shown, what the overlay leaves open, the hand, the text, and
// when it may show and close. The tip holds no timing; the tutorial drives it frame by frame.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/foundation/Enumerations.h"
#include "game/foundation/VectorGeneric2.h"

class TutorialTip;

// What a tip's conditions read each frame: the board's state, the pointer and the level's flags.
struct TutorialTipContext {
    bool boardBusy = false;
    bool coinOnBoard = false;
    // The primary pointer was released this frame (over no window).
    bool pointerReleased = false;
    bool matchMaked = false;
    bool powerupSelected = false;
    bool powerupUsed = false;
};

// Responsibility: one tutorial step's record and its show and hide tests.
class TutorialTip {
public:
    // The circle's centre (x, y, world units) and its diameter (z).
    using CirclePositionFunc = std::function<engine::Vec3()>;
    using OnInitialize = std::function<void(TutorialTip&)>;

    explicit TutorialTip(int id);

    void AddEnabledTiles(const std::vector<int>& pairs);
    void EnableAllTiles(int boardSize);
    void AddEnabledPowerups(const std::vector<int>& ids);
    void AddOverlayElement(const std::vector<int>& pairs);
    void AddOverlayOnWholeBoard(int boardSize);
    void AddHand(int r1, int c1, int r2, int c2, float rotation);
    void AddHand(int r1, int c1, float rotation);
    void AddCircle(float scale, engine::GameObject* positionReferenceLandscape,
                   engine::GameObject* positionReferencePortrait);
    void AddCircle(float scale, CirclePositionFunc func);
    void AddText(const std::string& value, DIRECTION direction);
    void ShowAnywhereText() { showAnywhereText = true; }
    void ShowEvenWhenBoardIsBusy() { showEvenWhenBoardIsBusy = true; }
    // A second condition of one kind replaces the first.
    void AddShowCondition(SHOW_CONDITION condition, int param) { showConditions[condition] = param; }
    void AddHideCondition(HIDE_CONDITION condition, int param) { hideConditions[condition] = param; }

    bool CanShow(const std::vector<int>& executedTips, const TutorialTipContext& context) const;
    bool CanHide(const TutorialTipContext& context) const;
    // Clears the level's three tutorial flags (match made, power-up selected, power-up used).
    static void ResetConditionsFlags(bool& matchMaked, bool& powerupSelected, bool& powerupUsed);

    std::map<SHOW_CONDITION, int> showConditions;
    std::map<HIDE_CONDITION, int> hideConditions;
    int id = 0;
    bool active = true;
    bool showEvenWhenBoardIsBusy = false;
    std::vector<VectorGeneric2<int>> enabledTiles;
    std::vector<int> enabledPowerups;
    std::vector<VectorGeneric2<int>> overlayElements;
    bool showHand = false;
    bool lerpHand = false;
    VectorGeneric2<int> handStart{};
    VectorGeneric2<int> handEnd{};
    float handRotation = 0.0f;
    bool showCircle = false;
    float circleScale = 1.0f;
    std::array<engine::Ref<engine::GameObject>, 2> circlePositionReference{};
    CirclePositionFunc circlePositionFunc;
    DIRECTION textDirection = DIRECTION::UP;
    std::string text;
    bool showAnywhereText = false;
    OnInitialize onInitialize;
};
