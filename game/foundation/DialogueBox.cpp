/*
 * Runs a speech bubble's fades as a small state machine. Each public call that starts a fade sets
 * the state, the current visibility per and the target dPer; Update then steps per toward dPer and
 * returns to IDDLE when they meet. A new call replaces a running fade and starts from its own
 * fixed per.
 */
#include "game/foundation/DialogueBox.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "game/foundation/Library.h"

void DialogueBox::Awake()
{
    sprite = GetGameObject()->GetComponent<engine::SpriteRenderer>();
    per = 0.0f;
    dPer = 0.0f;
    SetSpriteAlpha(0.0f);
    SetTextAlpha(0.0f);
}

void DialogueBox::SetSpriteAlpha(float alpha)
{
    if (sprite != nullptr) {
        sprite->color = engine::Color(1, 1, 1, alpha);
    }
}

void DialogueBox::SetTextAlpha(float alpha)
{
    if (textMesh != nullptr) {
        textMesh->color = engine::Color(0, 0, 0, alpha);
    }
}

void DialogueBox::SetText(const std::string& text)
{
    if (textMesh != nullptr) {
        textMesh->text = text;
    }
}

void DialogueBox::Show()
{
    state = STATE::SHOW;
    per = 0.0f;
    dPer = 1.0f;
    SetSpriteAlpha(0.0f);
    SetTextAlpha(0.0f);
}

void DialogueBox::ShowInstant()
{
    state = STATE::IDDLE;
    per = 1.0f;
    dPer = 1.0f;
    SetSpriteAlpha(1.0f);
    SetTextAlpha(1.0f);
}

void DialogueBox::ChangeText(const std::string& text)
{
    newText = text;
    state = STATE::TEXT_CHANGE;
    // The text on screen is taken as fully visible; the old words stay until Update has faded them
    // to 0.
    per = 1.0f;
    dPer = 0.0f;
}

void DialogueBox::Hide()
{
    state = STATE::HIDE;
    per = 1.0f;
    dPer = 0.0f;
}

void DialogueBox::Update()
{
    switch (state) {
    case STATE::SHOW:
    case STATE::HIDE:
        if (state == STATE::SHOW ? per < dPer : per > dPer) {
            per = Library::UpdatePer(per, dPer, FADE_STEP);
            SetSpriteAlpha(per);
            SetTextAlpha(per);
        }
        // Checked after the step, so the update that reaches the target also ends the fade.
        if (per == dPer) {
            state = STATE::IDDLE;
        }
        break;
    case STATE::TEXT_CHANGE:
        if (per != 1.0f || dPer != 1.0f) {
            per = Library::UpdatePer(per, dPer, TEXT_STEP);
            SetTextAlpha(per);
            // Faded out: the new text comes in.
            if (per == 0.0f && dPer == 0.0f) {
                SetText(newText);
                // Turning the target round starts the second half: per goes 1 to 0, then 0 to 1,
                // and the change ends only with both at 1.
                dPer = 1.0f;
            }
        }
        if (per == 1.0f && dPer == 1.0f) {
            state = STATE::IDDLE;
        }
        break;
    case STATE::IDDLE:
        break;
    }
}
