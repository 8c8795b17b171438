/*
 * Builds the map's counters and button panels once per orientation, and keeps each panel's buttons
 * laid out while the map runs. Build makes the portrait set, then the landscape set, and stores
 * their objects on the controller; AddButton reads the two panels back from those fields, so a
 * button appears only in panels that are already stored there. Each button is a pair of separate
 * objects, one per panel, sharing an order and a copy of the click handler. Placement is left to
 * the panel: LateUpdate sorts its active children and works out positions and scale afresh, so
 * adding, hiding or showing a button needs no further call.
 */
#include "game/map/MapHud.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/CoinsPanel.h"
#include "game/foundation/LivesPanel.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/TokensPanel.h"
#include "game/map/MapArt.h"
#include "game/map/MapController.h"
#include "game/windows/level/WindowOutOfLives.h"

namespace {

// Returns the text unchanged when there is no LocalizationManager, so the HUD can be built without
// one. MakeButton calls it once, so a label holds the translation as it was when the button was
// made.
std::string Localized(const std::string& english)
{
    LocalizationManager* localization = LocalizationManager::instance;
    return localization != nullptr ? localization->LocalizeString(english) : english;
}

// Makes an empty panel with its layout component; the buttons come later through MakeButton. The
// vertical flag has to agree with the rect chosen here, because LateUpdate measures the panel's
// height when it is set and its width otherwise.
engine::GameObject* BuildPanel(engine::GameObject* parent, bool landscape)
{
    engine::GameObject* panel = engine::GameObject::Create("ButtonsPanel", parent);
    auto* rect = panel->AddComponent<engine::RectTransform>();
    if (landscape) {
        // Anchored along the full height of the right edge: 116 wide and 180 shorter than the
        // parent. The shift of 40 down turns an even margin of 90 into 130 at the top and 50 at
        // the bottom.
        rect->SetAnchors({1, 0}, {1, 1});
        rect->pivot = {1, 0.5f};
        rect->anchoredPosition = {-8, -40};
        rect->sizeDelta = {116, -180};
    } else {
        // Anchored along the full width of the bottom edge and 10 above it; the -20 leaves 10 free
        // on either side.
        rect->SetAnchors({0, 0}, {1, 0});
        rect->pivot = {0.5f, 0};
        rect->anchoredPosition = {0, 10};
        rect->sizeDelta = {-20, 130};
    }
    auto* layout = panel->AddComponent<MapButtonsPanel>();
    layout->vertical = landscape;
    return panel;
}

} // namespace

