#pragma once
// CounterCaption: the big countdown over the board (5 blue to 1 red). The controller sets its number,
// fades it out with "counterCaptionFadeOut" and destroys it.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class AnimationPlayer;
class TextLabel;
} // namespace engine

// Responsibility: the countdown caption's number, colour and fade.
class CounterCaption : public engine::Component {
public:
    static constexpr const char* POP_CLIP = "counterCaptionPop";
    static constexpr const char* FADE_OUT_CLIP = "counterCaptionFadeOut";

    engine::TextLabel* myText = nullptr;
    engine::AnimationPlayer* myAnimation = nullptr;

    // A pop for each number and the fade-out, on the caption's own object.
    static void AddClips(engine::AnimationPlayer& player);
    void Set(int number);
    void FadeOut();
    std::string TypeName() const override { return "CounterCaption"; }

protected:
    void Awake() override;
};
