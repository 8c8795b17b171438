#include "game/shop/WindowShop.h"

#include "engine/core/GameObject.h"
