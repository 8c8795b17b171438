/*
 * Fills the record of one tutorial step and answers, from that record, whether the step may appear
 * or close. The builders come first and only store data: the cell and power-up lists grow with
 * each call, while the hand and text keep the last values given. CanShow and CanHide then test the
 * stored conditions against the caller's list of executed tips and the context passed in. Neither
 * test changes the tip, so both can be asked again in every frame.
 */
#include "game/level/TutorialTip.h"

#include <utility>

namespace {

// Appends (r, c) pairs; an empty or odd-length array adds nothing.
void AppendPairs(std::vector<VectorGeneric2<int>>& cells, const std::vector<int>& pairs)
{
    if (pairs.empty() || pairs.size() % 2 != 0) {
        return;
    }
    // Each two numbers make one cell: {2, 3, 2, 4} adds (2, 3) and (2, 4) after the cells already
    // stored, and repeats are kept.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        cells.emplace_back(pairs[i], pairs[i + 1]);
    }
}

void AppendBoard(std::vector<VectorGeneric2<int>>& cells, int boardSize)
{
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            cells.emplace_back(r, c);
        }
    }
}

} // namespace

TutorialTip::TutorialTip(int tipId) : id(tipId) {}

void TutorialTip::AddEnabledTiles(const std::vector<int>& pairs) { AppendPairs(enabledTiles, pairs); }

void TutorialTip::EnableAllTiles(int boardSize) { AppendBoard(enabledTiles, boardSize); }

void TutorialTip::AddEnabledPowerups(const std::vector<int>& ids)
{
    enabledPowerups.insert(enabledPowerups.end(), ids.begin(), ids.end());
}

void TutorialTip::AddOverlayElement(const std::vector<int>& pairs) { AppendPairs(overlayElements, pairs); }

void TutorialTip::AddOverlayOnWholeBoard(int boardSize) { AppendBoard(overlayElements, boardSize); }

void TutorialTip::AddHand(int r1, int c1, int r2, int c2, float rotation)
{
    showHand = true;
    lerpHand = true;
    handStart = {r1, c1};
    handEnd = {r2, c2};
    handRotation = rotation;
}

void TutorialTip::AddHand(int r1, int c1, float rotation)
{
    showHand = true;
    // handEnd keeps whatever it held before, so it has a meaning only while lerpHand is true.
    lerpHand = false;
    handStart = {r1, c1};
    handRotation = rotation;
}

void TutorialTip::AddCircle(float scale, engine::GameObject* positionReferenceLandscape,
                            engine::GameObject* positionReferencePortrait)
{
    showCircle = true;
    circleScale = scale;
    circlePositionReference = {engine::Ref<engine::GameObject>(positionReferenceLandscape),
                               engine::Ref<engine::GameObject>(positionReferencePortrait)};
}

void TutorialTip::AddCircle(float scale, CirclePositionFunc func)
{
    // The position references stay as they are, so a tip can hold both sources of the circle's
    // place.
    showCircle = true;
    circleScale = scale;
    circlePositionFunc = std::move(func);
}

void TutorialTip::AddText(const std::string& value, DIRECTION direction)
{
    text = value;
    textDirection = direction;
}

bool TutorialTip::CanShow(const std::vector<int>& executedTips, const TutorialTipContext& context) const
{
    if (context.boardBusy && !showEvenWhenBoardIsBusy) {
        return false;
    }
    // All conditions must hold: the first that fails ends the test, and a tip without conditions
    // passes as soon as the board test above does.
    for (const auto& [condition, param] : showConditions) {
        switch (condition) {
        case SHOW_CONDITION::TIP_EXECUTED: {
            bool shown = false;
            for (int executed : executedTips) {
                shown = shown || executed == param;
            }
            if (!shown) {
                return false;
            }
            break;
        }
        case SHOW_CONDITION::CHIP_ON_BOARD:
            // The daily coin, whatever the parameter says.
            if (!context.coinOnBoard) {
                return false;
            }
            break;
        default:
            // A kind without a case here keeps the tip from showing.
            return false;
        }
    }
    return true;
}

bool TutorialTip::CanHide(const TutorialTipContext& context) const
{
    // All conditions must hold in the same call, and with none stored the tip can close at once.
    // The stored parameters are not read.
    for (const auto& entry : hideConditions) {
        bool holds = false;
        switch (entry.first) {
        case HIDE_CONDITION::MOUSE_CLICK: holds = context.pointerReleased; break;
        case HIDE_CONDITION::MAKE_MATCH: holds = context.matchMaked; break;
        case HIDE_CONDITION::POWERUP_SELLECTED: holds = context.powerupSelected; break;
        case HIDE_CONDITION::POWERUP_USED: holds = context.powerupUsed; break;
        default: holds = false; break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

void TutorialTip::ResetConditionsFlags(bool& matchMaked, bool& powerupSelected, bool& powerupUsed)
{
    matchMaked = false;
    powerupSelected = false;
    powerupUsed = false;
}
