/*
 * Chooses trail colours for a flight to an objective slot and can launch such a flight itself. The
 * objective kind goes through ColorFor to a colour name and through TrailColors to a gradient,
 * which SetTrailColor puts on the trail. Initialize does this first, then hands a filled-in
 * ChargerFlight to Fly.
 */
#include "game/level/ObjectiveCharger.h"

#include "engine/render/Trail.h"

OBCECTIVE_CHARGER_COLOR ObjectiveCharger::ColorFor(int colourKind)
{
    switch (colourKind) {
    case 2: return OBCECTIVE_CHARGER_COLOR::ORANGE;
    case 3: return OBCECTIVE_CHARGER_COLOR::RED;
    case 4: return OBCECTIVE_CHARGER_COLOR::PURPLE;
    case 5:
    case ToInt(OBJECTIVE_ID::BOX): return OBCECTIVE_CHARGER_COLOR::BLUE;
    case 6:
    case ToInt(OBJECTIVE_ID::GRASS):
    case ToInt(OBJECTIVE_ID::GREEN_TILES): return OBCECTIVE_CHARGER_COLOR::GREEN;
    case 7:
    case ToInt(OBJECTIVE_ID::CHAIN): return OBCECTIVE_CHARGER_COLOR::WHITE;
    // Kind 1 has no case of its own and gets its yellow here, as does every kind not listed above.
    default: return OBCECTIVE_CHARGER_COLOR::YELLOW;
    }
}

std::array<engine::Color, 2> ObjectiveCharger::TrailColors(OBCECTIVE_CHARGER_COLOR color)
{
    using engine::Color;
    switch (color) {
    case OBCECTIVE_CHARGER_COLOR::YELLOW: return {Color::FromBytes(246, 240, 40), Color::FromBytes(244, 139, 5)};
    case OBCECTIVE_CHARGER_COLOR::ORANGE: return {Color::FromBytes(255, 174, 58), Color::FromBytes(244, 5, 5)};
    case OBCECTIVE_CHARGER_COLOR::RED: return {Color::FromBytes(255, 198, 198), Color::FromBytes(244, 5, 5)};
    case OBCECTIVE_CHARGER_COLOR::PURPLE: return {Color::FromBytes(255, 198, 198), Color::FromBytes(244, 5, 255)};
    case OBCECTIVE_CHARGER_COLOR::BLUE: return {Color::FromBytes(176, 219, 237), Color::FromBytes(0, 98, 198)};
    case OBCECTIVE_CHARGER_COLOR::GREEN: return {Color::FromBytes(190, 253, 193), Color::FromBytes(0, 219, 38)};
    case OBCECTIVE_CHARGER_COLOR::WHITE: return {Color::FromBytes(255, 255, 255), Color::FromBytes(57, 135, 129)};
    }
    // Reached only by a value that matches none of the cases.
    return {Color(0, 0, 0, 0), Color(0, 0, 0, 0)};
}

void ObjectiveCharger::SetTrailColor(OBCECTIVE_CHARGER_COLOR color)
{
    // Without a trail the colour is dropped, and the flight can still be started.
    if (trail != nullptr) {
        std::array<engine::Color, 2> c = TrailColors(color);
        trail->SetColors(c[0], c[1]);
    }
}

void ObjectiveCharger::SetColorFor(int objectiveId, int param)
{
    id = objectiveId;
    // A jelly blob's kind says nothing about its colour, so param supplies it: param 3 gives RED.
    // For other kinds param has no effect on the colour.
    SetTrailColor(ColorFor(objectiveId == ToInt(OBJECTIVE_ID::JELLY_BLOB) ? param : objectiveId));
}

void ObjectiveCharger::Initialize(int objectiveId, engine::Vec3 endPosition, OnEnd onEnd, int param)
{
    SetColorFor(objectiveId, param);
    ChargerFlight own(ChargerFlight::Kind::OBJECTIVE, {}, endPosition, 1.0f);
    own.id = objectiveId;
    own.param = param;
    // The flight's callback takes no argument, so the wrapper keeps the objective's id and passes
    // it on. An empty onEnd is allowed and does nothing.
    own.onEnd = [onEnd = std::move(onEnd), objectiveId] {
        if (onEnd) {
            onEnd(objectiveId);
        }
    };
    Fly(std::move(own));
}