// Recomputes the layout from the current children and keeps no state between frames. Positions are
// offsets of button centres from the panel's middle. Example for a row of four with the default
// sizes: the natural length is 4 * 104 - 12 + 96 = 500, and the centres fall at -204, -100, 100
// and 204.
void MapButtonsPanel::LateUpdate()
{
    engine::GameObject* self = GetGameObject();
    std::vector<std::pair<int, engine::RectTransform*>> buttons;
    for (size_t i = 0; i < self->ChildCount(); ++i) {
        engine::GameObject* child = self->Child(i);
        if (!child->ActiveSelf()) {
            continue;
        }
        auto* rect = child->GetComponent<engine::RectTransform>();
        auto* order = child->GetComponent<MapButtonOrder>();
        if (rect != nullptr) {
            // A child without a MapButtonOrder still gets a slot, sorted as order 0 and so ahead
            // of the map's own buttons, which start at 10.
            buttons.emplace_back(order != nullptr ? order->order : 0, rect);
        }
    }
    // The sort has to be stable: buttons with equal orders keep their child order, which a plain
    // sort would not promise.
    std::stable_sort(buttons.begin(), buttons.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const size_t n = buttons.size();
    // A row keeps its middle free for the map's lower arrow.
    const float gap = vertical || n < 2 ? 0.0f : centerGap;
    // The last button has no spacing after it, hence the subtraction. With no buttons this comes
    // to -spacing, which the natural > 0 test below turns away.
    const float natural = static_cast<float>(n) * (buttonSize + spacing) - spacing + gap;
    // A row or column longer than its panel (a narrow or short screen) shrinks its buttons to fit.
    float fit = 1.0f;
    if (auto* own = self->GetComponent<engine::RectTransform>(); own != nullptr && natural > 0.0f) {
        const float available = vertical ? own->Size().y : own->Size().x;
        if (available > 0.0f && natural > available) {
            // Example: 500 of buttons in a panel 400 long gives 0.8, so buttons, spacing and gap
            // shrink together and the total becomes 400.
            fit = available / natural;
        }
    }
    const float size = buttonSize * fit;
    const float step = (buttonSize + spacing) * fit;
    const float total = natural * fit;
    for (size_t i = 0; i < n; ++i) {
        engine::RectTransform* rect = buttons[i].second;
        // The centre of button i is its slot's start plus half a button, less half the total. From
        // index (n + 1) / 2 on, the centre gap is added as well, so with an odd count the extra
        // button stands before the gap.
        float along = static_cast<float>(i) * step + size * 0.5f - total * 0.5f + (i >= (n + 1) / 2 ? gap * fit : 0.0f);
        // y grows upward, so the negated offset puts the lowest order at the top of a column.
        engine::Vec2 at = vertical ? engine::Vec2{0, -along} : engine::Vec2{along, 0};
        // Written only on a change, so a settled panel is left alone. The rect keeps its full
        // buttonSize; the scale below does the shrinking and takes the icon and caption along. A
        // lone button belongs at {0, 0}, where MakeButton has already put it.
        if (rect->anchoredPosition.x != at.x || rect->anchoredPosition.y != at.y) {
            rect->Place({0.5f, 0.5f}, at, {buttonSize, buttonSize});
        }
        const engine::Vec3 scale{fit, fit, 1.0f};
        if (rect->GetTransform().LocalScale().x != fit) {
            rect->GetTransform().SetLocalScale(scale);
        }
    }
}

// The grey flag changes only the art. A button ignores taps because its onClick is empty, not
// because it is grey. The centre position set here is provisional, since the panel's LateUpdate
// gives the button its real place.
engine::GameObject* MapHud::MakeButton(engine::GameObject* panel, const std::string& name, const std::string& iconEmoji,
                                       const std::string& caption, std::function<void()> onClick, int order, bool grey)
{
    // Comes before the MapArt sprites are used. It runs for every button made, so it has to bear
    // being repeated.
    MapArt::Register();
    engine::GameObject* button = engine::GameObject::Create(name, panel);
    button->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {92, 92});
    button->AddComponent<engine::Image>(grey ? MapArt::HUD_BUTTON_GREY : MapArt::HUD_BUTTON);
    button->AddComponent<MapButtonOrder>()->order = order;
    auto* b = button->AddComponent<engine::Button>();
    if (onClick) {
        b->AddListener(std::move(onClick));
    }
    engine::GameObject* icon = engine::GameObject::Create("Icon", button);
    icon->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 6}, {56, 56});
    auto* image = icon->AddComponent<engine::Image>(MapArt::EmojiSprite(iconEmoji));
    // The icon lies over the button and must not take the pointer hits meant for it.
    image->raycastTarget = false;
    image->preserveAspect = true;
    if (grey) {
        image->color = engine::Color(0.55f, 0.55f, 0.58f, 1.0f);
    }
    if (!caption.empty()) {
        engine::GameObject* text = engine::GameObject::Create("Text", button);
        text->AddComponent<engine::RectTransform>()->Place({0.5f, 0}, {0, 8}, {110, 30});
        auto* label = text->AddComponent<engine::TextLabel>(Localized(caption));
        label->fontSize = 20;
        label->bold = true;
        label->shrinkToFit = true;
        label->outlineWidth = 0.14f;
    }
    return button;
}

// Works with whichever panels exist: a null controller or an unset panel gives null in that half
// of the pair. onClick is copied into each MakeButton call and must not be moved into the first,
// or the landscape button would lose its handler.
std::pair<engine::GameObject*, engine::GameObject*> MapHud::AddButton(MapController* controller, const std::string& name,
                                                                      const std::string& iconEmoji,
                                                                      const std::string& caption,
                                                                      std::function<void()> onClick, int order, bool grey)
{
    engine::GameObject* portraitPanel = controller != nullptr ? controller->buttonsPanelPortrait.Get() : nullptr;
    engine::GameObject* landscapePanel = controller != nullptr ? controller->buttonsPanelLandscape.Get() : nullptr;
    engine::GameObject* portrait =
        portraitPanel != nullptr ? MakeButton(portraitPanel, name + "Portrait", iconEmoji, caption, onClick, order, grey) : nullptr;
    engine::GameObject* landscape = landscapePanel != nullptr
                                        ? MakeButton(landscapePanel, name + "Landscape", iconEmoji, caption, onClick, order, grey)
                                        : nullptr;
    return {portrait, landscape};
}

