/*
 * Builds and runs the reward pop-up as three phases kept in animate and closeing: coming in,
 * waiting for a tap, going out. A PrepareFor call must set the list and the look before the object
 * is activated, because activation starts the StartAnimation routine. Update moves from phase to
 * phase by polling the clips and icons, and finally deactivates the object, telling the map the
 * chest id in chest mode. Rewards are only displayed here; nothing in this code adds them to the
 * profile.
 */
#include "game/map/ChestPopup.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/SoundManager.h"
#include "game/map/ChestReward.h"
#include "game/map/MapArt.h"
#include "game/map/MapController.h"
#include "game/services/RewardArt.h"
#include "game/windows/WindowParts.h"

namespace {

// World depth of the whole pop-up. The parts' own z offsets layer them around it, from the dim
// layer at 2 to the icons at -3.
constexpr float POPUP_Z = -90.0f;

engine::GameObject* Sprite(const char* name, engine::GameObject* parent, const std::string& sprite, engine::Vec2 size,
                           engine::Vec3 at)
{
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->GetTransform().SetLocalPosition(at);
    o->AddComponent<engine::SpriteRenderer>(sprite)->size = size;
    return o;
}

} // namespace

// Everything is built under an inactive root, and the ChestPopup component is added last, so
// OnEnable does not run before the fields below are filled in.
ChestPopup* ChestPopup::Build(engine::GameObject* canvas)
{
    RewardArt::Register();
    MapArt::Register();
    engine::GameObject* root = engine::GameObject::Create("ChestRewardPopup");
    root->SetActive(false);
    engine::GameObject* dim = Sprite("Dim", root, MapArt::FLASH, {40, 40}, {0, 0, 2});
    dim->GetComponent<engine::SpriteRenderer>()->color = engine::Color(0, 0, 0, 0.55f);
    engine::GameObject* background = Sprite("Background", root, RewardArt::GLOW, {7, 7}, {0, 1.2f, 1});
    auto* backgroundPlayer = background->AddComponent<engine::AnimationPlayer>();
    backgroundPlayer->playOnEnable = false;
    backgroundPlayer->AddClip(RewardArt::BackgroundShow());
    backgroundPlayer->AddClip(RewardArt::BackgroundHide());
    engine::GameObject* chest = engine::GameObject::Create("Chest", root);
    chest->GetTransform().SetLocalPosition({0, 1.2f, 0});
    auto* chestPlayer = chest->AddComponent<engine::AnimationPlayer>();
    chestPlayer->playOnEnable = false;
    chestPlayer->AddClip(RewardArt::ChestShow());
    chestPlayer->AddClip(RewardArt::ChestHide());
    engine::GameObject* chestElements = Sprite("ChestElements", chest, RewardArt::CHEST, {3, 3}, {0, 0, 0});
    engine::GameObject* presentElements = Sprite("PresentElements", chest, RewardArt::PRESENT, {3, 3}, {0, 0, 0});
    engine::GameObject* facebookElements =
        Sprite("FacebookPresentElements", chest, MapArt::EmojiSprite("\xF0\x9F\x92\x9D"), {3, 3}, {0, 0, 0});
    engine::GameObject* claim = engine::GameObject::Create("ClaimButton", root);
    claim->GetTransform().SetLocalPosition({0, -3.0f, -1});
    auto* claimLabel = claim->AddComponent<engine::TextLabel>(WindowParts::Text("Tap to claim"));
    claimLabel->fontSize = 0.55f;
    claimLabel->bold = true;
    claimLabel->outlineWidth = 0.12f;

    // The blocker is a fully transparent image stretched over the canvas. It is not a child of the
    // pop-up, so it does not follow the pop-up's active state and is switched by hand in OnEnable
    // and Update.
    engine::GameObject* blocker = engine::GameObject::Create("ChestPopupBlocker", canvas);
    blocker->AddComponent<engine::RectTransform>()->Stretch();
    blocker->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0);
    blocker->SetActive(false);

    auto* popup = root->AddComponent<ChestPopup>();
    popup->chestGO = chest;
    popup->claimButton = claim;
    popup->chestAnimation = chestPlayer;
    popup->backgroundAnimation = backgroundPlayer;
    popup->raycastBlocker = blocker;
    popup->chestElements = chestElements;
    popup->presentElements = presentElements;
    popup->facebookPresentElements = facebookElements;
    return popup;
}

