/*
 * Turns drops in the board's layer levels into short-lived effect records by comparing every cell
 * with a copy kept from the previous update. Bursts of destroyed pieces come in by a direct call
 * instead. Both paths append to one list with growing ids, and nothing is drawn here: a view reads
 * the list. An update compares first, then replaces the copy, then ages and drops records.
 */
#include "game/board/BoardEffects.h"

#include <algorithm>

#include "game/board/BoardController.h"
#include "game/foundation/ChipCodes.h"

BoardEffects::BoardEffects(BoardController& owner) : board(&owner)
{
    // The board gets the pointer, and the copy is filled at once, so the first Update compares
    // with the starting state and layers already in place make no effect.
    board->effects = this;
    int n = board->Dim();
    layers.resize(static_cast<size_t>(n * n));
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            layers[static_cast<size_t>(r * n + c)] = Snapshot(r, c);
        }
    }
}

BoardEffects::~BoardEffects()
{
    // Another BoardEffects may have attached to the same board before this one goes, and its
    // pointer must stay. The board is null after BoardGone.
    if (board != nullptr && board->effects == this) {
        board->effects = nullptr;
    }
}

std::vector<FragmentBody> BoardEffects::Fragments()
{
    return {{-0.3f, 0.1f}, {-0.1f, -0.2f}, {0.1f, 0.2f}, {0.3f, -0.1f}};
}

BoardEffects::Effect& BoardEffects::Add(Type type, const BoardVector& position, int level)
{
    // The reference holds only until the next Add, since a growing vector may move its elements.
    Effect& e = effects.emplace_back();
    e.id = ++lastId;
    e.type = type;
    e.position = position;
    e.level = level;
    return e;
}

void BoardEffects::PlayChipDestroyParticles(const BoardVector& position, int id)
{
    if (ChipCodes::IsCoin(id)) {
        return; // the coin flies to its counter instead
    }
    BoardVector at{position.x, position.y, position.z};
    if (ChipCodes::IsBush(id)) {
        // Bush levels count from 1: BUSH1 gives 1 and BUSH1 + 1 gives 2.
        Add(Type::BUSH_BURST, at, id - ChipCodes::BUSH1 + 1);
        return;
    }
    Effect& e = Add(Type::CHIP_BURST, at, 0);
    if (ChipCodes::IsColoured(id)) {
        e.burst.SetColor(id);
    }
}

BoardEffects::Layers BoardEffects::Snapshot(int r, int c) const
{
    Layers l;
    if (const Tile* t = board != nullptr ? board->GetTile(r, c) : nullptr) {
        l.exists = true;
        l.goo = t->gooLevel;
        l.box = t->boxLevel;
        l.chain = t->chainLevel;
        l.stone = t->stoneLevel;
        l.jelly = t->jellyBlobLevel;
        l.grass = t->grass;
    }
    return l;
}

void BoardEffects::Update(float frameTime)
{
    if (board == nullptr) {
        return;
    }
    const int n = board->Dim();
    // Blank entries have exists false, so after a change of size this pass makes no effects and
    // just records the new board.
    if (layers.size() != static_cast<size_t>(n * n)) {
        layers.assign(static_cast<size_t>(n * n), Layers{});
    }
    const float s = board->BoardScale();
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            Layers now = Snapshot(r, c);
            Layers& was = layers[static_cast<size_t>(r * n + c)];
            if (now.exists && was.exists) {
                BoardVector centre = BoardSpace::CellCenter(r, c, n, LAYER_EFFECT_DEPTH);
                if (now.goo < was.goo) {
                    Effect& e = Add(Type::GOLD, BoardSpace::CellCenter(r, c, n, BoardSpace::GOLD_DEPTH), was.goo);
                    e.gold.level = was.goo;
                    e.gold.bodies = Fragments();
                    e.gold.Start(s, random);
                }
                if (now.box < was.box) {
                    Effect& e = Add(Type::ICE, centre, was.box);
                    e.ice.bodies = Fragments();
                    e.ice.Start(s, random);
                }
                if (now.chain < was.chain) {
                    Add(Type::CAGE, centre, was.chain);
                }
                if (now.stone < was.stone) {
                    Add(Type::STONE, centre, was.stone);
                }
                // Jelly packs its colour into the hundreds and its level into the last two digits.
                // 203 to 202 is a break of colour 2 at level 3, and so is 203 to 0; 203 to 303
                // changes the colour alone and makes nothing.
                if (now.jelly != was.jelly && was.jelly > 0 && (now.jelly == 0 || now.jelly % 100 < was.jelly % 100)) {
                    Effect& e = Add(Type::JELLY, centre, was.jelly % 100);
                    e.jelly.firstLevel = was.jelly % 100 == 1;
                    e.jelly.SetColor(was.jelly / 100);
                }
                if (was.grass && !now.grass) {
                    Effect& e = Add(Type::GRASS, centre, 1);
                    e.grass.bodies = Fragments();
                    e.grass.Start(s, random);
                }
            }
            was = now;
        }
    }
    // Effects added above take this frame's time too, and a negative time counts as zero.
    for (Effect& e : effects) {
        e.age += std::max(frameTime, 0.0f);
    }
    std::erase_if(effects, [](const Effect& e) { return e.age >= LIFETIME; });
}
