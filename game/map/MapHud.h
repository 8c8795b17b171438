#pragma once
// MapHud: the map's head-up display, one set per orientation under the front safe-area container:
// the lives, tokens and coins counters along the top, and a buttons panel (a row along the bottom
// in portrait, a column down the right edge in landscape) where every map button stands.
//
// Adding a button to the map (shop, missions, settings, present, cross-promotion...): call
// `MapHud::AddButton(controller, name, icon, caption, onClick, order)` once the scene is built (in
// the scene builder, or from a component's Awake in the map scene). It makes the button in both
// orientations' panels, named "<name>Portrait" and "<name>Landscape", and returns both objects; the
// panel lays its active buttons out by `order` (lower first, ties in creation order) every frame,
// so hiding a button closes the gap. The map's own buttons use the orders listed below.

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

class MapController;

// Responsibility: lays the buttons of one panel out in a row or a column.
class MapButtonsPanel : public engine::Component {
public:
    bool vertical = false;
    float buttonSize = 92.0f;
    float spacing = 12.0f;
    float centerGap = 96.0f;

    std::string TypeName() const override { return "MapButtonsPanel"; }

protected:
    void LateUpdate() override;
};

// The order of a button in its panel.
class MapButtonOrder : public engine::Component {
public:
    int order = 0;
    std::string TypeName() const override { return "MapButtonOrder"; }
};

// Responsibility: builds the HUD and adds buttons to it.
class MapHud {
public:
    // Orders of the map's own buttons; others may take any value between.
    static constexpr int ORDER_GALLERY = 10;
    static constexpr int ORDER_MISSIONS = 20;
    static constexpr int ORDER_SHOP = 30;
    static constexpr int ORDER_INVITE = 40;
    static constexpr int ORDER_PRESENT = 50;
    static constexpr int ORDER_CROSS_PROMO = 60;
    static constexpr int ORDER_CREDITS = 70;
    static constexpr int ORDER_SETTINGS = 80;

    // Builds both orientations' HUD under the container and fills the controller's HUD fields.
    static void Build(engine::GameObject* front, MapController* controller);

    // A round button with an emoji icon and a caption in both panels: {portrait, landscape}.
    static std::pair<engine::GameObject*, engine::GameObject*> AddButton(MapController* controller, const std::string& name,
                                                                         const std::string& iconEmoji,
                                                                         const std::string& caption,
                                                                         std::function<void()> onClick, int order,
                                                                         bool grey = false);
    // One button under a panel.
    static engine::GameObject* MakeButton(engine::GameObject* panel, const std::string& name, const std::string& iconEmoji,
                                          const std::string& caption, std::function<void()> onClick, int order,
                                          bool grey);
};
