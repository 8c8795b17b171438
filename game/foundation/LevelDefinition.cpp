/*
 * Shapes all the grids of a blank level from one dimension; members missing from the initialiser
 * list keep the defaults given at their declarations.
 */
#include "game/foundation/LevelDefinition.h"

LevelDefinition::LevelDefinition(int dim)
    : boardDim(dim), isTile(dim, dim, false), chipCreator(dim, dim, false), fruitsCatcher(dim, dim, false),
      grass(dim, dim, false), monsterTile(dim, dim, false), greenTile(dim, dim, false), chipId(dim, dim, 0),
      gooLevel(dim, dim, 0), boxLevel(dim, dim, 0), stoneLevel(dim, dim, 0), chainLevel(dim, dim, 0),
      jellyBlobLevel(dim, dim, 0), creatorQueue(dim, dim, std::nullopt)
{
}
