#include "game/level/Objective.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "game/board/BoardArt.h"
#include "game/foundation/Enumerations.h"

std::string Objective::IconFor(int id, int /*monsterId*/)
{
    switch (static_cast<OBJECTIVE_ID>(id)) {
    case OBJECTIVE_ID::POINTS: return "star";
    case OBJECTIVE_ID::GOLD_TILES: return BoardArt::GoldSprite(1);
    case OBJECTIVE_ID::MUSHROOMS: return BoardArt::ChipSprite(1, true, false);
    case OBJECTIVE_ID::GRASS: return BoardArt::GrassSprite();
    case OBJECTIVE_ID::MONSTER: return BoardArt::MonsterTileSprite();
    case OBJECTIVE_ID::GREEN_TILES: return BoardArt::GreenTileSprite();
    case OBJECTIVE_ID::CHAIN: return BoardArt::CageSprite(1);
    case OBJECTIVE_ID::BOX: return BoardArt::IceSprite(1);
    case OBJECTIVE_ID::JELLY_BLOB: return BoardArt::JellySprite(301);
    default: return BoardArt::PieceSprite(id);
    }
}

void Objective::Prepare(int objectiveId, int objectiveCount, int monsterId)
{
    id = objectiveId;
    count = objectiveCount;
    if (icon != nullptr) {
        icon->sprite = id > 0 ? IconFor(id, monsterId) : "";
    }
    Set(objectiveCount);
}

void Objective::Set(int left)
{
    count = left;
    if (label == nullptr) {
        return;
    }
    if (id == 0) {
        label->text.clear();
    } else if (left <= 0) {
        label->text = "\u2714";
    } else {
        label->text = std::to_string(left);
    }
}

void Objective::Update()
{
    if (pop <= 0.0f) {
        return;
    }
    pop = std::max(0.0f, pop - engine::Time::DeltaTime() * 4.0f);
    float s = 1.0f + 0.3f * std::sin(std::numbers::pi_v<float> * (1.0f - pop));
    GetTransform().SetLocalScale({s, s, 1});
}
