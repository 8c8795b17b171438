/*
 * Moves one reward icon through two flights, driven by Update from progress values in `per`.
 * Prepare records the start and end and hides the icon at scale 0; step 0 then flies it to its
 * place and starts the pulse. After that Update idles until PlayHideAnimation switches to step 1,
 * which waits, flies the icon away and deactivates it. The progress values are not reset, so an
 * icon serves for one showing and one leaving.
 */
#include "game/services/NotificationReward.h"

#include <cmath>
#include <numbers>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Library.h"
#include "game/foundation/SoundManager.h"
#include "game/services/RewardArt.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// Icon size in pop-up units.
constexpr float ICON_SIZE = 1.5f;

} // namespace

void NotificationReward::RegisterTemplate()
{
    if (engine::Resources::HasTemplate(TEMPLATE)) {
        return;
    }
    RewardArt::Register();
    engine::Resources::RegisterTemplate(TEMPLATE, [] {
        engine::GameObject* root = engine::GameObject::Create("NotificationReward");
        // The root stays inactive while it is assembled and is switched on only when its parts and
        // pictures are in place.
        root->SetActive(false);
        root->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {ICON_SIZE, ICON_SIZE});

        engine::GameObject* picture = engine::GameObject::Create("Picture", root);
        picture->AddComponent<engine::RectTransform>()->Stretch();
        auto* image = picture->AddComponent<engine::Image>(RewardArt::COINS);
        image->preserveAspect = true;
        image->raycastTarget = false;
        auto* player = picture->AddComponent<engine::AnimationPlayer>();
        player->playOnEnable = false;
        player->AddClip(RewardArt::Reward());

        engine::GameObject* count = engine::GameObject::Create("Count", root);
        count->AddComponent<engine::RectTransform>()->Place({0.5f, 0}, {0, 0.05f}, {ICON_SIZE * 1.2f, 0.6f});
        auto* label = count->AddComponent<engine::TextLabel>("");
        label->fontSize = 0.5f;
        label->bold = true;
        label->outlineWidth = 0.18f;

        auto* reward = root->AddComponent<NotificationReward>();
        reward->sprite = image;
        reward->text = label;
        // Type 1 goes to index 0 and type 10 to index 9, which fills the array exactly; Prepare
        // uses the same offset.
        for (int type = 1; type <= 10; ++type) {
            reward->rewardSprites[static_cast<size_t>(type - 1)] =
                RewardArt::RewardSprite(static_cast<NOTIFICATION_REWARD_TYPE>(type));
        }
        root->SetActive(true);
        return root;
    });
}

void NotificationReward::Awake()
{
    rect = GetGameObject()->GetComponent<engine::RectTransform>();
    // The template does not set `animation`, so each icon finds the player on its own Picture
    // child here.
    if (animation == nullptr) {
        animation = GetGameObject()->GetComponentInChildren<engine::AnimationPlayer>(true);
    }
}

engine::Vec3 NotificationReward::LocalPosition() const
{
    float z = GetTransform().LocalPosition().z;
    if (rect != nullptr) {
        return {rect->anchoredPosition.x, rect->anchoredPosition.y, z};
    }
    return GetTransform().LocalPosition();
}

void NotificationReward::SetLocalPosition(engine::Vec3 position)
{
    // The layout places the icon from its anchored position; the depth stays on the transform.
    if (rect != nullptr) {
        rect->anchoredPosition = {position.x, position.y};
    }
    GetTransform().SetLocalPosition(position);
}

engine::Vec3 NotificationReward::ParentScale() const
{
    engine::GameObject* parent = GetGameObject()->Parent();
    return parent != nullptr ? parent->GetTransform().LocalScale() : engine::Vec3{1, 1, 1};
}

engine::Vec3 NotificationReward::WorldPosition() const
{
    // Only the parent's scale is applied, not its position, so the result is right while the
    // pop-up sits at the middle of its frame. Depth is left unscaled.
    engine::Vec3 local = LocalPosition();
    engine::Vec3 s = ParentScale();
    return {local.x * s.x, local.y * s.y, local.z};
}

