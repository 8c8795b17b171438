#pragma once
// Caption: the praise over the board ("WOW", "NICE", ...). Each caption takes the next text of the
// level's list, and the place in that list carries over to the next caption, also in later levels.
// It pops in with its clip and removes itself once the clip has stopped.

#include <span>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class AnimationPlayer;
class TextLabel;
} // namespace engine

// Responsibility: one praise caption's text and end.
class Caption : public engine::Component {
public:
    // The next text to show; lives for the whole process (tests reset it).
    static int index;
    static constexpr const char* POP_CLIP = "captionPop";

    // The level's praise texts, already localised; set before the first frame.
    std::span<const std::string> captionsTexts;
    engine::TextLabel* myText = nullptr;
    engine::AnimationPlayer* myAnimation = nullptr;

    // The pop: scale up past full size, hold, rise and fade.
    static void AddClips(engine::AnimationPlayer& player);
    std::string TypeName() const override { return "Caption"; }

protected:
    void Start() override;
    void Update() override;
};
