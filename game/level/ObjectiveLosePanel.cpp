/*
 * Creates one objective's view as a tree of UI objects under a square root, then fills it for a
 * given objective. Build makes two sibling containers, one for an icon with a count and one for
 * the points goal, and keeps pointers to the parts that change later. Prepare picks the container,
 * sets pictures and texts and chooses between count and tick, while Narrow and Wide settle which
 * of two badges sits under the icon. Prepare has to run before the view is seen, because Build
 * hides nothing but the points container.
 */
#include "game/level/ObjectiveLosePanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Enumerations.h"
#include "game/level/ObjectiveIcons.h"
#include "game/level/ObjectiveViewParts.h"

using Parts = ObjectiveViewParts;

ObjectiveLosePanel* ObjectiveLosePanel::Build(engine::GameObject* parent, const std::string& name, float size)
{
    ObjectiveIcons::Register();
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    root->AddComponent<engine::RectTransform>()->sizeDelta = {size, size};
    auto* view = root->AddComponent<ObjectiveLosePanel>();
    view->ncSprites = ObjectiveIcons::WindowSprites();
    view->monsterSprites = ObjectiveIcons::MonsterSprites();

    view->normalContainer = Parts::Container(root, "NormalContainer");
    view->ncSprite = Parts::Picture(view->normalContainer, "Icon", "objective/blank", Parts::ICON_MIN, Parts::ICON_MAX);
    // Anchors are fractions of the square, so with a size of 100 this badge is 60 units wide and
    // 34 high and reaches 5 units past the right edge.
    const engine::Vec2 narrowMin{0.45f, -0.1f};
    const engine::Vec2 narrowMax{1.05f, 0.24f};
    Parts::Picture(view->normalContainer, "PointsBG", ObjectiveIcons::BadgeSprite(), narrowMin, narrowMax)->preserveAspect = false;
    // Found by name, so the string must match the one given to Picture just above.
    view->ncPointsBG = view->normalContainer->FindChild("PointsBG");
    view->ncText = Parts::Label(view->normalContainer, "Count", narrowMin, narrowMax, size * 0.2f);
    const engine::Vec2 wideMin{0.0f, -0.1f};
    const engine::Vec2 wideMax{1.0f, 0.24f};
    Parts::Picture(view->normalContainer, "PointsBGWide", ObjectiveIcons::WideBadgeSprite(), wideMin, wideMax)->preserveAspect = false;
    view->ncPointsBGWide = view->normalContainer->FindChild("PointsBGWide");
    view->ncTextWide = Parts::Label(view->normalContainer, "CountWide", {0.04f, -0.1f}, {0.96f, 0.24f}, size * 0.2f);
    view->ncTick = Parts::Picture(view->normalContainer, "Tick", ObjectiveIcons::TickSprite(), {0.58f, -0.12f}, {1.02f, 0.32f})->GetGameObject();

    view->pointsContainer = Parts::Container(root, "PointsContainer");
    Parts::Picture(view->pointsContainer, "Star", ObjectiveIcons::PointsSprite(), {0.25f, 0.46f}, {0.75f, 0.96f});
    Parts::Picture(view->pointsContainer, "ProgressBack", "bar_back", {0.04f, 0.28f}, {0.96f, 0.42f})->preserveAspect = false;
    view->pcProgress = Parts::Picture(view->pointsContainer, "Progress", "bar_fill", {0.04f, 0.28f}, {0.96f, 0.42f});
    view->pcProgress->preserveAspect = false;
    view->pcPoints = Parts::Label(view->pointsContainer, "Goal", {0.0f, -0.1f}, {1.0f, 0.24f}, size * 0.2f);
    view->pcTick = Parts::Picture(view->pointsContainer, "Tick", ObjectiveIcons::TickSprite(), {0.58f, 0.22f}, {1.02f, 0.66f})->GetGameObject();
    view->pointsContainer->SetActive(false);
    return view;
}

// Leaves ncTick alone, so Prepare has to set the tick itself after this call. Show accepts null,
// but a null label must be caught here before its object is asked for.
void ObjectiveLosePanel::Narrow()
{
    Parts::Show(normalContainer, true);
    Parts::Show(ncPointsBG, true);
    Parts::Show(ncText != nullptr ? ncText->GetGameObject() : nullptr, true);
    Parts::Show(ncPointsBGWide, false);
    Parts::Show(ncTextWide != nullptr ? ncTextWide->GetGameObject() : nullptr, false);
    Parts::Show(pointsContainer, false);
}

