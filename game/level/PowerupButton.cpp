/*
 * Builds a power-up button and runs its states: locked, open with a count, open with none owned,
 * and selected. Awake decides the lock, while Set, Refresh, Select and Deselect change the state
 * and then call Show, which turns it into visible parts. Update reads the press from the HudButton
 * on the same object, selects or deselects on pointer release and scales the button while it is
 * held. The reminder wobble runs beside this on a child object, so the two scales do not overwrite
 * each other.
 */
#include "game/level/PowerupButton.h"


#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Log.h"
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
    // An id outside 1 to 4 gets the default picture, so the caller has a string to show in any
    // case.
    switch (id) {
    case 1: return "\U0001F528";
    case 2: return "\U0001F500";
    case 3: return "\U0001F9EA";
    case 4: return "\U0001F46F";
    default: return "\U0001F308";
    }
}

namespace {

engine::GameObject* Child(engine::GameObject* parent, const std::string& name, engine::Vec3 at)
{
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->GetTransform().SetLocalPosition(at);
    return o;
}

engine::SpriteRenderer* Disc(engine::GameObject* parent, const std::string& name, engine::Vec3 at, float size,
                             engine::Color color)
{
    auto* r = Child(parent, name, at)->AddComponent<engine::SpriteRenderer>("circle");
    r->size = {size, size};
    r->color = color;
    return r;
}

engine::TextLabel* Text(engine::GameObject* parent, const std::string& name, const std::string& text, engine::Vec3 at,
                        float size, engine::Color color, bool bold)
{
    auto* l = Child(parent, name, at)->AddComponent<engine::TextLabel>(text);
    l->fontSize = size;
    l->color = color;
    l->bold = bold;
    return l;
}

// Sizes, speeds and the emitting circle are fractions of the button's size, so the effect keeps
// its proportions at another size.
engine::GameObject* Sparkles(engine::GameObject* parent, const std::string& name, float size, float rate,
                             engine::Color tint)
{
    engine::GameObject* o = Child(parent, name, {0, 0, -0.3f});
    engine::ParticleSettings& p = o->AddComponent<engine::ParticleSystem>()->Settings();
    p.looping = true;
    p.playOnAwake = true;
    p.rate = rate;
    p.shape = engine::EmitterShape::CIRCLE;
    p.shapeRadius = size * 0.45f;
    p.spread = 180;
    p.lifetimeMin = 0.4f;
    p.lifetimeMax = 0.8f;
    p.speedMin = size * 0.2f;
    p.speedMax = size * 0.6f;
    p.sizeMin = size * 0.08f;
    p.sizeMax = size * 0.16f;
    p.endSize = 0.2f;
    // Particles move in the object's own space, so they follow the button as it wobbles or grows.
    p.worldSpace = false;
    p.sprite = "spark";
    p.colourMode = engine::ParticleColourMode::RANDOM_BETWEEN_TWO;
    p.colourA = tint;
    p.colourB = engine::Color::White();
    // Starts switched off; Show or StartReminderAnimation activates the object when the effect is
    // wanted.
    o->SetActive(false);
    return o;
}

} // namespace

