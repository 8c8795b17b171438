#pragma once
// ShopButton: the map's shop button. While a special offer is to be shown it wears the offer look
// (a gift with the discount and the countdown) and opens the offer window; otherwise the plain shop
// look (a stall) opens the shop. The look is chosen at the scene's start and at each later activation.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shop/OfferCountdown.h"

namespace engine {
class GameObject;
}

// Responsibility: the map's way into the shop or the current offer.
class ShopButton : public engine::Component {
public:
    // The button (active) under a UI parent, anchored at its lower-right corner.
    static ShopButton* Build(engine::GameObject* parent);
    // Makes an existing button (with its picture on a child "Icon", or on itself) the shop button:
    // adds the discount ribbon and the countdown.
    static ShopButton* Attach(engine::GameObject* button);

    void Prepare();
    void OnClick();
    void SetAsSpecialOffer();
    void SetAsShop();
    void UpdateTimer();

    engine::Ref<engine::GameObject> image, discount, timer;
    std::array<std::string, 2> sprites;
    engine::Ref<engine::GameObject> shopWindow, specialOfferWindow;

    bool AsSpecialOffer() const { return asSpecialOffer; }
    std::string TypeName() const override { return "ShopButton"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    OfferCountdown countdown;
    bool specialOfferBought = false;
    bool asSpecialOffer = false;
    bool firstEnable = true;
};
