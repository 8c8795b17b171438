/*
 * Builds one objective's display as three alternative containers with a shared tick, and picks the
 * container by objective kind. Build makes the tree while its root is off; Awake then caches the
 * labels, the fill and the players found on those objects. Prepare must come before Set, because
 * Set reads the id and startCount stored there to choose its branch and work out progress.
 * PlaySkeletonAnimation runs beside this, swapping the static icon for an animated one through the
 * Blink routine. Its running flag is shared with OnDisable, which undoes a blink that was broken
 * off.
 */
#include "game/level/Objective.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/CharacterAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "game/foundation/Enumerations.h"
#include "game/level/ObjectiveIcons.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::anim::AnimationClip;
using engine::anim::Property;

// Objective kinds reach this view as plain ints, so the enumerators are converted once for the
// comparisons below.
constexpr int POINTS = static_cast<int>(OBJECTIVE_ID::POINTS);
constexpr int MONSTER = static_cast<int>(OBJECTIVE_ID::MONSTER);
constexpr int GREEN_TILES = static_cast<int>(OBJECTIVE_ID::GREEN_TILES);

// The template's icon scale: the monster's picture is shown a little larger (its own scale).
constexpr float ICON_SCALE = 0.4f;
constexpr float MONSTER_SCALE = 0.4584993f;

const engine::Color INK = engine::Color::FromBytes(38, 50, 72);

GameObject* Node(GameObject* parent, const std::string& name, Vec3 at)
{
    GameObject* o = GameObject::Create(name, parent);
    o->GetTransform().SetLocalPosition(at);
    return o;
}

engine::SpriteRenderer* Picture(GameObject* o, const std::string& sprite, float w, float h)
{
    auto* r = o->AddComponent<engine::SpriteRenderer>(sprite);
    r->size = {w, h};
    return r;
}

engine::TextLabel* Text(GameObject* o, float size)
{
    auto* l = o->AddComponent<engine::TextLabel>("");
    l->fontSize = size;
    l->color = INK;
    l->bold = true;
    l->outlineWidth = 0;
    return l;
}

// Accepts a null object and skips calls that would not change the active state, so Set can run on
// every count without switching objects needlessly.
void Show(GameObject* o, bool shown)
{
    if (o != nullptr && o->ActiveSelf() != shown) {
        o->SetActive(shown);
    }
}

} // namespace

