#include "game/level/PowerupButton.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "game/foundation/Constans.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/SoundManager.h"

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

bool PowerupButton::IsUnlocked(int id)
{
    if (id < 1 || id > static_cast<int>(Constans::powerupAvailableOnLevel.size())) {
        return false;
    }
    int level = Constans::powerupAvailableOnLevel[static_cast<size_t>(id - 1)];
    return ProfileManager::instance().profile.GetMaxLevel() + 1 >= level;
}

void PowerupButton::Set(int powerups)
{
    count = powerups;
    Show();
}

void PowerupButton::Refresh()
{
    unlocked = IsUnlocked(id);
    Show();
}

void PowerupButton::Select()
{
    if (!unlocked) {
        return;
    }
    if (count <= 0 && !selected) {
        engine::log::Info("PowerupButton: no power-up {} owned; the buy offer comes with the shop", id);
        return;
    }
    selected = !selected;
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(sound->selectPowerup);
    }
    Show();
}

void PowerupButton::DeselectIfSelected()
{
    if (selected) {
        selected = false;
        Show();
    }
}

void PowerupButton::StopReminderAnimation()
{
    reminder = false;
    GetTransform().SetLocalScale({1, 1, 1});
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
}

void PowerupButton::Update()
{
    if (!reminder) {
        return;
    }
    reminderTime += engine::Time::DeltaTime();
    float s = 1.0f + 0.12f * std::sin(reminderTime * 9.0f) * std::exp(-reminderTime * 0.8f);
    GetTransform().SetLocalScale({s, s, 1});
    if (reminderTime > 3.0f) {
        StopReminderAnimation();
    }
}
