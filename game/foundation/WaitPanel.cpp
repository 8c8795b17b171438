/*
 * Runs a small state machine on a panel that is built inactive: enabling it starts the in clip,
 * Update waits for that clip to end and for mustClose, plays the out clip and then deactivates the
 * object. Enabling it again restarts the cycle, so one panel can be shown repeatedly.
 */
#include "game/foundation/WaitPanel.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/FoundationArt.h"
#include "game/foundation/LocalizationManager.h"

WaitPanel* WaitPanel::Build(engine::GameObject* parent)
{
    FoundationArt::Register();
    engine::GameObject* root = engine::GameObject::Create("WaitPanel", parent);
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>()->Stretch();
    auto* shade = root->AddComponent<engine::Image>("white");
    shade->color = engine::Color(0, 0, 0, 0.4f);
    engine::GameObject* body = engine::GameObject::Create("Body", root);
    body->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {220, 220});
    body->AddComponent<engine::Image>(FoundationArt::PAW)->preserveAspect = true;
    auto* player = root->AddComponent<engine::AnimationPlayer>();
    player->playOnEnable = false;
    // The body overshoots to 1.1 at 0.2 and settles at 1 at 0.3, while the fade in is complete at
    // 0.2.
    player->AddClip(engine::anim::AnimationClip(IN_CLIP)
                        .Scale("Body", {{0, 0}, {0.2f, 1.1f}, {0.3f, 1}})
                        .Curve("", engine::anim::Property::ALPHA, {{0, 0}, {0.2f, 1}}));
    player->AddClip(engine::anim::AnimationClip(OUT_CLIP)
                        .Scale("Body", {{0, 1}, {0.25f, 0}})
                        .Curve("", engine::anim::Property::ALPHA, {{0, 1}, {0.25f, 0}}));
    auto* panel = root->AddComponent<WaitPanel>();
    panel->myAnimation = player;
    return panel;
}

void WaitPanel::Awake()
{
    if (myAnimation == nullptr) {
        myAnimation = GetGameObject()->GetComponent<engine::AnimationPlayer>();
    }
}

void WaitPanel::OnEnable()
{
    // Clearing mustClose here means that a Close() made before the panel was enabled is forgotten.
    state = 0;
    mustClose = false;
    if (myAnimation != nullptr) {
        myAnimation->Play(IN_CLIP);
    }
}

void WaitPanel::Update()
{
    bool playing = myAnimation != nullptr && myAnimation->IsPlaying();
    // Without a player, playing is false, so the panel counts as shown at its first update.
    if (state == 0 && !playing) {
        state = 1;
    }
    if (state == 1 && mustClose) {
        state = 2;
        if (myAnimation != nullptr) {
            myAnimation->Play(OUT_CLIP);
        }
        // playing was read before the out clip started; going on with that value would hide the
        // panel in this same update.
        return;
    }
    if (state == 2 && !playing) {
        GetGameObject()->SetActive(false);
    }
}
