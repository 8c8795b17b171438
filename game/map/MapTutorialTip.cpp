/*
 * Stores what a tip shows and tests its conditions against the ids already shown and the frame's
 * input. Both tests join their conditions with "and", so an empty list passes.
 */
#include "game/map/MapTutorialTip.h"

#include <algorithm>

namespace {

// Adding the same kind with 0 and then 5 leaves one entry holding 5, in its first position.
template <typename K>
void Put(std::vector<std::pair<K, int>>& list, K kind, int param)
{
    for (auto& entry : list)
        if (entry.first == kind) {
            entry.second = param;
            return;
        }
    list.emplace_back(kind, param);
}

} // namespace

void MapTutorialTip::AddCircle(float scale, engine::GameObject* positionReferenceLandscape,
                               engine::GameObject* positionReferencePortrait)
{
    showCircle = true;
    circleScale = scale;
    circlePositionReference[0] = positionReferenceLandscape;
    circlePositionReference[1] = positionReferencePortrait;
}

void MapTutorialTip::AddHideCondition(MAP_HIDE_CONDITION condition, int param) { Put(hideConditions, condition, param); }

void MapTutorialTip::AddShowCondition(MAP_SHOW_CONDITION condition, int param) { Put(showConditions, condition, param); }

void MapTutorialTip::AddText(const std::string& value, DIRECTION direction)
{
    text = value;
    textDirection = direction;
}

bool MapTutorialTip::CanShow(const std::vector<int>& executedTips) const
{
    // A condition of any kind other than TIP_EXECUTED fails, which keeps the tip from showing.
    return std::all_of(showConditions.begin(), showConditions.end(), [&](const auto& c) {
        return c.first == MAP_SHOW_CONDITION::TIP_EXECUTED &&
               std::find(executedTips.begin(), executedTips.end(), c.second) != executedTips.end();
    });
}

bool MapTutorialTip::CanHide(const MapTutorialInput& input) const
{
    // The stored parameters are not read. With no conditions the tip may go as soon as it is fully
    // visible.
    return std::all_of(hideConditions.begin(), hideConditions.end(), [&](const auto& c) {
        switch (c.first) {
        case MAP_HIDE_CONDITION::MOUSE_CLICK: return input.pointerReleased;
        case MAP_HIDE_CONDITION::PHOTO_ICON_TAPPED: return input.photoIconTapped;
        case MAP_HIDE_CONDITION::LEVEL_TAPPED: return input.levelTapped;
        }
        // Reached only by a kind the switch does not list; it keeps the tip on screen.
        return false;
    });
}
