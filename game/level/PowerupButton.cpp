#include "game/level/PowerupButton.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "game/foundation/Constans.h"
#include "game/foundation/Library.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/SoundManager.h"
#include "game/level/HudButton.h"

std::string PowerupButton::PictureFor(int id)
{
    switch (id) {
    case 1: return "\U0001F528";
    case 2: return "\U0001F500";
    case 3: return "\u2728";
    case 4: return "\U0001F9EC";
    default: return "\U0001F308";
    }
}

bool PowerupButton::IntroductionPassed(int id)
{
    if (id < 1 || id > static_cast<int>(Constans::powerupAvailableOnLevel.size())) {
        return false;
    }
    int level = Constans::powerupAvailableOnLevel[static_cast<size_t>(id - 1)];
    const auto& stats = ProfileManager::instance().profile.levelStats;
    return level >= 0 && level < static_cast<int>(stats.size()) && stats[static_cast<size_t>(level)].passed;
}

bool PowerupButton::IsUnlockedOn(int id, int levelBeingPlayed)
{
    if (id < 1 || id > static_cast<int>(Constans::powerupAvailableOnLevel.size())) {
        engine::log::Warning("PowerupButton: no power-up with id {}; the button stays locked", id);
        return false;
    }
    return IntroductionPassed(id) || levelBeingPlayed == Constans::powerupAvailableOnLevel[static_cast<size_t>(id - 1)];
}

bool PowerupButton::IsUnlocked(int id)
{
    return IsUnlockedOn(id, PersistenceObject::instance != nullptr ? PersistenceObject::instance->levelNumber : 0);
}

void PowerupButton::Awake()
{
    defaultScale = GetTransform().LocalScale().x;
    unlocked = IsUnlocked(id);
    Show();
}

void PowerupButton::Set(int powerups)
{
    if (!unlocked) {
        return;
    }
    count = powerups;
    Show();
}

void PowerupButton::Refresh()
{
    if (unlocked || !IntroductionPassed(id)) {
        return;
    }
    unlocked = true;
    count = 0;
    Show();
}

void PowerupButton::Select()
{
    if (!unlocked) {
        return;
    }
    SoundManager* sound = SoundManager::instance;
    if (count <= 0) {
        if (openBuyWindow) {
            openBuyWindow(id);
        } else {
            engine::log::Info("PowerupButton: no power-up {} owned and no buy offer here", id);
        }
        if (sound != nullptr) {
            sound->PlaySound(sound->uiButton);
        }
        return;
    }
    selected = true;
    if (onSelected) {
        onSelected();
    }
    if (sound != nullptr) {
        sound->PlaySound(sound->selectPowerup);
    }
    Show();
}

void PowerupButton::Deselect()
{
    if (!unlocked) {
        return;
    }
    selected = false;
    Show();
}

void PowerupButton::DeselectIfSelected()
{
    if (IsSelected()) {
        Deselect();
    }
}

void PowerupButton::StopReminderAnimation()
{
    reminder = false;
    GetTransform().SetLocalScale({defaultScale, defaultScale, 1});
}

void PowerupButton::Show()
{
    if (icon != nullptr) {
        icon->text = unlocked ? PictureFor(id) : "\U0001F512";
    }
    if (countLabel != nullptr) {
        countLabel->text = unlocked ? (count > 0 ? std::to_string(count) : "+") : "";
    }
    if (badge != nullptr) {
        badge->SetEnabled(unlocked);
    }
    if (back != nullptr) {
        back->color = selected ? engine::Color::FromBytes(255, 214, 90) : engine::Color::White();
    }
    // Locked, the button takes no pointer events and cannot be selected.
    SetEnabled(unlocked);
    if (auto* press = GetGameObject()->GetComponent<HudButton>()) {
        press->SetEnabled(unlocked);
    }
}

void PowerupButton::Update()
{
    auto* press = GetGameObject()->GetComponent<HudButton>();
    const bool hold = press != nullptr && press->rule.hold;
    // The release rule, on last frame's hold: a press on this button selects it (a selected one stays
    // so); a release anywhere else deselects it, unless a tutorial tip is showing.
    if (engine::Input::GetPointerUp()) {
        if (hold && !selected) {
            Select();
        } else if (!hold && selected && !(anyTipActive && anyTipActive())) {
            Deselect();
        }
    }
    dPer = hold ? 1.0f : 0.0f;
    if (per != dPer) {
        per = Library::UpdatePer(per, dPer, 0.1f);
        float s = defaultScale * (1.0f + 0.3f * per);
        GetTransform().SetLocalScale({s, s, 1});
    }
    if (!reminder) {
        return;
    }
    reminderTime += engine::Time::DeltaTime();
    float s = defaultScale * (1.0f + 0.12f * std::sin(reminderTime * 9.0f) * std::exp(-reminderTime * 0.8f));
    GetTransform().SetLocalScale({s, s, 1});
    if (reminderTime > 3.0f) {
        StopReminderAnimation();
    }
}
