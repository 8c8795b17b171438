#pragma once
// DialogueBox: one speech bubble of an intro movie. It fades in and out as a whole and swaps its text
// with a fade of the text alone; the bubble is white and the text black, both with its visibility as
// alpha. Every bubble is invisible until its conversation shows it.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
class TextLabel;
} // namespace engine

// Responsibility: the fades and the text of one speech bubble.
class DialogueBox : public engine::Component {
public:
    enum class STATE { SHOW = 0, HIDE = 1, TEXT_CHANGE = 2, IDDLE = 3 };

    static constexpr float FADE_STEP = 0.075f;
    static constexpr float TEXT_STEP = 0.05f;

    // Taken from this object when the bubble wakes.
    engine::SpriteRenderer* sprite = nullptr;
    // A world-space label, set by the scene.
    engine::TextLabel* textMesh = nullptr;

    STATE state = STATE::IDDLE;
    float per = 0.0f;
    float dPer = 0.0f;
    std::string newText;

    void SetText(const std::string& text);
    void Show();
    void ShowInstant();
    void ChangeText(const std::string& text);
    void Hide();
    bool IsFadeFinished() const { return state == STATE::IDDLE; }

    std::string TypeName() const override { return "DialogueBox"; }

protected:
    void Awake() override;
    void Update() override;

private:
    void SetSpriteAlpha(float alpha);
    void SetTextAlpha(float alpha);
};