PowerupButton* PowerupButton::Build(engine::GameObject* o, int id, float size)
{
    const engine::Color ink = engine::Color::FromBytes(38, 50, 72);
    auto* b = o->AddComponent<PowerupButton>();
    b->id = id;
    // The wobble lives on a child, so the press scale of the button's own object stays its own.
    engine::GameObject* look = Child(o, "Look", {0, 0, 0});
    b->normalGO = Child(look, "Normal", {0, 0, 0});
    b->back = Disc(b->normalGO, "Back", {0, 0, 0.1f}, size, engine::Color::White());
    Text(b->normalGO, "Icon", PictureFor(id), {0, 0, -0.1f}, size * 0.5f, ink, false);
    b->lockGO = Child(look, "Locked", {0, 0, 0});
    Disc(b->lockGO, "Back", {0, 0, 0.1f}, size, engine::Color::FromBytes(170, 176, 186));
    Text(b->lockGO, "Icon", PictureFor(id), {0, 0, -0.1f}, size * 0.5f, engine::Color(1, 1, 1, 0.35f), false);
    Text(b->lockGO, "Lock", "\U0001F512", {size * 0.3f, -size * 0.3f, -0.2f}, size * 0.3f, ink, false);
    // One position serves both badges, as Show never has the count badge and the "+" badge on
    // together.
    const engine::Vec3 badgeAt{size * 0.36f, -size * 0.34f, -0.15f};
    b->counterBg = Child(look, "CounterBg", badgeAt);
    Disc(b->counterBg, "Disc", {0, 0, 0}, size * 0.38f, engine::Color::FromBytes(240, 90, 60));
    b->counterPlusBg = Child(look, "CounterPlusBg", badgeAt);
    Disc(b->counterPlusBg, "Disc", {0, 0, 0}, size * 0.38f, engine::Color::FromBytes(90, 190, 70));
    Text(b->counterPlusBg, "Plus", "+", {0, -size * 0.02f, -0.05f}, size * 0.3f, engine::Color::White(), true);
    // The count hangs on the look and not on its badge, so it has its own switch in textGO and
    // Show has to empty the text when none is owned.
    b->counterText = Text(look, "Count", "", {badgeAt.x, badgeAt.y - size * 0.02f, -0.2f}, size * 0.24f,
                          engine::Color::White(), true);
    b->textGO = b->counterText->GetGameObject();
    b->particleSystemGO = Sparkles(look, "Sparkles", size, 14, engine::Color::FromBytes(255, 230, 120));
    b->reminderParticles = Sparkles(look, "ReminderParticles", size, 24, engine::Color::FromBytes(150, 220, 255));
    b->reminderAnimation = o->AddComponent<engine::AnimationPlayer>();
    // The wobble waits for StartReminderAnimation instead of starting with the object.
    b->reminderAnimation->playOnEnable = false;
    // Both curves address the child by the name "Look", which must stay the name given to it
    // above. The movement is over by 0.6 seconds, and the keys at 1.4 add a rest of 0.8 seconds.
    b->reminderAnimation->AddClip(engine::anim::AnimationClip(REMINDER_CLIP, true)
                                      .Scale("Look", {{0, 1}, {0.15f, 1.14f}, {0.3f, 0.96f}, {0.45f, 1.08f},
                                                      {0.6f, 1}, {1.4f, 1}})
                                      .Curve("Look", engine::anim::Property::ROTATION,
                                             {{0, 0}, {0.1f, 8}, {0.25f, -8}, {0.4f, 5}, {0.55f, 0}, {1.4f, 0}}));
    return b;
}

bool PowerupButton::IntroductionPassed(int id)
{
    if (id < 1 || id > static_cast<int>(Constans::powerupAvailableOnLevel.size())) {
        return false;
    }
    // Ids start at 1 and the table at 0, so id 3 reads entry 2. The value found there indexes
    // levelStats directly, and a level outside the stats counts as not passed.
    int level = Constans::powerupAvailableOnLevel[static_cast<size_t>(id - 1)];
    const auto& stats = ProfileManager::instance().profile.levelStats;
    return level >= 0 && level < static_cast<int>(stats.size()) && stats[static_cast<size_t>(level)].passed;
}

bool PowerupButton::IsUnlockedOn(int id, int levelBeingPlayed)
{
    // Checked here as well as in IntroductionPassed, because the return line reads the table
    // itself.
    if (id < 1 || id > static_cast<int>(Constans::powerupAvailableOnLevel.size())) {
        engine::log::Warning("PowerupButton: no power-up with id {}; the button stays locked", id);
        return false;
    }
    // The power-up is also open during its introducing level, before that level has been passed.
    return IntroductionPassed(id) || levelBeingPlayed == Constans::powerupAvailableOnLevel[static_cast<size_t>(id - 1)];
}

bool PowerupButton::IsUnlocked(int id)
{
    // Without a PersistenceObject the level being played is taken as 0.
    return IsUnlockedOn(id, PersistenceObject::instance != nullptr ? PersistenceObject::instance->levelNumber : 0);
}