// Centres the row on x = 0 whatever the count: three icons end at -1.8, 0 and 1.8, two at -0.9 and
// 0.9, a single one at 0.
engine::Vec3 ChestPopup::EndPosition(int i, int n)
{
    return {SPACE * (static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f), -1.0f, -3.0f};
}

std::vector<ChestRewardItem> ChestPopup::FromNotification(const std::vector<NotificationRewardItem>& items)
{
    std::vector<ChestRewardItem> out;
    for (const NotificationRewardItem& item : items) {
        int type = ToInt(item.type);
        if (type < 1 || type > 9) {
            continue; // not shown (and never granted)
        }
        // Chest items use 8 for coins and 9 for bombs, the reverse of the incoming numbering. An
        // incoming type 9 with count 50 becomes type 8 with count 50 and so gets the coin picture.
        out.push_back({type == 8 ? 9 : type == 9 ? 8 : type, item.count});
    }
    return out;
}

std::vector<ChestRewardItem> ChestPopup::FromWebhook(const WebhookRewardsSet& set)
{
    std::vector<ChestRewardItem> out;
    for (const WebhookRewardItem& item : set.rewards) {
        if (item.type < 1 || item.type > 9) {
            continue;
        }
        out.push_back({item.type == 8 ? 9 : item.type == 9 ? 8 : item.type, item.count});
    }
    return out;
}

// Exactly one of the three pictures is shown: 0 for a chest, 1 for a push-message present, 2 for a
// social one. All three share the parent that the chest clips animate.
void ChestPopup::ShowMode(int mode)
{
    auto show = [](engine::GameObject* o, bool v) {
        if (o != nullptr) {
            o->SetActive(v);
        }
    };
    show(chestElements, mode == 0);
    show(presentElements, mode == 1);
    show(facebookPresentElements, mode == 2);
}

void ChestPopup::PrepareForChest(const std::vector<ChestRewardItem>& list, int id)
{
    forChest = true;
    rewards = list;
    // The id is kept for the call to the map on closing. The other two Prepare methods leave it
    // alone, since it is read only when forChest is set.
    chestId = id;
    ShowMode(0);
}

void ChestPopup::PrepareForNotificationReward(const std::vector<NotificationRewardItem>& nRewards)
{
    forChest = false;
    rewards = FromNotification(nRewards);
    ShowMode(1);
}

void ChestPopup::PrepareForWebhookReward(const WebhookRewardsSet& set)
{
    forChest = false;
    rewards = FromWebhook(set);
    ShowMode(2);
}

// Looks at the chest clip only, so it can turn true while icons are still flying. The pop-up
// itself stays active until Update has seen those gone too.
bool ChestPopup::IsClosed() const { return closeing && (chestAnimation == nullptr || !chestAnimation->IsPlaying()); }

// Keeps the pop-up centred on the camera at its fixed depth. Update repeats this each frame, so a
// moving camera does not leave it behind.
void ChestPopup::FollowCamera()
{
    if (engine::Camera* camera = engine::Camera::Main()) {
        engine::Vec3 c = camera->GetTransform().Position();
        GetTransform().SetPosition({c.x, c.y, POPUP_Z});
    }
}

