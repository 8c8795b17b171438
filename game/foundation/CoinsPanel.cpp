/*
 * Builds a coin counter in code and keeps its number in step with the profile's coins. Build wires
 * the label and the add button to the component, Start shows the first balance, and Update polls
 * the profile and rewrites the text only on a change. coinsCount is the number on display, not the
 * balance, so it can lag behind while a reward window is open.
 */
#include "game/foundation/CoinsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/FoundationArt.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/SoundManager.h"
#include "game/map/MapController.h"

namespace {

// Without a map there is no reward window to wait for.
bool RewardWindowOpen() { return MapController::instance != nullptr && MapController::instance->AnyRewardWindowActive(); }

} // namespace

// Leaves shopWindow unset; until the caller assigns it, the add button only plays its sound.
CoinsPanel* CoinsPanel::Build(engine::GameObject* parent)
{
    FoundationArt::Register();
    engine::GameObject* root = engine::GameObject::Create("CoinsPanel", parent);
    // Inactive while the parts are added; switched on last, once coinsText and the listener are
    // set.
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>()->Place({1, 1}, {-10, -20}, {200, 76}, {1, 1});
    root->AddComponent<engine::Image>(FoundationArt::STRIP);
    engine::GameObject* coin = engine::GameObject::Create("Coin", root);
    coin->AddComponent<engine::RectTransform>()->Place({0, 0.5f}, {38, 0}, {56, 56});
    coin->AddComponent<engine::Image>(FoundationArt::COIN)->preserveAspect = true;
    engine::GameObject* text = engine::GameObject::Create("CoinsText", root);
    text->AddComponent<engine::RectTransform>()->Place({0, 0.5f}, {70, 0}, {84, 56}, {0, 0.5f});
    auto* label = text->AddComponent<engine::TextLabel>("");
    label->fontSize = 28;
    label->bold = true;
    label->color = engine::Color::FromBytes(38, 50, 72);
    label->shrinkToFit = true;
    engine::GameObject* add = engine::GameObject::Create("Add", root);
    add->AddComponent<engine::RectTransform>()->Place({1, 0.5f}, {-28, 0}, {44, 44});
    add->AddComponent<engine::Image>("button_green");
    auto* plus = engine::GameObject::Create("Plus", add);
    plus->AddComponent<engine::RectTransform>()->Stretch();
    plus->AddComponent<engine::TextLabel>("+")->bold = true;
    auto* button = add->AddComponent<engine::Button>();
    auto* panel = root->AddComponent<CoinsPanel>();
    panel->coinsText = label;
    button->AddListener([panel] { panel->AddClicked(); });
    root->SetActive(true);
    return panel;
}

void CoinsPanel::Start()
{
    // The first number is taken at once, even if a reward window is open.
    coinsCount = ProfileManager::instance().profile.coins;
    if (coinsText != nullptr) {
        coinsText->text = std::to_string(coinsCount);
    }
}

void CoinsPanel::Update()
{
    int coins = ProfileManager::instance().profile.coins;
    // While a reward window is open coinsCount stays old, so the difference is kept: with 50 shown
    // and 80 in the profile, 80 appears on the first update after the window has gone.
    if (coins != coinsCount && !RewardWindowOpen()) {
        coinsCount = coins;
        if (coinsText != nullptr) {
            coinsText->text = std::to_string(coinsCount);
        }
    }
}

void CoinsPanel::AddClicked()
{
    if (engine::GameObject* shop = shopWindow.Get()) {
        shop->SetActive(true);
    }
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlaySound(SoundManager::instance->uiButton);
    }
}
