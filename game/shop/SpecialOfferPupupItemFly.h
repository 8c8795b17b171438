#pragma once
// SpecialOfferPupupItemFly: one bought item flying from the offer window to the map's coin counter:
// it waits its delay, then flies there in about 0.83 s along a dipping line, growing and shrinking,
// and ends in a gold burst with a sound. The target is asked anew each frame; once the map is gone
// (no target) the flight ends without its burst.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/foundation/Enumerations.h"

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
} // namespace engine

// Responsibility: one flying item's wait, flight and end.
class SpecialOfferPupupItemFly : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "SpecialOffer/ItemFly";
    static constexpr const char* BURST_TEMPLATE = "SpecialOffer/ItemFlyBurst";
    static constexpr float FLIGHT_STEP = 0.02f;
    static constexpr float DIP = 5.0f;
    static constexpr float BURST_Z = -92.0f;
    static constexpr float BURST_SECONDS = 1.0f;
    // The world size of the item picture at scale 1.
    static constexpr float PICTURE_SIZE = 1.24f;

    // Where the flight ends (world position), or nothing when the map is gone.
    using Target = std::function<std::optional<engine::Vec3>()>;
    // The layout mode of the map, for the burst's size.
    using Mode = std::function<GUI_MODE()>;

    // A target that follows a UI element (the map's coin icon) seen through a camera, at the
    // camera's depth plus 10; nothing once either is gone.
    static Target TowardsUi(engine::GameObject* icon, engine::Camera* camera);
    // Registers the item and burst templates (once).
    static void RegisterTemplates();

    Target target;
    Mode guiMode;
    int delay = 0;
    engine::SpriteRenderer* renderer = nullptr;
    engine::Vec3 startPosition;
    std::array<float, 2> per{};
    bool finish = false;

    void Set(const std::string& sprite, float localScale, int delayMilliseconds);

    // The position and scale of the flight at progress p from `start` to `end`.
    static engine::Vec3 PositionAt(engine::Vec3 start, engine::Vec3 end, float p);
    static float ScaleAt(float p);

    std::string TypeName() const override { return "SpecialOfferPupupItemFly"; }

protected:
    void Awake() override;
    void Update() override;
};
