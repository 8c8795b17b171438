/*
 * Shows how many animals wait beyond one edge of the view and scrolls to the nearest when tapped.
 * Build assembles the arrow from a badge, an icon, a caret and a count label. Each Update handles
 * the tap, re-places the arrow if the screen size changed, then reads the count from the map
 * controller. That count sets the fade target dPer, and per moves towards it while ApplyAlpha
 * copies it to the sprites and labels.
 */
#include "game/map/MapArrow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Screen.h"
#include "game/map/MapArt.h"
#include "game/map/MapController.h"

MapArrow* MapArrow::Build(engine::GameObject* camera, DIRECTION dir)
{
    MapArt::Register();
    bool up = dir == DIRECTION::UP;
    engine::GameObject* root = engine::GameObject::Create(up ? "ArrowUp" : "ArrowDown", camera);
    // The root stays inactive until its fields are filled in, so the arrow does not start half
    // built.
    root->SetActive(false);
    auto* arrow = root->AddComponent<MapArrow>();
    arrow->dir = dir;
    engine::GameObject* badge = engine::GameObject::Create("Badge", root);
    auto* disc = badge->AddComponent<engine::SpriteRenderer>(MapArt::HUD_BUTTON);
    disc->size = {0.62f, 0.62f};
    engine::GameObject* icon = engine::GameObject::Create("Icon", root);
    icon->GetTransform().SetLocalPosition({0, up ? 0.05f : -0.05f, -0.01f});
    auto* mark = icon->AddComponent<engine::SpriteRenderer>(MapArt::EmojiSprite("\xF0\x9F\x93\xB7"));
    mark->size = {0.34f, 0.34f};
    engine::GameObject* caret = engine::GameObject::Create("Caret", root);
    caret->GetTransform().SetLocalPosition({0, up ? 0.42f : -0.42f, -0.01f});
    auto* caretLabel = caret->AddComponent<engine::TextLabel>(up ? "\xE2\x96\xB2" : "\xE2\x96\xBC");
    caretLabel->fontSize = 0.3f;
    caretLabel->color = engine::Color::White();
    caretLabel->outlineWidth = 0.15f;
    engine::GameObject* count = engine::GameObject::Create("Count", root);
    count->GetTransform().SetLocalPosition({0.27f, up ? -0.2f : 0.2f, -0.02f});
    auto* label = count->AddComponent<engine::TextLabel>("");
    label->fontSize = 0.26f;
    label->bold = true;
    label->color = engine::Color::White();
    label->outlineWidth = 0.18f;
    auto* box = root->AddComponent<engine::BoxCollider2D>();
    box->size = {0.7f, 0.9f};
    arrow->text = label;
    arrow->renderers = {disc, mark};
    arrow->myCollider = box;
    // The caret fades with the rest.
    root->SetActive(true);
    (void)caretLabel;
    return arrow;
}

float MapArrow::PlaceY(DIRECTION dir, float w, float h, float safeYMin, float safeYMax)
{
    // The formulas below divide by the height, so a screen without one gets a neutral place.
    if (h <= 0) {
        return 0;
    }
    if (w < h) {
        if (dir == DIRECTION::DOWN) {
            // The screen height spans 10 units here, so a bottom inset of 100 pixels on a
            // 2000-pixel screen lifts the arrow by 0.5, from -4.883 to -4.383.
            return 10.0f * safeYMin / h - 4.883f;
        }
        // The top arrow sits below a strip of 0.115 of the width and below the safe area's top
        // inset. For 1000 by 2000 pixels with safeYMax 1900: 9.425 - 5 - 0.5 = 3.925.
        return 10.0f * (h - 0.345f * w / 3.0f) / h - 5.0f - 10.0f * (h - safeYMax) / h;
    }
    if (dir == DIRECTION::DOWN) {
        return -4.883f;
    }
    // A 16:9 screen (1.78) takes the higher place, a 4:3 one (1.33) the lower.
    return w / h > 1.555556f ? 4.883f : 3.8f;
}

void MapArrow::SetGuiMode()
{
    engine::Vec2 size = engine::Camera::ScreenSize();
    lastScreenSize = size;
    engine::Rect safe = engine::Screen::SafeArea();
    float y = PlaceY(dir, size.x, size.y, safe.YMin(), safe.YMax());
    GetTransform().SetLocalPosition({0, y, 1});
    bool landscape = size.x >= size.y;
    GetTransform().SetLocalScale(landscape ? engine::Vec3{1.3f, 1.3f, 1} : engine::Vec3{1, 1, 1});
}

void MapArrow::Start()
{
    SetGuiMode();
    ApplyAlpha();
}

void MapArrow::ApplyAlpha()
{
    for (engine::SpriteRenderer* r : renderers) {
        r->color.a = per;
    }
    if (text != nullptr) {
        text->color.a = per;
    }
    // The caret is not stored in a field, so it is found among the children; the count label is
    // skipped because it is handled by itself.
    for (size_t i = 0; i < GetGameObject()->ChildCount(); ++i) {
        if (auto* label = GetGameObject()->Child(i)->GetComponent<engine::TextLabel>(); label != nullptr && label != text) {
            label->color.a = per;
            label->outlineColor.a = per;
        }
    }
    if (text != nullptr) {
        text->outlineColor.a = per;
    }
}

void MapArrow::OnPointerEnter(const engine::PointerEvent& /*event*/) { tap.over = true; }
void MapArrow::OnPointerExit(const engine::PointerEvent& /*event*/) { tap.over = false; }

void MapArrow::Update()
{
    MapController* map = MapController::instance;
    // An arrow with nothing to count ignores taps even while it is still fading out, and so does
    // one under an open window.
    bool busy = map == nullptr || map->AnyWindowActive() || dPer == 0;
    if (tap.Step(busy) && map != nullptr) {
        map->SetPositionOnNearestAnimal(dir);
    }
    engine::Vec2 size = engine::Camera::ScreenSize();
    if (size.x != lastScreenSize.x || size.y != lastScreenSize.y) {
        SetGuiMode();
    }
    int count = 0;
    if (map != nullptr) {
        count = dir == DIRECTION::DOWN ? map->AnimalsUnderMap() : dir == DIRECTION::UP ? map->AnimalsAboveMap() : 0;
    }
    // unseenAnimals starts at -1, so the first pass with any real count, even 0, sets the text and
    // the fade target.
    if (count != unseenAnimals) {
        unseenAnimals = count;
        if (text != nullptr) {
            text->SetText(count > 0 ? std::to_string(count) : std::string());
        }
        dPer = count > 0 ? 1.0f : 0.0f;
    }
    if (per != dPer) {
        per = MapHoldStep(per, dPer > 0);
        ApplyAlpha();
        if (myCollider != nullptr) {
            // The collider follows the target and not the current alpha: it goes off as soon as a
            // fade-out begins and on as soon as a fade-in does.
            myCollider->SetEnabled(dPer > 0);
        }
    }
}
