#pragma once
// LeaderboardCell: one row of the friends' leaderboard window: picture, name and highest level.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class TextLabel;
} // namespace engine

// Responsibility: fills one row.
class LeaderboardCell : public engine::Component {
public:
    static LeaderboardCell* Make(engine::GameObject* content, const std::string& name);

    engine::Image* profilePicture = nullptr;
    engine::TextLabel* playerText = nullptr;
    engine::TextLabel* levelText = nullptr;

    // The picture changes only when one is given.
    void Set(const std::string& pictureSprite, const std::string& player, const std::string& level);

    std::string TypeName() const override { return "LeaderboardCell"; }
};
