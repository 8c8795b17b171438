/*
 * Builds the strip in code and keeps its two counters in step with the profile. Update compares
 * the profile with the values last drawn (coins, lives, infinityLives) and touches a label when
 * one differs. Enabling the object places it for the screen's orientation and plays the show clip.
 * Closing takes two stages: Close starts the hide clip and sets closeing, then Update switches the
 * object off once the clip has ended.
 */
#include "game/foundation/LivesCoinsPanel.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/FoundationArt.h"
#include "game/foundation/ProfileManager.h"
#include "platform/clock/DateTime.h"

namespace {

engine::TextLabel* LabelOf(const engine::Ref<engine::GameObject>& object)
{
    engine::GameObject* o = object.Get();
    return o != nullptr ? o->GetComponent<engine::TextLabel>() : nullptr;
}

bool UnlimitedLivesRunning()
{
    return ProfileManager::instance().profile.unlimitedLivesTimestamp.Get() > platform::DateTime::Now();
}

// Makes the icon and its text as siblings under `parent`, at the same horizontal anchor x. The
// icon is returned so that more can be hung on it, as Build does with the infinity sign; the text
// object comes back through `label`.
engine::GameObject* Counter(engine::GameObject* parent, const char* name, const char* sprite, float x,
                            engine::GameObject*& label)
{
    engine::GameObject* icon = engine::GameObject::Create(name, parent);
    icon->AddComponent<engine::RectTransform>()->Place({x, 0.5f}, {-50, 0}, {44, 44});
    icon->AddComponent<engine::Image>(sprite)->preserveAspect = true;
    label = engine::GameObject::Create(std::string(name) + "Text", parent);
    label->AddComponent<engine::RectTransform>()->Place({x, 0.5f}, {30, 0}, {120, 44});
    auto* text = label->AddComponent<engine::TextLabel>("");
    text->fontSize = 28;
    text->shrinkToFit = true;
    text->bold = true;
    text->color = engine::Color::FromBytes(38, 50, 72);
    return icon;
}

} // namespace

LivesCoinsPanel* LivesCoinsPanel::Build(engine::GameObject* parent)
{
    FoundationArt::Register();
    engine::GameObject* root = engine::GameObject::Create("LivesCoinsPanel", parent);
    root->SetActive(false);
    auto* rect = root->AddComponent<engine::RectTransform>();
    // The size is zero beyond the anchors, so the strip fills exactly the area between them: 80%
    // of the parent's width and, in portrait, about the last 6% of its height. Anchor later moves
    // just the lower edge.
    rect->anchorMin = {0.1f, PORTRAIT_ANCHOR_Y};
    rect->anchorMax = {0.9f, 1.0f};
    rect->sizeDelta = {0, 0};
    engine::GameObject* body = engine::GameObject::Create("Body", root);
    body->AddComponent<engine::RectTransform>()->Stretch();
    body->AddComponent<engine::Image>(FoundationArt::STRIP);

    engine::GameObject* livesLabel = nullptr;
    engine::GameObject* coinsLabel = nullptr;
    engine::GameObject* heart = Counter(body, "Lives", FoundationArt::HEART, 0.3f, livesLabel);
    Counter(body, "Coins", FoundationArt::COIN, 0.72f, coinsLabel);
    engine::GameObject* infinity = engine::GameObject::Create("Infinity", heart);
    infinity->AddComponent<engine::RectTransform>()->Place({1, 0.5f}, {50, 0}, {44, 44});
    infinity->AddComponent<engine::Image>(FoundationArt::INFINITY_SIGN)->preserveAspect = true;
    infinity->SetActive(false);

    auto* player = root->AddComponent<engine::AnimationPlayer>();
    // OnEnable starts the show clip by name, so the player must not start one by itself.
    player->playOnEnable = false;
    // Both clips move and fade "Body", not the root, so they never fight with the anchors that
    // Anchor sets on the root.
    player->AddClip(engine::anim::AnimationClip(SHOW_CLIP)
                        .Curve("Body", engine::anim::Property::POSITION_Y, {{0, 120}, {0.25f, 0}})
                        .Curve("Body", engine::anim::Property::ALPHA, {{0, 0}, {0.15f, 1}}));
    // The alpha holds at 1 until 0.1 s and then fades, while the slide runs for the whole 0.25 s.
    player->AddClip(engine::anim::AnimationClip(HIDE_CLIP)
                        .Curve("Body", engine::anim::Property::POSITION_Y, {{0, 0}, {0.25f, 120}})
                        .Curve("Body", engine::anim::Property::ALPHA, {{0.1f, 1}, {0.25f, 0}}));
    auto* panel = root->AddComponent<LivesCoinsPanel>();
    panel->livesText = livesLabel;
    panel->coinsText = coinsLabel;
    panel->infinityImage = infinity;
    return panel;
}

