/*
 * Moves a bought item's picture from where it was placed to a moving target, then leaves a
 * short-lived burst there. RegisterTemplates supplies the two objects; Awake finds the picture's
 * renderer, Set records the start and the delay, and Update runs the wait and then the flight. The
 * object must be in place before Set is called, because Set takes the current position as the
 * start. `per[0]` is the progress of the wait and `per[1]` that of the flight, both from 0 to 1.
 */
#include "game/shop/SpecialOfferPupupItemFly.h"

#include <cmath>
#include <numbers>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Library.h"
#include "game/foundation/SoundManager.h"
#include "game/shop/ShopArt.h"

SpecialOfferPupupItemFly::Target SpecialOfferPupupItemFly::TowardsUi(engine::GameObject* icon, engine::Camera* camera)
{
    // The returned function can outlive the icon and the camera, so it holds references that it
    // checks on each call instead of raw pointers.
    engine::Ref<engine::GameObject> iconRef(icon);
    engine::Ref<engine::Camera> cameraRef(camera);
    return [iconRef, cameraRef]() -> std::optional<engine::Vec3> {
        engine::GameObject* o = iconRef.Get();
        engine::Camera* c = cameraRef.Get();
        if (o == nullptr || c == nullptr) {
            return std::nullopt;
        }
        auto* rect = o->GetComponent<engine::RectTransform>();
        // A UI element is aimed at by its rectangle's centre, other objects by their transform's
        // position.
        const engine::Vec3 screen = rect != nullptr ? rect->WorldCenter() : o->GetTransform().Position();
        return c->ScreenToWorldPoint({screen.x, screen.y, c->GetTransform().Position().z + 10.0f});
    };
}

void SpecialOfferPupupItemFly::RegisterTemplates()
{
    // Later calls return here, so the templates are registered once however many windows ask for
    // them.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    ShopArt::Register();
    engine::Resources::RegisterTemplate(TEMPLATE, [] {
        engine::GameObject* root = engine::GameObject::Create("SpecialOfferItemFly");
        // The picture is a child so that two scales can multiply: Set scales the child, while
        // Update scales the root. With a localScale of 0.5, halfway through the flight gives 0.5 *
        // 1.2 = 0.6.
        engine::GameObject* picture = engine::GameObject::Create("Picture", root);
        picture->AddComponent<engine::SpriteRenderer>(ShopArt::ItemIcon(0))->size = {PICTURE_SIZE, PICTURE_SIZE};
        root->AddComponent<SpecialOfferPupupItemFly>();
        return root;
    });
    engine::Resources::RegisterTemplate(BURST_TEMPLATE, [] {
        engine::GameObject* root = engine::GameObject::Create("SpecialOfferItemBurst");
        root->AddComponent<engine::SpriteRenderer>(ShopArt::BURST)->size = {2.4f, 2.4f};
        auto* player = root->AddComponent<engine::AnimationPlayer>();
        // The fade reaches 0 at key 1.0, matching BURST_SECONDS, after which Update's timed
        // Destroy removes the burst.
        player->AddClip(engine::anim::AnimationClip("burst")
                            .Scale("", {{0, 0.3f}, {0.25f, 1.2f}, {1.0f, 1.5f}})
                            .Curve("", engine::anim::Property::ROTATION, {{0, 0}, {1.0f, 60}})
                            .Curve("", engine::anim::Property::ALPHA, {{0, 1}, {0.4f, 1}, {1.0f, 0}}));
        return root;
    });
}

void SpecialOfferPupupItemFly::Awake()
{
    // A renderer assigned beforehand is kept; with no sprite renderer below the object it stays
    // null and Set skips the picture.
    if (renderer == nullptr) {
        auto renderers = GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true);
        renderer = renderers.empty() ? nullptr : renderers.front();
    }
}

void SpecialOfferPupupItemFly::Set(const std::string& sprite, float localScale, int delayMilliseconds)
{
    startPosition = GetGameObject()->GetTransform().Position();
    if (renderer != nullptr) {
        renderer->sprite = sprite;
        renderer->GetGameObject()->GetTransform().SetLocalScale({localScale, localScale, 1});
    }
    delay = delayMilliseconds;
}

// A straight line lowered by a half sine wave. The dip is 0 at both ends and the full 5 units at p
// = 0.5: from y 0 to y 10 the midpoint is 5 - 5 = 0. The depth stays that of the start.
engine::Vec3 SpecialOfferPupupItemFly::PositionAt(engine::Vec3 start, engine::Vec3 end, float p)
{
    const float dip = DIP * std::sin(p * std::numbers::pi_v<float>);
    return {start.x + (end.x - start.x) * p, start.y + (end.y - start.y) * p - dip, start.z};
}

// Starts at 1, is 1 - 0.4 + 0.6 = 1.2 at p = 0.5 and shrinks to 0.2 at p = 1.
float SpecialOfferPupupItemFly::ScaleAt(float p) { return 1 - 0.8f * p + 0.6f * std::sin(p * std::numbers::pi_v<float>); }

void SpecialOfferPupupItemFly::Update()
{
    if (finish) {
        return;
    }
    // Asked during the wait too, so an item whose target disappears before take-off is also
    // removed. A target that was never set counts as gone.
    std::optional<engine::Vec3> end = target ? target() : std::nullopt;
    if (!end) {
        // The map is gone: no counter to land on.
        finish = true;
        engine::Destroy(GetGameObject());
        return;
    }
    // The frame that completes the wait does not return but goes on to take the first flight step.
    if (per[0] < 1) {
        per[0] = Library::UpdatePer(per[0], 1, Library::TimeToPerStep(delay, 60));
        if (per[0] < 1) {
            return;
        }
    }
    per[1] = Library::UpdatePer(per[1], 1, FLIGHT_STEP);
    engine::Transform& transform = GetGameObject()->GetTransform();
    // The path is computed afresh from the fixed start to this frame's end, so the item still
    // lands exactly when the target moves.
    transform.SetPosition(PositionAt(startPosition, *end, per[1]));
    const float s = ScaleAt(per[1]);
    transform.SetLocalScale({s, s, 1});
    if (per[1] < 1) {
        return;
    }
    // Set before the burst is made, so a further Update cannot make a second one.
    finish = true;
    if (engine::GameObject* burst = engine::Instantiate(BURST_TEMPLATE, engine::Vec3{end->x, end->y, BURST_Z})) {
        if (guiMode && guiMode() == GUI_MODE::LANDSCAPE_NARROW) {
            burst->GetTransform().SetLocalScale({1.5f, 1.5f, 1.5f});
        }
        engine::Destroy(burst, BURST_SECONDS);
    }
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(sound->mapStarFinish);
    }
    engine::Destroy(GetGameObject());
}