void NotificationReward::SetWorldPosition(engine::Vec3 position)
{
    engine::Vec3 s = ParentScale();
    // The inverse of WorldPosition. With a parent scale of 0.5625, a world x of 2 becomes a local
    // x of about 3.56. A scale of 0 gives 0 instead of a division by zero.
    SetLocalPosition({s.x != 0 ? position.x / s.x : 0, s.y != 0 ? position.y / s.y : 0, position.z});
}

engine::Vec3 NotificationReward::LocalScale() const { return GetTransform().LocalScale(); }

void NotificationReward::Prepare(engine::Vec3 end, const NotificationRewardItem& reward)
{
    // The start is wherever the icon is now, so the caller must position it before calling
    // Prepare.
    startPosition = LocalPosition();
    endPosition = end;
    GetTransform().SetLocalScale({0, 0, 0});
    // A type outside 1 to 10 leaves the template's coins picture in place.
    int index = static_cast<int>(reward.type) - 1;
    if (sprite != nullptr && index >= 0 && index < static_cast<int>(rewardSprites.size())) {
        sprite->SetSprite(rewardSprites[static_cast<size_t>(index)]);
    }
    if (text != nullptr) {
        // A single reward shows no number: a count of 1 gives an empty label, 2 gives "2".
        text->SetText(reward.count >= 2 ? std::to_string(reward.count) : "");
    }
}

bool NotificationReward::IsShowAnimationPlaying() const
{
    // The first test covers the flight and the second the pulse. Update starts the pulse in the
    // same call that brings per[0] to 1, so there is no gap between them.
    return per[0] < 1.0f || (animation != nullptr && animation->IsPlaying());
}

void NotificationReward::PlayHideAnimation(int delayMilliseconds)
{
    step = 1;
    flying = true;
    // Taken in frame units because the leave target is given in them too.
    startPosition2 = WorldPosition();
    delay = delayMilliseconds;
}

void NotificationReward::Update()
{
    if (!flying) {
        return;
    }
    if (step == 0) {
        per[0] = Library::UpdatePer(per[0], 1.0f, Library::TimeToPerStep(500, 60));
        float p = per[0];
        engine::Vec3 at = startPosition + (endPosition - startPosition) * p;
        // The sine is 0 at both ends and 1 halfway, so it bends the path without moving its ends.
        // From y 0 to y -1, the icon is at -0.5 + 2 = 1.5 halfway.
        at.y += 2.0f * std::sin(PI * p);
        SetLocalPosition(at);
        GetTransform().SetLocalScale({p, p, p});
        // The exact comparison relies on UpdatePer landing on its target of 1.
        if (p == 1.0f) {
            flying = false;
            if (animation != nullptr) {
                animation->Play(RewardArt::REWARD);
            }
        }
        return;
    }
    // per[2] is only the waiting clock: the leave flight starts once it reaches 1, in that same
    // Update.
    per[2] = Library::UpdatePer(per[2], 2.0f, Library::TimeToPerStep(delay, 60));
    if (per[2] < 1.0f) {
        return;
    }
    per[1] = Library::UpdatePer(per[1], 1.0f, 0.02f);
    float p = per[1];
    engine::Vec3 s2 = startPosition2;
    // From y -1 the halfway height is -1 + 3.5 - 5 = -2.5, so the icon dips before it rises to
    // LEAVE_Y.
    SetWorldPosition({s2.x + (LEAVE_X - s2.x) * p, s2.y + (LEAVE_Y - s2.y) * p - 5.0f * std::sin(PI * p), s2.z});
    // The icon swells before it shrinks: scale 1 at the start, 1.2 halfway, 0.2 at the end.
    float scale = 1.0f - 0.8f * p + 0.6f * std::sin(PI * p);
    GetTransform().SetLocalScale({scale, scale, 1});
    if (p == 1.0f) {
        flying = false;
        // The inactive object is the sign the pop-up waits for before it closes.
        GetGameObject()->SetActive(false);
        if (SoundManager* sound = SoundManager::instance) {
            sound->PlaySound(sound->mapStarFinish);
        }
    }
}