// Needs a controller, unlike AddButton, which accepts null. The loop has to finish first, because
// the AddButton calls after it find their panels in the fields it fills.
void MapHud::Build(engine::GameObject* front, MapController* controller)
{
    for (bool landscape : {false, true}) {
        engine::GameObject* set = engine::GameObject::Create(landscape ? "Landscape" : "Portrait", front);
        set->AddComponent<engine::RectTransform>()->Stretch();
        LivesPanel* lives = LivesPanel::Build(set);
        TokensPanel* tokens = TokensPanel::Build(set);
        CoinsPanel* coins = CoinsPanel::Build(set);
        // The window must be on the controller by now; the link is made only here, and is skipped
        // when there is none.
        if (controller->outOfLivesWindow != nullptr) {
            lives->outOflivesWindow = controller->outOfLivesWindow->GetGameObject();
        }
        engine::GameObject* panel = BuildPanel(set, landscape);
        engine::GameObject* tokensImage = tokens->GetGameObject()->FindChild("Token");
        // The icon is taken by position, as the first child, so the child order inside CoinsPanel
        // matters here. Without children the field becomes null.
        engine::GameObject* coinIcon = coins->GetGameObject()->ChildCount() > 0 ? coins->GetGameObject()->Child(0) : nullptr;
        if (landscape) {
            controller->livesPanelLandscape = lives->GetGameObject();
            controller->tokensPanelLandscape = tokens->GetGameObject();
            controller->tokensImageLandscape = tokensImage;
            controller->coinsPanelLandscape = coins->GetGameObject();
            controller->coinIconLandscape = coinIcon;
            controller->buttonsPanelLandscape = panel;
        } else {
            controller->livesPanelPortrait = lives->GetGameObject();
            controller->tokensPanelPortrait = tokens->GetGameObject();
            controller->tokensImagePortrait = tokensImage;
            controller->coinsPanelPortrait = coins->GetGameObject();
            controller->coinIconPortrait = coinIcon;
            controller->buttonsPanelPortrait = panel;
        }
    }
    engine::Ref<MapController> c(controller);
    // Turns a controller method into a click handler. The Ref is resolved at each click, and a
    // null result makes the click do nothing.
    auto call = [c](void (MapController::*handler)()) {
        return [c, handler] {
            if (MapController* m = c.Get()) {
                (m->*handler)();
            }
        };
    };
    // The gallery: coloured once a photograph exists, grey before (tapping the grey one does nothing).
    auto gallery = AddButton(controller, "GalleryButton", "\xF0\x9F\x93\x8C", "Gallery", call(&MapController::PinBoardClicked),
                             ORDER_GALLERY);
    // Shares its order with the coloured button, so whichever of the two is shown takes the same
    // place in the panel.
    auto galleryGrey = AddButton(controller, "GalleryButtonGrey", "\xF0\x9F\x93\x8C", "Gallery", {}, ORDER_GALLERY, true);
    controller->galleryButtonPortrait = gallery.first;
    controller->galleryButtonLandscape = gallery.second;
    controller->galleryButtonGreyPortrait = galleryGrey.first;
    controller->galleryButtonGreyLandscape = galleryGrey.second;
    AddButton(controller, "InviteButton", "\xF0\x9F\x92\x8C", "Invite", call(&MapController::InviteClicked), ORDER_INVITE);
    auto present = AddButton(controller, "PresentButton", "\xF0\x9F\x8E\x81", "Gift",
                             call(&MapController::FecebookPresentButtonClicked), ORDER_PRESENT);
    controller->facebookPresentButtonPortrait = present.first;
    controller->facebookPresentButtonLandscape = present.second;
    // Starts hidden and takes no slot; the fields set above let it be shown later.
    present.first->SetActive(false);
    present.second->SetActive(false);
    AddButton(controller, "CreditsButton", "\xF0\x9F\x8F\x86", "Credits", call(&MapController::AchievementsClicked),
              ORDER_CREDITS);
    auto settings = AddButton(controller, "SettingsButton", "\xE2\x9A\x99\xEF\xB8\x8F", "Settings",
                              call(&MapController::SettingsClicked), ORDER_SETTINGS);
    controller->settingsButtonPortrait = settings.first;
    controller->settingsButtonLandscape = settings.second;
    // No settings window yet: the button waits hidden for it.
    settings.first->SetActive(false);
    settings.second->SetActive(false);
}
