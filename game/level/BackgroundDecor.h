#pragma once
// BackgroundDecor: the decorations along the HUD panels' edges that match the level's background: one
// object per background id, all inactive until the level shows its own. Ids that share a theme share
// a look (the theme's props as small stickers on the panel's rim).

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

// Responsibility: builds a panel's list of decorations and shows the level's one.
class BackgroundDecor {
public:
    // One inactive decoration per background id under the panel, each with the theme's props at the
    // given panel-local spots (x, y; z in front of the panel), `size` panel units wide.
    static std::vector<engine::GameObject*> BuildList(engine::GameObject* panel, const std::vector<engine::Vec3>& spots,
                                                      float size);
    // Activates element `backgroundId` of a list; a list without it shows nothing and is warned about.
    static void Enable(const std::vector<engine::GameObject*>& list, int backgroundId, const char* listName);
};