// Resets all that an earlier showing left behind, as the same object is used again and again. The
// chest and the claim text start hidden: the routine brings in the first, Update the second.
void ChestPopup::OnEnable()
{
    animate = true;
    closeing = false;
    hidePending = false;
    if (raycastBlocker != nullptr) {
        raycastBlocker->SetActive(true);
    }
    if (chestGO != nullptr) {
        chestGO->SetActive(false);
    }
    if (claimButton != nullptr) {
        claimButton->SetActive(false);
    }
    if (MapController* map = MapController::instance) {
        map->chestPopupOpen = true;
        map->chestPopupClosed = false;
    }
    // Icons of the previous showing are only deactivated when they finish, so they are destroyed
    // here. Update also compares the number of icons with the number of rewards, which needs an
    // empty list at the start.
    Clear();
    Resize();
    FollowCamera();
    StartRoutine(StartAnimation());
    if (SoundManager* sound = SoundManager::instance) {
        if (ProfileManager::instance().profile.soundEnabled) {
            sound->MuteActMusicForSeconds(3.5);
        }
        sound->PlaySound(sound->reward, true);
    }
}

void ChestPopup::OnDisable()
{
    if (MapController* map = MapController::instance) {
        map->chestPopupOpen = false;
    }
}

void ChestPopup::Clear()
{
    // An icon may already be gone, so each ref is checked before its object is destroyed.
    for (const auto& ref : rewardsObjRefs) {
        if (ChestReward* icon = ref.Get()) {
            engine::Destroy(icon->GetGameObject());
        }
    }
    rewardsObjRefs.clear();
}

void ChestPopup::Resize()
{
    engine::Vec2 size = engine::Camera::ScreenSize();
    lastScreenSize = size;
    // In portrait the pop-up shrinks by width over height, 0.5625 for 1080 x 1920, to keep the row
    // of icons narrower. Landscape and square screens use full size.
    float s = size.x < size.y && size.y > 0 ? size.x / size.y : 1.0f;
    GetTransform().SetLocalScale({s, s, 1});
}

ChestReward* ChestPopup::MakeIcon()
{
    engine::GameObject* icon = engine::GameObject::Create("ChestReward", GetGameObject());
    // Kept inactive until the renderer, the text and the player are assigned to the ChestReward.
    icon->SetActive(false);
    // Same x and y as the chest, but in front of it. ChestReward::Prepare takes this as the start
    // of the flight, so the icons seem to come out of the chest.
    icon->GetTransform().SetLocalPosition({0, 1.2f, -3});
    auto* renderer = icon->AddComponent<engine::SpriteRenderer>(RewardArt::COINS);
    renderer->size = {1.3f, 1.3f};
    engine::GameObject* label = engine::GameObject::Create("Text", icon);
    label->GetTransform().SetLocalPosition({0.35f, -0.45f, -0.01f});
    auto* text = label->AddComponent<engine::TextLabel>("");
    text->fontSize = 0.5f;
    text->bold = true;
    text->outlineWidth = 0.14f;
    auto* player = icon->AddComponent<engine::AnimationPlayer>();
    player->playOnEnable = false;
    player->AddClip(RewardArt::Reward());
    auto* reward = icon->AddComponent<ChestReward>();
    reward->sprite = renderer;
    reward->text = text;
    reward->animation = player;
    icon->SetActive(true);
    return reward;
}

