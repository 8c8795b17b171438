/*
 * Starts a group with its colour and an empty cell list.
 */
#include "game/board/MatchGroup.h"

MatchGroup::MatchGroup(int colour) : id(colour) {}