Objective* Objective::Build(GameObject* holder, float s)
{
    ObjectiveIcons::Register();
    GameObject* root = Node(holder, "Objective", {0, 0, 0});
    root->SetActive(false); // wakes once its references are set
    auto* view = root->AddComponent<Objective>();
    view->size = s;
    view->ncSprites = ObjectiveIcons::HudSprites();
    view->monsterSprites = ObjectiveIcons::MonsterSprites();

    // Normal: the icon, and the count on a badge below it.
    view->normalContainer = Node(root, "NormalContainer", {0, 0, 0});
    view->iconObject = Node(view->normalContainer, "Icon", {0, 0.14f * s, 0});
    view->iconObject->GetTransform().SetLocalScale({ICON_SCALE, ICON_SCALE, 1});
    // Dividing by the scale cancels it: with s = 1 the picture is 2.5 wide and shows at 2.5 * 0.4
    // = 1. For a monster, Prepare changes only the scale, which gives about 2.5 * 0.4585 = 1.15.
    Picture(view->iconObject, "objective/blank", s / ICON_SCALE, s / ICON_SCALE);
    // The colour is at once the index into HudSprites, the index into skeletonAnimation and the
    // objective id tested by PlaySkeletonAnimation, so these numberings must stay in step.
    for (int colour = 1; colour <= 6; ++colour) {
        GameObject* animated = Node(view->normalContainer, "AnimatedIcon" + std::to_string(colour), {0, 0.14f * s, -0.01f});
        Picture(animated, ObjectiveIcons::HudSprites()[static_cast<size_t>(colour)], s, s);
        auto* blink = animated->AddComponent<engine::CharacterAnimator>();
        // Blink waits for the same constant, so the static icon returns just as the animation
        // ends.
        blink->SetAnimationLength("Idle_Blink", BLINK_SECONDS);
        animated->SetActive(false);
        view->skeletonAnimation[static_cast<size_t>(colour)] = animated;
    }
    view->ncTextObject = Node(view->normalContainer, "Count", {0, -0.5f * s, -0.05f});
    Picture(Node(view->ncTextObject, "Badge", {0, 0, 0.02f}), ObjectiveIcons::BadgeSprite(), 0.72f * s, 0.4f * s);
    Text(view->ncTextObject, 0.3f * s);

    // Points: the star, a bar that fills as points come in, and the goal on a badge.
    view->pointsContainer = Node(root, "PointsContainer", {0, 0, 0});
    Picture(Node(view->pointsContainer, "Star", {0, 0.24f * s, 0}), ObjectiveIcons::PointsSprite(), 0.6f * s, 0.6f * s);
    view->pcProgressObject = Node(view->pointsContainer, "Progress", {0, -0.14f * s, 0});
    Picture(Node(view->pcProgressObject, "Back", {0, 0, 0.02f}), "bar_back", 1.0f * s, 0.16f * s);
    // Awake looks this object up by the name "Fill"; a rename here without one there would leave
    // pcProgress null and the bar empty.
    Picture(Node(view->pcProgressObject, "Fill", {0, 0, 0}), "bar_fill", 1.0f * s, 0.16f * s)->fill = 0;
    view->pcTextObject = Node(view->pointsContainer, "Goal", {0, -0.5f * s, -0.05f});
    Picture(Node(view->pcTextObject, "Badge", {0, 0, 0.02f}), ObjectiveIcons::WideBadgeSprite(), 1.1f * s, 0.4f * s);
    Text(view->pcTextObject, 0.26f * s);
    view->pointsContainer->SetActive(false);

    // Green tiles: the tile and a wide "done/total" counter on its own background.
    view->greenTileContainer = Node(root, "GreenTileContainer", {0, 0, 0});
    Picture(Node(view->greenTileContainer, "Icon", {0, 0.14f * s, 0}), "objective/green_tiles", s, s);
    GameObject* counterBg = Node(view->greenTileContainer, "CounterBg", {0, -0.5f * s, -0.03f});
    Picture(counterBg, ObjectiveIcons::WideBadgeSprite(), 1.1f * s, 0.4f * s);
    auto* bgAnimation = counterBg->AddComponent<engine::AnimationPlayer>();
    bgAnimation->playOnEnable = false;
    // The two clips mirror each other over 0.2 seconds, between full size and opaque, and scale
    // 0.55 and transparent. Set plays this one when the last tile is cleared and the "Back" one
    // when tiles are missing again.
    bgAnimation->AddClip(AnimationClip("gtcCounterBg")
                             .Scale("", {{0, 1}, {0.2f, 0.55f}})
                             .Curve("", Property::ALPHA, {{0, 1}, {0.2f, 0}}));
    bgAnimation->AddClip(AnimationClip("gtcCounterBgBack")
                             .Scale("", {{0, 0.55f}, {0.2f, 1}})
                             .Curve("", Property::ALPHA, {{0, 0}, {0.2f, 1}}));
    view->gtcTextObject = Node(view->greenTileContainer, "Counter", {0, -0.5f * s, -0.06f});
    Text(view->gtcTextObject, 0.27f * s);
    view->greenTileContainer->SetActive(false);

    // The tick, bottom right of the icon, popping in.
    view->doneMark = Node(root, "DoneMark", {0.3f * s, -0.34f * s, -0.1f});
    Picture(view->doneMark, ObjectiveIcons::TickSprite(), 0.5f * s, 0.5f * s);
    auto* tick = view->doneMark->AddComponent<engine::AnimationPlayer>();
    // Swells past full size to 1.25 at 0.18 seconds, then settles at 1 by 0.3 seconds.
    tick->AddClip(AnimationClip("tick").Scale("", {{0, 0}, {0.18f, 1.25f}, {0.3f, 1}}));
    tick->SetDefaultClip("tick");
    tick->playOnEnable = false;
    // Activation comes last because Awake reads the object pointers stored above. Had it run
    // earlier, they would still be null and so would the cached components.
    root->SetActive(true);
    return view;
}

void Objective::Awake()
{
    auto label = [](GameObject* o) { return o != nullptr ? o->GetComponent<engine::TextLabel>() : nullptr; };
    ncText = label(ncTextObject);
    pcText = label(pcTextObject);
    gtcText = label(gtcTextObject);
    if (pcProgressObject != nullptr) {
        if (GameObject* fill = pcProgressObject->FindChild("Fill")) {
            pcProgress = fill->GetComponent<engine::SpriteRenderer>();
        }
    }
    if (greenTileContainer != nullptr) {
        // The counter's background carries the only player under this container, so the search
        // can't pick a wrong one. Another player added there could change what is found.
        gtcCounterBgAnimation = greenTileContainer->GetComponentInChildren<engine::AnimationPlayer>(true);
    }
    if (doneMark != nullptr) {
        tickAnimation = doneMark->GetComponent<engine::AnimationPlayer>();
        // The tick starts hidden and appears when Set finds nothing left and calls ShowDone.
        doneMark->SetActive(false);
    }
}

// Blink restores the icons only after its wait, so a blink that never gets that far is undone here
// by the same steps. Clearing the flag also lets a later blink start; left set, it would block
// them all.
void Objective::OnDisable()
{
    if (!skeletonAnimationPlaying) {
        return;
    }
    skeletonAnimationPlaying = false;
    Show(iconObject, true);
    for (GameObject* animated : skeletonAnimation) {
        Show(animated, false);
    }
}