// Timeline: the glow at once, the chest after 0.25 s, the first icon 0.75 s later. The rewards
// list must not be replaced while the loop runs, because n is fixed before it.
engine::Routine ChestPopup::StartAnimation()
{
    if (backgroundAnimation != nullptr) {
        backgroundAnimation->Play(RewardArt::BACKGROUND_SHOW);
    }
    co_await engine::WaitSeconds(0.25f);
    if (chestGO != nullptr) {
        chestGO->SetActive(true);
    }
    if (chestAnimation != nullptr) {
        chestAnimation->Play(RewardArt::CHEST_SHOW);
    }
    co_await engine::WaitSeconds(0.75f);
    const int n = static_cast<int>(rewards.size());
    for (int i = 0; i < n; ++i) {
        ChestReward* icon = MakeIcon();
        icon->Prepare(EndPosition(i, n), rewards[static_cast<size_t>(i)], forChest);
        rewardsObjRefs.emplace_back(icon);
        // The gaps shorten from icon to icon: 0.25 s, 0.20 s, down to 0.05 s after the fifth. From
        // the sixth on the wait would be zero or less, so the icons follow one per frame.
        float wait = 0.25f - 0.05f * static_cast<float>(i);
        if (wait > 0) {
            co_await engine::WaitSeconds(wait);
        } else {
            co_await engine::NextFrame();
        }
    }
    rewardsObjRefs.shrink_to_fit();
}

void ChestPopup::Hide()
{
    closeing = true;
    if (backgroundAnimation != nullptr) {
        backgroundAnimation->Play(RewardArt::BACKGROUND_HIDE);
    }
    if (chestAnimation != nullptr) {
        chestAnimation->Play(RewardArt::CHEST_HIDE);
    }
    const int n = static_cast<int>(rewardsObjRefs.size());
    for (int k = 0; k < n; ++k) {
        if (ChestReward* icon = rewardsObjRefs[static_cast<size_t>(k)].Get()) {
            // With three icons the delays are 250, 125 and 0 ms.
            icon->PlayHideAnimation((n - 1 - k) * 125);
        }
    }
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(sound->uiButton);
    }
}

void ChestPopup::Update()
{
    engine::Vec2 size = engine::Camera::ScreenSize();
    if (size.x != lastScreenSize.x || size.y != lastScreenSize.y) {
        Resize();
    }
    FollowCamera();
    if (animate) {
        // The comparison of sizes covers the time in which icons are still to be made; without it
        // a pause between clips could pass for the end of the show.
        bool playing = (chestAnimation != nullptr && chestAnimation->IsPlaying()) ||
                       (backgroundAnimation != nullptr && backgroundAnimation->IsPlaying()) ||
                       rewardsObjRefs.size() < rewards.size();
        for (const auto& ref : rewardsObjRefs) {
            if (ChestReward* icon = ref.Get(); icon != nullptr && icon->IsShowAnimationPlaying()) {
                playing = true;
            }
        }
        if (!playing) {
            animate = false;
            if (claimButton != nullptr) {
                claimButton->SetActive(true);
            }
        }
        // Pointer releases are not looked at while the show runs, so a tap made too early neither
        // claims nor skips.
        return;
    }
    if (!closeing) {
        // Any release on the screen counts. The claim text is just a prompt and has no handler of
        // its own.
        if (engine::Input::GetPointerUp()) {
            if (claimButton != nullptr) {
                claimButton->SetActive(false);
            }
            Hide();
        }
        return;
    }
    if (MapController* map = MapController::instance) {
        map->chestPopupClosed = IsClosed();
    }
    bool clips = (chestAnimation != nullptr && chestAnimation->IsPlaying()) ||
                 (backgroundAnimation != nullptr && backgroundAnimation->IsPlaying());
    // An icon whose object no longer exists counts as hidden, so it cannot keep the pop-up open.
    bool iconsHidden = true;
    for (const auto& ref : rewardsObjRefs) {
        if (ChestReward* icon = ref.Get(); icon != nullptr && !icon->Hidden()) {
            iconsHidden = false;
        }
    }
    if (!clips && iconsHidden) {
        if (raycastBlocker != nullptr) {
            raycastBlocker->SetActive(false);
        }
        // The mode and the id are copied before deactivation, so the call to the map below does
        // not depend on the members staying unchanged.
        bool chestMode = forChest;
        int id = chestId;
        GetGameObject()->SetActive(false);
        if (chestMode) {
            if (MapController* map = MapController::instance) {
                map->ChestRewardPopupClosed(id);
            }
        }
    }
}
