/*
 * Composes the objective pictures from board sprites and maps objective kinds to places in two
 * sprite tables. Register fills the art catalogue; HudSprites calls it while building its table,
 * and WindowSprites extends a copy of that table. Callers turn a kind into an index with HudIndex
 * or WindowIndex, then pass it to Pick with the matching table. The order of the tables and the
 * numbers in the index methods form one contract and must be changed together.
 */
#include "game/level/ObjectiveIcons.h"

#include <set>
#include <utility>

#include "engine/art/ArtCatalogue.h"
#include "engine/art/Palette.h"
#include "engine/art/SpriteRecipe.h"
#include "engine/core/Log.h"
#include "game/board/BoardArt.h"
#include "game/foundation/Enumerations.h"

using engine::art::ArtCatalogue;
using engine::art::Fill;
using engine::art::LayerKind;
using engine::art::Palette;
using engine::art::Rgba;
using engine::art::SpriteLayer;
using engine::art::SpriteRecipe;

namespace {

// A layer icon: a board cell with the layer over it (and, for a cage, the animal it holds).
SpriteRecipe Cell(std::initializer_list<std::string> sprites)
{
    SpriteRecipe r;
    r.width = r.height = BoardArt::CELL_PIXELS;
    // Parts are stacked in the order given, so the base has to come first or it would cover the
    // rest. A name the catalogue does not hold is passed over, and the icon then lacks that part.
    for (const std::string& name : sprites) {
        if (const SpriteRecipe* part = ArtCatalogue::Find(name)) {
            for (const SpriteLayer& layer : part->layers) {
                r.Add(layer);
            }
        }
    }
    return r;
}

std::string Composite(const std::string& name, std::initializer_list<std::string> sprites)
{
    ArtCatalogue::Add(name, Cell(sprites));
    return name;
}

} // namespace

void ObjectiveIcons::Register()
{
    static bool done = false;
    if (done) {
        return;
    }
    // Later calls return at once, so both Objective::Build and HudSprites can call this without
    // adding the art again.
    done = true;
    // The board's art has to be registered before the first Composite, because Cell copies layers
    // from sprites it finds in the catalogue.
    BoardArt::Register();
    const std::string base = BoardArt::BaseSprite(0, 0);
    Composite("objective/gold", {base, BoardArt::GoldSprite(2)});
    Composite("objective/grass", {base, BoardArt::GrassSprite()});
    Composite("objective/green_tiles", {base, BoardArt::GreenTileSprite()});
    Composite("objective/cage", {base, BoardArt::PieceSprite(1), BoardArt::CageSprite(2)});
    Composite("objective/ice", {base, BoardArt::IceSprite(3)});
    Composite("objective/jelly", {base, BoardArt::JellySprite(302)});
    ArtCatalogue::Add("objective/blank", SpriteRecipe::Circle(16, Fill(Palette::CLEAR)));
    {
        // The green tick on a white disc, so it reads over any icon.
        SpriteRecipe tick = SpriteRecipe::Circle(96, Fill(Palette::WHITE), Palette::GREEN_DARK, 4);
        SpriteLayer mark;
        mark.kind = LayerKind::EMOJI;
        // Centres the mark on the 96 pixel disc: 16 + 64 leaves 16 on the far side too.
        mark.rect = {16, 16, 64, 64};
        mark.emoji = "✅";
        tick.Add(mark);
        ArtCatalogue::Add(TickSprite(), tick);
    }
    ArtCatalogue::Add(BadgeSprite(), SpriteRecipe::Bar(72, 44, Fill(Palette::WHITE, Palette::PANEL_SHADE), Palette::FRAME, 3));
    ArtCatalogue::Add(WideBadgeSprite(), SpriteRecipe::Bar(120, 44, Fill(Palette::WHITE, Palette::PANEL_SHADE), Palette::FRAME, 3));
    ArtCatalogue::Add(PointsSprite(), SpriteRecipe::Star(96, Fill(Palette::YELLOW, Palette::GOLD), Palette::GOLD_DARK, 4));
}

std::string ObjectiveIcons::TickSprite() { return "objective/tick"; }
std::string ObjectiveIcons::BadgeSprite() { return "objective/badge"; }
std::string ObjectiveIcons::WideBadgeSprite() { return "objective/badge_wide"; }
std::string ObjectiveIcons::PointsSprite() { return "objective/points"; }

