#pragma once
// WindowCrossPromo: the banner of another game of the maker, with Play (its link; the window stays
// open) and close. Its buttons do nothing while it fades out.

#include "engine/core/Ref.h"
#include "game/services/PromoStruct.h"
#include "game/windows/WindowBase.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine

// Responsibility: shows one promotion and opens its link.
class WindowCrossPromo : public WindowBase {
public:
    static WindowCrossPromo* Build(engine::GameObject* canvas);

    engine::Ref<engine::Image> baner;
    PromoStruct promoStruct;

    void Prepare(const PromoStruct& promo) { promoStruct = promo; }
    void PlayClicked();
    void CloseClicked();

    std::string TypeName() const override { return "WindowCrossPromo"; }

protected:
    void OnOpening() override;
};
