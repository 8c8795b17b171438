#pragma once
// Chest: a treasure chest on the map path in front of a level. Once the level before it is passed it
// can be opened (a hint says so): its rewards are granted at once and the big chest pop-up shows
// them. Playing its level before opening it forfeits the chest.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandler.h"
#include "game/map/ChestRewardItem.h"
#include "game/map/MapPiece.h"
#include "game/map/MapTap.h"

namespace engine {
class AnimationPlayer;
class CircleCollider2D;
class GameObject;
} // namespace engine

class ChestPopup;
class WindowUnavailableChestInfo;

// Responsibility: one chest's state, look, tap and rewards.
class Chest : public engine::Component, public engine::PointerHandler, public MapPiece {
public:
    static constexpr const char* OPEN_CLIP = "mapChestOpen";
    static constexpr float OPEN_SECONDS = 0.5f;

    ChestPopup* chestPopup = nullptr;
    WindowUnavailableChestInfo* unavailableChestInfoWindow = nullptr;
    int id = 0;
    int levelNumber = 0;
    std::vector<ChestRewardItem> rewards;
    bool enabled = true;
    float per = 0;
    MapTap tap;

    // Shows the tap-to-open hint exactly when enabled.
    void Prepare();
    bool Hidden() const { return hidden; }
    void SetHidden(bool value);
    bool Closing() const { return closeing; }
    bool TapHintShown() const { return tapHint; }
    // Grants the rewards (coins by their count, any other item one) and queues each change.
    static void GrantRewards(const std::vector<ChestRewardItem>& rewards);

    void BuildView() override;
    void ReleaseView() override;
    bool Busy() const override { return closeing; }
    bool HasView() const { return view.Get() != nullptr; }

    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;

    std::string TypeName() const override { return "Chest"; }

protected:
    void Update() override;

private:
    void Open();

    bool hidden = false;
    bool closeing = false;
    bool tapHint = false;
    float closeElapsed = 0;
    engine::Ref<engine::GameObject> view;
    engine::Ref<engine::GameObject> body;
    engine::Ref<engine::CircleCollider2D> collider;
};