const std::vector<std::string>& ObjectiveIcons::HudSprites()
{
    static const std::vector<std::string> table = [] {
        // The table holds names only; registering here makes sure the composed icons behind them
        // exist before a caller uses one.
        Register();
        std::vector<std::string> t = {"objective/blank"};
        for (int colour = 1; colour <= 7; ++colour) {
            t.push_back(BoardArt::PieceSprite(colour));
        }
        // These take indices 8 to 15, after the blank at 0 and the pieces at 1 to 7, which makes
        // 16 entries. HudIndex repeats the positions as numbers, so an entry inserted here would
        // shift the later ones away from their kinds.
        t.insert(t.end(), {"objective/gold", BoardArt::PieceSprite(501), BoardArt::PieceSprite(451),
                           BoardArt::PieceSprite(801), "objective/grass", "objective/cage", "objective/ice",
                           "objective/jelly"});
        return t;
    }();
    return table;
}

const std::vector<std::string>& ObjectiveIcons::WindowSprites()
{
    static const std::vector<std::string> table = [] {
        std::vector<std::string> t = HudSprites();
        // Works on a copy, so the HUD's table stays as it is. Cage, ice and jelly move from 13, 14
        // and 15 to 14, 15 and 16.
        t.insert(t.begin() + 13, "objective/green_tiles");
        return t;
    }();
    return table;
}

const std::vector<std::string>& ObjectiveIcons::MonsterSprites()
{
    static const std::vector<std::string> table = [] {
        std::vector<std::string> t;
        for (int kind = 1; kind <= MONSTERS; ++kind) {
            // Kind 1 lands at index 0, which is why Monster subtracts 1.
            t.push_back(BoardArt::MonsterSprite(kind));
        }
        return t;
    }();
    return table;
}

int ObjectiveIcons::HudIndex(int id)
{
    // Kinds 0 to 7 are their own index: the blank picture, then the seven pieces.
    if (id >= 0 && id <= 7) {
        return id;
    }
    switch (static_cast<OBJECTIVE_ID>(id)) {
    case OBJECTIVE_ID::GOLD_TILES: return 8;
    case OBJECTIVE_ID::FRUITS: return 9;
    case OBJECTIVE_ID::BUSH: return 10;
    case OBJECTIVE_ID::MUSHROOMS: return 11;
    case OBJECTIVE_ID::GRASS: return 12;
    case OBJECTIVE_ID::CHAIN: return 13;
    case OBJECTIVE_ID::BOX: return 14;
    case OBJECTIVE_ID::JELLY_BLOB: return 15;
    default: return -1;
    }
}

int ObjectiveIcons::WindowIndex(int id)
{
    // HudIndex would answer 0 here, the blank picture; the windows report no entry instead.
    if (id == 0) {
        return -1;
    }
    if (id == static_cast<int>(OBJECTIVE_ID::GREEN_TILES)) {
        return 13;
    }
    int hud = HudIndex(id);
    // Skips the green-tile entry at 13: BOX is 14 in the HUD and 15 here, while FRUITS stays at 9.
    // A -1 is below 13 and passes through unchanged.
    return hud >= 13 ? hud + 1 : hud;
}

namespace {

void WarnOnce(const char* what, int value)
{
    static std::set<std::pair<std::string, int>> warned;
    // insert reports true only for a pair not seen before, so repeated lookups log once. The text
    // is part of the key, so the same number can be reported once as an objective and once as a
    // monster.
    if (warned.insert({what, value}).second) {
        engine::log::Warning("Objective views: no picture for {} {}", what, value);
    }
}

} // namespace

std::string ObjectiveIcons::Pick(const std::vector<std::string>& table, int index, int id)
{
    // Catches the -1 of the index methods as well as an index past the end of a shorter table. id
    // is used only for the log line.
    if (index < 0 || index >= static_cast<int>(table.size())) {
        WarnOnce("objective kind", id);
        return {};
    }
    return table[static_cast<size_t>(index)];
}

std::string ObjectiveIcons::Monster(const std::vector<std::string>& monsters, int monsterId)
{
    // Kinds count from 1, so 0 is refused here; without the test it would become index -1 below.
    if (monsterId < 1 || monsterId > static_cast<int>(monsters.size())) {
        WarnOnce("monster kind", monsterId);
        return {};
    }
    return monsters[static_cast<size_t>(monsterId - 1)];
}