void LivesCoinsPanel::Awake()
{
    if (myAnimation == nullptr) {
        myAnimation = GetGameObject()->GetComponent<engine::AnimationPlayer>();
    }
}

void LivesCoinsPanel::OnEnable()
{
    // Enabling also clears closeing, so a strip that was closed earlier goes back to following the
    // profile. The drawn values are kept from the last showing; the next Update redraws those that
    // changed meanwhile.
    Anchor();
    if (myAnimation != nullptr) {
        myAnimation->Play(SHOW_CLIP);
    }
    closeing = false;
}

void LivesCoinsPanel::Anchor()
{
    lastScreenSize = engine::Camera::ScreenSize();
    // A square screen counts as landscape. The test in Update must split the cases the same way,
    // or the strip would be placed for the wrong mode.
    lastGuiMode = lastScreenSize.x >= lastScreenSize.y ? GUI_MODE::LANDSCAPE_NARROW : GUI_MODE::PORTRAIT;
    if (auto* rect = GetGameObject()->GetComponent<engine::RectTransform>()) {
        rect->SetAnchorMinY(lastGuiMode == GUI_MODE::PORTRAIT ? PORTRAIT_ANCHOR_Y : LANDSCAPE_ANCHOR_Y);
    }
}

void LivesCoinsPanel::DrawLives()
{
    // With 3 lives the text is "3/5"; during unlimited lives it is emptied and the sign takes its
    // place.
    if (engine::TextLabel* label = LabelOf(livesText)) {
        label->text = infinityLives ? std::string() : std::to_string(lives) + "/5";
    }
    if (engine::GameObject* o = infinityImage.Get()) {
        o->SetActive(infinityLives);
    }
}

void LivesCoinsPanel::Update()
{
    const Profile& profile = ProfileManager::instance().profile;
    if (!closeing) {
        // The drawn values start at -1, so the first Update fills the labels even when the profile
        // holds 0.
        if (profile.coins != coins) {
            coins = profile.coins;
            if (engine::TextLabel* label = LabelOf(coinsText)) {
                label->text = std::to_string(coins);
            }
        }
        // While unlimited lives run, changes of the count are not followed. When they end, the
        // last known count is drawn first and the next Update corrects it if the profile differs.
        if (!infinityLives) {
            if (UnlimitedLivesRunning()) {
                infinityLives = true;
                DrawLives();
            }
            if (!infinityLives && profile.lives != lives) {
                lives = profile.lives;
                DrawLives();
            }
        } else if (!UnlimitedLivesRunning()) {
            infinityLives = false;
            DrawLives();
        }
    } else if (myAnimation == nullptr || !myAnimation->IsPlaying()) {
        // Without an animation player there is no clip to wait for, and the strip goes off at
        // once.
        GetGameObject()->SetActive(false);
        return;
    }
    engine::Vec2 screen = engine::Camera::ScreenSize();
    if (screen.x != lastScreenSize.x || screen.y != lastScreenSize.y) {
        bool nowPortrait = screen.x < screen.y;
        // True when the orientation has turned: portrait now and landscape before, or the reverse.
        // lastScreenSize is renewed in Anchor alone, so after a resize without a turn the outer
        // test stays true each frame and this one prevents needless placing.
        if (nowPortrait == (lastGuiMode == GUI_MODE::LANDSCAPE_NARROW)) {
            Anchor();
        }
    }
}

void LivesCoinsPanel::Close()
{
    if (myAnimation != nullptr) {
        myAnimation->Play(HIDE_CLIP);
    }
    closeing = true;
}
