#pragma once
// MapTutorialTip: one guide tip of the map: its circle around a map object, its text and guide, and
// the conditions for showing it and for letting it go.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/Enumerations.h"

// What the hide test reads of this frame.
struct MapTutorialInput {
    bool pointerReleased = false;
    bool photoIconTapped = false;
    bool levelTapped = false;
};

// Responsibility: one map tip's content and its two tests.
class MapTutorialTip {
public:
    explicit MapTutorialTip(int tipId) : id(tipId) {}

    std::vector<std::pair<MAP_SHOW_CONDITION, int>> showConditions;
    std::vector<std::pair<MAP_HIDE_CONDITION, int>> hideConditions;
    int id = 0;
    bool active = true;
    bool showCircle = false;
    float circleScale = 1.0f;
    engine::Ref<engine::GameObject> circlePositionReference[2]; // landscape, portrait
    DIRECTION textDirection = DIRECTION::UP;
    std::string text;
    bool showAnywhereText = false;
    AVATAR_TYPE avatar = AVATAR_TYPE::AUTO;

    void AddCircle(float scale, engine::GameObject* positionReferenceLandscape,
                   engine::GameObject* positionReferencePortrait);
    // One entry per condition kind: a second of the same kind replaces the first.
    void AddHideCondition(MAP_HIDE_CONDITION condition, int param);
    void AddShowCondition(MAP_SHOW_CONDITION condition, int param);
    void AddText(const std::string& value, DIRECTION direction);
    void SetAvatar(AVATAR_TYPE value) { avatar = value; }
    void ShowAnywhereText() { showAnywhereText = true; }

    // Every show condition names a tip already shown.
    bool CanShow(const std::vector<int>& executedTips) const;
    // Every hide condition holds this frame.
    bool CanHide(const MapTutorialInput& input) const;
};
