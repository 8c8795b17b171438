#include "game/map/MapController.h"

MapController* MapController::instance = nullptr;

MapController::~MapController()
{
    if (instance == this) {
        instance = nullptr;
    }
}