engine::SpriteRenderer* Objective::Icon() const
{
    return iconObject != nullptr ? iconObject->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// Stores the kind and starting amount, then turns on exactly one container; monsters share the
// normal one with pieces and layers. Apart from the points goal no number is written here, so a
// call to Set has to follow to show the count.
void Objective::Prepare(int objectiveId, int count, int monsterId)
{
    id = objectiveId;
    startCount = count;
    const bool points = id == POINTS;
    const bool green = id == GREEN_TILES;
    Show(normalContainer, !points && !green);
    Show(pointsContainer, points);
    Show(greenTileContainer, green);
    if (points) {
        if (pcText != nullptr) {
            pcText->text = std::to_string(startCount);
        }
        // The tick takes the bar's place, leaving the goal readable.
        if (doneMark != nullptr) {
            doneMark->GetTransform().SetLocalPosition({0, -0.1f * size, -0.1f});
        }
        if (pcProgress != nullptr) {
            pcProgress->fill = 0;
        }
    } else if (id == MONSTER) {
        // monsterId is read for this kind alone. It counts from 1, and a number outside the table
        // gives an empty sprite name and a log line.
        if (engine::SpriteRenderer* icon = Icon()) {
            icon->sprite = ObjectiveIcons::Monster(monsterSprites, monsterId);
        }
        if (iconObject != nullptr) {
            iconObject->GetTransform().SetLocalScale({MONSTER_SCALE, MONSTER_SCALE, 1});
            // This replaces the raised position Build gave the icon. The offsets are fixed numbers
            // and, unlike those in Build, are not multiplied by size.
            iconObject->GetTransform().SetLocalPosition({-0.009f, 0.004f, -1});
        }
    } else if (!green) {
        if (engine::SpriteRenderer* icon = Icon()) {
            // HudIndex turns the kind into a table position, such as 8 for gold tiles. For a kind
            // it does not know it gives -1, which Pick answers with an empty name.
            icon->sprite = ObjectiveIcons::Pick(ncSprites, ObjectiveIcons::HudIndex(id), id);
        }
    }
}

void Objective::ShowDone(bool done)
{
    if (doneMark == nullptr) {
        return;
    }
    if (!done) {
        Show(doneMark, false);
        return;
    }
    Show(doneMark, true);
    if (tickAnimation != nullptr) {
        // playOnEnable is off for this player, so switching the mark on is not enough and the pop
        // has to be started here.
        tickAnimation->Play();
    }
}

// count is the amount still missing, so 0 or less means the objective is met. Each kind's branch
// can also go back: a count above 0 hides the tick and brings its progress display back.
void Objective::Set(int count)
{
    if (id == POINTS) {
        if (count > 0) {
            Show(pcProgressObject, true);
            Show(doneMark, false);
            // With a goal of 1000 and 250 missing, the fill is 1 - 250 / 1000 = 0.75. Without the
            // casts the integer division would give 0 for such a partial count and the bar would
            // look full.
            if (pcProgress != nullptr) {
                // A goal of 0 or less counts as met.
                pcProgress->fill = startCount > 0 ? 1.0f - static_cast<float>(count) / static_cast<float>(startCount) : 1.0f;
            }
        } else {
            Show(pcProgressObject, false);
            ShowDone(true);
        }
        return;
    }
    if (id == GREEN_TILES) {
        if (count > 0) {
            // The text's active state doubles as the record that the counter was put away. The
            // background therefore grows back once, on the first count above 0 after completion,
            // and not at every update.
            if (gtcTextObject != nullptr && !gtcTextObject->ActiveSelf()) {
                gtcTextObject->SetActive(true);
                if (gtcCounterBgAnimation != nullptr) {
                    gtcCounterBgAnimation->Play("gtcCounterBgBack");
                }
            }
            Show(doneMark, false);
            if (gtcText != nullptr) {
                // With 20 tiles at the start and 5 missing, this reads "15/20".
                gtcText->text = std::to_string(startCount - count) + "/" + std::to_string(startCount);
            }
        } else {
            Show(gtcTextObject, false);
            ShowDone(true);
            if (gtcCounterBgAnimation != nullptr) {
                gtcCounterBgAnimation->Play("gtcCounterBg");
            }
        }
        return;
    }
    if (count > 0) {
        Show(ncTextObject, true);
        Show(doneMark, false);
        if (ncText != nullptr) {
            ncText->text = std::to_string(count);
        }
    } else {
        Show(ncTextObject, false);
        ShowDone(true);
    }
}

void Objective::PlaySkeletonAnimation()
{
    // Animated icons exist for the six colours only, and the range test also keeps id a valid
    // index into skeletonAnimation.
    if (id < 1 || id > 6 || skeletonAnimationPlaying) {
        return;
    }
    GameObject* animated = skeletonAnimation[static_cast<size_t>(id)];
    if (animated == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    // Set before the routine starts, so that further calls are turned away and OnDisable knows
    // there is a swap to undo.
    skeletonAnimationPlaying = true;
    StartRoutine(Blink(animated));
}

engine::Routine Objective::Blink(GameObject* animated)
{
    Show(iconObject, false);
    animated->SetActive(true);
    if (auto* character = animated->GetComponent<engine::CharacterAnimator>()) {
        character->SetAnimation(0, "Idle_Blink", false);
    }
    // The routine is suspended here with the static icon hidden. If the view is turned off
    // meanwhile, OnDisable does the work of the lines below.
    co_await engine::WaitSeconds(BLINK_SECONDS);
    Show(iconObject, true);
    animated->SetActive(false);
    skeletonAnimationPlaying = false;
}