void PowerupButton::Awake()
{
    // Taken before Update starts scaling, as the press effect multiplies this value. Only x is
    // read, so the button is expected to have the same scale in x and y.
    defaultScale = GetTransform().LocalScale().x;
    unlocked = IsUnlocked(id);
    Show();
}

void PowerupButton::Set(int powerups)
{
    // A count sent while locked is dropped and not kept for later, so it has to be sent again
    // after Refresh opens the button.
    if (!unlocked) {
        return;
    }
    count = powerups;
    Show();
}

void PowerupButton::Refresh()
{
    // Can open a button but never lock one again. It asks only whether the introducing level was
    // passed, not which level is being played.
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
    // With none owned, a press leads to the buy offer and the button stays unselected.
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
    // Set before the callback so that it already finds the button selected. Show comes last and
    // therefore draws whatever state the callback leaves.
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

void PowerupButton::StartReminderAnimation()
{
    if (reminderAnimation != nullptr) {
        reminderAnimation->Play(REMINDER_CLIP);
    }
    if (reminderParticles != nullptr) {
        reminderParticles->SetActive(true);
    }
}

void PowerupButton::StopReminderAnimation()
{
    if (reminderAnimation == nullptr || !reminderAnimation->IsPlaying()) {
        return;
    }
    // Rewinding and sampling put the first keys, scale 1 and rotation 0, back on the look before
    // the player stops. Without this it would freeze in mid-wobble, for instance at scale 1.14
    // after 0.15 seconds.
    reminderAnimation->Rewind(REMINDER_CLIP);
    reminderAnimation->Sample(REMINDER_CLIP);
    reminderAnimation->Stop();
    if (reminderParticles != nullptr) {
        reminderParticles->SetActive(false);
    }
}

// Must follow each change of unlocked, count or selected, since nothing else updates these parts.
// An open button with count 3 shows the badge with "3"; with count 0 it shows the "+" badge and an
// empty text.
void PowerupButton::Show()
{
    auto setActive = [](engine::GameObject* o, bool on) {
        if (o != nullptr) {
            o->SetActive(on);
        }
    };
    // Locked: the greyed look with its lock, no count; open: the count badge, or "+" with none owned.
    setActive(normalGO, unlocked);
    setActive(lockGO, !unlocked);
    setActive(textGO, unlocked);
    setActive(counterBg, unlocked && count > 0);
    setActive(counterPlusBg, unlocked && count <= 0);
    setActive(particleSystemGO, unlocked && selected);
    if (counterText != nullptr) {
        counterText->text = unlocked && count > 0 ? std::to_string(count) : "";
    }
    // The disc belongs to the normal look, so its selected tint is not seen while the button is
    // locked.
    if (back != nullptr) {
        back->color = selected ? engine::Color::FromBytes(255, 214, 90) : engine::Color::White();
    }
    // Locked, the button takes no pointer events and cannot be selected.
    SetEnabled(unlocked);
    // The press handler on the same object, if there is one, follows the lock too.
    if (auto* press = GetGameObject()->GetComponent<HudButton>()) {
        press->SetEnabled(unlocked);
    }
}

void PowerupButton::Update()
{
    // Looked up on each call; without a HudButton the button counts as not held.
    auto* press = GetGameObject()->GetComponent<HudButton>();
    const bool hold = press != nullptr && press->rule.hold;
    // The release rule, on last frame's hold: a press on this button selects it (a selected one stays
    // so); a release anywhere else deselects it, unless a tutorial tip is showing.
    if (engine::Input::GetPointerUp()) {
        if (hold && !selected) {
            // This may leave the button unselected, as Select opens the buy offer when none is
            // owned.
            Select();
        } else if (!hold && selected && !(anyTipActive && anyTipActive())) {
            Deselect();
        }
    }
    dPer = hold ? 1.0f : 0.0f;
    // Once the press value has reached its goal the scale is no longer written.
    if (per != dPer) {
        per = Library::UpdatePer(per, dPer, 0.1f);
        // A full press gives 1.3 times the default scale and a half-way value of 0.5 gives 1.15
        // times.
        float s = defaultScale * (1.0f + 0.3f * per);
        GetTransform().SetLocalScale({s, s, 1});
    }
}
