/*
 * Moves the map to a numbered pin and taps it there with injected input, giving false if the map
 * or pin is absent.
 */
#include "game/support/MapDriver.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/map/MapController.h"
#include "game/map/MapLevel.h"

namespace gametest {

bool MapDriver::ShowLevel(engine::Engine& engine, int number)
{
    MapController* map = MapController::instance;
    if (map == nullptr || map->Level(number) == nullptr) {
        return false;
    }
    map->SetPositionOnLevel(number);
    engine.Step();
    // Sections are streamed after a step has run at the new position, and TapLevel reads the pin's
    // position only after that.
    map->StreamSectionsNow();
    return true;
}

bool MapDriver::TapLevel(engine::Engine& engine, int number)
{
    if (!ShowLevel(engine, number)) {
        return false;
    }
    MapLevel* level = MapController::instance->Level(number);
    engine::Vec3 at = level->GetPosition();
    engine::Input::InjectPressWorld({at.x, at.y});
    engine.Step();
    engine::Input::InjectReleaseWorld({at.x, at.y});
    engine.Step();
    return true;
}

} // namespace gametest