// The mirror of Narrow with the badges swapped; the tick is again left to Prepare.
void ObjectiveLosePanel::Wide()
{
    Parts::Show(normalContainer, true);
    Parts::Show(ncPointsBGWide, true);
    Parts::Show(ncTextWide != nullptr ? ncTextWide->GetGameObject() : nullptr, true);
    Parts::Show(ncPointsBG, false);
    Parts::Show(ncText != nullptr ? ncText->GetGameObject() : nullptr, false);
    Parts::Show(pointsContainer, false);
}

void ObjectiveLosePanel::Prepare(int id, int monsterId, int count1, int count2)
{
    // Met is 0 or below (a green-tile slot can go below 0), as in the HUD.
    const bool done = count1 <= 0;
    if (id == static_cast<int>(OBJECTIVE_ID::POINTS)) {
        Parts::Show(normalContainer, false);
        Parts::Show(pointsContainer, true);
        if (pcPoints != nullptr) {
            pcPoints->text = std::to_string(count2);
        }
        // A goal of 0 or less is met, with a full bar, instead of dividing by it.
        const bool met = done || count2 <= 0;
        if (pcProgress != nullptr) {
            // With 120 of 500 points missing the fill is 1 - 120/500 = 0.76. The casts matter, as
            // whole-number division would give 0 and so a full bar. The clamp keeps the bar empty
            // if more is missing than the goal asks for.
            pcProgress->fillAmount = met ? 1.0f
                                         : std::clamp(1.0f - static_cast<float>(count1) / static_cast<float>(count2), 0.0f, 1.0f);
        }
        // The fill is visible only while points are missing; once the goal is met the tick appears
        // and the bar's back stays.
        Parts::Show(pcProgress != nullptr ? pcProgress->GetGameObject() : nullptr, !met);
        Parts::Show(pcTick, met);
        return;
    }
    auto* icon = ncSprite != nullptr ? ncSprite->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (id == static_cast<int>(OBJECTIVE_ID::GREEN_TILES)) {
        Wide();
        if (ncSprite != nullptr) {
            ncSprite->sprite = ObjectiveIcons::Pick(ncSprites, 13, id);
        }
        if (ncTextWide != nullptr) {
            // Required minus missing gives the collected tiles: 10 required with 3 missing reads
            // "7/10".
            ncTextWide->text = std::to_string(count2 - count1) + "/" + std::to_string(count2);
        }
        if (!done) {
            Parts::Show(ncTextWide != nullptr ? ncTextWide->GetGameObject() : nullptr, true);
            Parts::Show(ncTick, false);
        } else {
            // A met green-tile goal gives up the wide badge for the narrow one, with the tick in
            // place of a text. ncText stays hidden from the call to Wide.
            Parts::Show(ncTextWide != nullptr ? ncTextWide->GetGameObject() : nullptr, false);
            Parts::Show(ncPointsBGWide, false);
            Parts::Show(ncPointsBG, true);
            Parts::Show(ncTick, true);
        }
        return;
    }
    Narrow();
    if (id == static_cast<int>(OBJECTIVE_ID::MONSTER)) {
        if (ncSprite != nullptr) {
            ncSprite->sprite = ObjectiveIcons::Monster(monsterSprites, monsterId);
        }
        if (icon != nullptr) {
            // Monster pictures get a larger box than the other icons, about 84% of the width
            // against 67% for ICON_MIN to ICON_MAX.
            icon->SetAnchors({0.07821062f, 0.09182f}, {0.9155957f, 1.0f});
        }
    } else if (ncSprite != nullptr) {
        ncSprite->sprite = ObjectiveIcons::Pick(ncSprites, ObjectiveIcons::WindowIndex(id), id);
    }
    if (ncText != nullptr) {
        ncText->text = std::to_string(count1);
        // A met objective still gets its text, which may be 0 or negative, but the label is hidden
        // so the number is not seen on the badge.
        Parts::Show(ncText->GetGameObject(), !done);
    }
    // Set both ways, since Narrow does not touch the tick and an earlier call may have left it on.
    Parts::Show(ncTick, done);
}
