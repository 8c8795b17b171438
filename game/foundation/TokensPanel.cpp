/*
 * Shows the token count in a small strip and lets it follow its source. Build makes the objects,
 * Start takes over the current number, and Update then treats the directions differently: a rise
 * appears at once, while a fall is counted down one token at a time. The member tokensCount is the
 * number on display, which may lag behind the real one.
 */
#include "game/foundation/TokensPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/FoundationArt.h"
#include "game/foundation/ProfileManager.h"
#include "game/map/MapController.h"

TokensPanel* TokensPanel::Build(engine::GameObject* parent)
{
    FoundationArt::Register();
    engine::GameObject* root = engine::GameObject::Create("TokensPanel", parent);
    // Inactive until the label is assigned, so that Start has something to write to.
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>()->Place({0.5f, 1}, {0, -20}, {110, 76}, {0.5f, 1});
    root->AddComponent<engine::Image>(FoundationArt::STRIP);
    engine::GameObject* token = engine::GameObject::Create("Token", root);
    token->AddComponent<engine::RectTransform>()->Place({0, 0.5f}, {30, 0}, {48, 48});
    token->AddComponent<engine::Image>(FoundationArt::TOKEN)->preserveAspect = true;
    engine::GameObject* text = engine::GameObject::Create("TokensText", root);
    text->AddComponent<engine::RectTransform>()->Place({0, 0.5f}, {56, 0}, {48, 56}, {0, 0.5f});
    auto* label = text->AddComponent<engine::TextLabel>("");
    label->fontSize = 28;
    label->bold = true;
    label->color = engine::Color::FromBytes(38, 50, 72);
    label->shrinkToFit = true;
    auto* panel = root->AddComponent<TokensPanel>();
    panel->tokensText = label;
    root->SetActive(true);
    return panel;
}

// On the map its own running count is used; elsewhere the number comes from the profile.
int TokensPanel::Source()
{
    return MapController::instance != nullptr ? MapController::instance->tokensCount
                                              : ProfileManager::instance().profile.tokens;
}

void TokensPanel::Write()
{
    if (tokensText != nullptr) {
        tokensText->text = std::to_string(tokensCount);
    }
}

void TokensPanel::Start()
{
    tokensCount = Source();
    time = engine::Time::FixedTime();
    Write();
}

void TokensPanel::Update()
{
    int t = Source();
    if (t == tokensCount) {
        return;
    }
    if (t > tokensCount) {
        tokensCount = t;
        Write();
        return;
    }
    MapController* map = MapController::instance;
    // A fall caused by a profile merge is no spending, so it is shown in one go. The flag is used
    // up here, and later falls count down again.
    if (map != nullptr && map->tokensCountChangedAfterProfileMerge) {
        map->tokensCountChangedAfterProfileMerge = false;
        tokensCount = t;
        Write();
        return;
    }
    float now = engine::Time::FixedTime();
    // One token per step: from 5 to 2 the text shows 4, 3 and 2, with more than COUNT_DOWN_STEP
    // between them. After a long quiet spell the first step comes without a wait.
    if (now - time > COUNT_DOWN_STEP) {
        time = now;
        --tokensCount;
        Write();
    }
}
