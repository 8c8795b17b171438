#pragma once
// LeaderboardCard: one card of the friends' level strip: picture, rank, name, score, and the marker
// of an ordinary place or of the first one.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class TextLabel;
} // namespace engine

// Responsibility: fills one card.
class LeaderboardCard : public engine::Component {
public:
    // A card under a scroll content, filling the anchors of its slot.
    static LeaderboardCard* Make(engine::GameObject* content, const std::string& name);

    engine::Image* profilePicture = nullptr;
    engine::TextLabel* rankText = nullptr;
    engine::TextLabel* playerText = nullptr;
    engine::TextLabel* scoreText = nullptr;
    // 0: the ordinary marker, 1: the first place's.
    std::array<engine::Ref<engine::GameObject>, 2> pin;

    // The picture replaces the template's only when one is given.
    void Set(const std::string& profilePictureSprite, const std::string& player, int rank, const std::string& score);

    std::string TypeName() const override { return "LeaderboardCard"; }
};
