/*
 * Draws one candidate level from a plan and a seed, and reads back which kinds a level shows. Draw
 * cuts the board, sets spawners, picks colours and kinds, then lays pieces and layers and fills up
 * to three objective slots. Objectives that count layers on the board go in as zero, and
 * DeriveCounts fills them from the grids, so it has to run after the last layer is laid. Two
 * random streams are in play, one per level and candidate and one per section. Adding, dropping or
 * moving a draw changes what is drawn after it from the same stream.
 */
#include "tools/levelgen/LevelRecipe.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "game/foundation/Enumerations.h"

namespace {

// Objective kinds, stored as the first number of an objective. From BUSH down the values are chip
// ids as well: Draw writes 501 and 7 straight into chipId, and bushes go in as 451 to 453 while
// the objective keeps 451.
constexpr int POINTS = 1001;
constexpr int GOLD = 1002;
constexpr int MUSHROOMS = 1003;
constexpr int GRASS = 1004;
constexpr int MONSTER = 1005;
constexpr int GREEN = 1006;
constexpr int CHAIN = 1007;
constexpr int BOX = 1008;
constexpr int JELLY = 1009;
constexpr int BUSH = 451;
constexpr int FRUITS = 501;
constexpr int HEDGEHOG = 7;

// Wraps one generator, so results depend on the seed and on the order of the calls. The engine is
// open to callers because std::shuffle needs it.
class Draws {
public:
    explicit Draws(uint64_t seed) : engine(seed) {}
    int Range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine); }
    double Unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine); }
    bool Chance(double p) { return Unit() < p; }
    // The list must not be empty: the upper index would be -1, below the lower one.
    template <typename T> T Pick(const std::vector<T>& v) { return v[static_cast<size_t>(Range(0, static_cast<int>(v.size()) - 1))]; }
    std::mt19937_64 engine;
};

// Rounds after scaling, halves away from zero, and then applies the floor: Scaled(22.4, 1.0, 6)
// gives 22, Scaled(2.4, 1.0, 3) gives 3.
int Scaled(double count, double scale, int least) { return std::max(least, static_cast<int>(std::lround(count * scale))); }

// The left-right mirror-symmetric shape of a section's family.
void Shape(LevelDefinition& level, int family, Draws& d)
{
    const int n = level.boardDim;
    // The board is set to all tiles first, so a second call wipes the shape of the first; Draw
    // relies on this for early levels.
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            level.isTile(r, c) = true;
        }
    }
    // Cuts a cell and its mirror. On an odd board the middle column is its own mirror.
    auto cut = [&](int r, int c) {
        if (r >= 0 && r < n && c >= 0 && c < n) {
            level.isTile(r, c) = false;
            level.isTile(r, n - 1 - c) = false;
        }
    };
    const int depth = n >= 9 ? 2 : 1;
    switch (family % 6) {
    case 0: break;
    case 1: // corners cut
        for (int k = 0; k < depth; ++k) {
            cut(0, k);
            cut(n - 1, k);
        }
        cut(0, 0);
        break;
    case 2: // a notch in the middle of the top
        for (int r = 0; r < depth; ++r) {
            // On 8 columns this takes 3 and 4; on 9 it takes 3 and 5 and leaves column 4 standing.
            cut(r, n / 2 - 1);
        }
        break;
    case 3: // a hole in the middle
        if (n >= 8) {
            cut(n / 2 - 1, n / 2 - 1);
            cut(n / 2, n / 2 - 1);
        }
        break;
    case 4: // bites from both sides
        for (int r = n / 2 - 1; r <= n / 2; ++r) {
            cut(r, 0);
        }
        break;
    case 5: // a stepped bottom
        cut(n - 1, 0);
        if (d.Chance(0.5)) {
            cut(n - 1, 1);
        }
        break;
    }
}

std::vector<std::pair<int, int>> Cells(const LevelDefinition& level)
{
    std::vector<std::pair<int, int>> out;
    for (int r = 0; r < level.boardDim; ++r) {
        for (int c = 0; c < level.boardDim; ++c) {
            if (level.isTile(r, c)) {
                out.emplace_back(r, c);
            }
        }
    }
    return out;
}

// A mirror-symmetric patch of cells: a band of rows, a block in the middle, or the corners.
std::vector<std::pair<int, int>> Patch(const LevelDefinition& level, Draws& d, int want)
{
    // `want` sets the size roughly and is not an exact count. With n = 8 and want = 22 on a full
    // board, style 0 takes rows 5 to 7 (24 cells), style 1 takes rows 2 to 5 in columns 1 to 6 (24
    // cells), and style 2 takes the three outer columns on both sides of rows 0 to 2 and 5 to 7
    // (36 cells).
    const int n = level.boardDim;
    std::vector<std::pair<int, int>> out;
    const int style = d.Range(0, 2);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (!level.isTile(r, c)) {
                continue;
            }
            const int dc = std::min(c, n - 1 - c);
            bool in = false;
            if (style == 0) {
                in = r >= n - 1 - want / n;
            } else if (style == 1) {
                in = std::abs(2 * r - (n - 1)) <= want / n + 1 && dc >= n / 2 - 1 - want / (2 * n) - 1;
            } else {
                in = (r < (want / 8) + 1 || r >= n - (want / 8) - 1) && dc < 2 + want / 16;
            }
            if (in) {
                out.emplace_back(r, c);
            }
        }
    }
    return out;
}

bool Has(const std::vector<ContentKind>& kinds, ContentKind k) { return std::find(kinds.begin(), kinds.end(), k) != kinds.end(); }

void SetObjective(LevelDefinition& level, int slot, int kind, int count)
{
    std::vector<int>* slots[3] = {&level.objective1, &level.objective2, &level.objective3};
    *slots[slot] = {kind, count};
}

int Sum(const Array2D<int>& grid, int dim)
{
    int s = 0;
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            // Jelly cells hold colour * 100 + layers, so the remainder leaves the layers: 302 adds
            // 2. The other grids get 1 or 2 from Draw and pass through unchanged.
            s += grid(r, c) % 100;
        }
    }
    return s;
}

} // namespace

void LevelRecipe::PlaceSpawners(LevelDefinition& level)
{
    for (int r = 0; r < level.boardDim; ++r) {
        for (int c = 0; c < level.boardDim; ++c) {
            // Writes false as well as true, so a repeated call also removes spawners that no
            // longer fit. A tile right under a hole counts as a top cell too.
            level.chipCreator(r, c) = level.isTile(r, c) && (r == 0 || !level.isTile(r - 1, c));
        }
    }
}

void LevelRecipe::DeriveCounts(LevelDefinition& level)
{
    const int n = level.boardDim;
    for (std::vector<int>* o : {&level.objective1, &level.objective2, &level.objective3}) {
        if (o->size() < 2 || (*o)[0] == 0) {
            continue;
        }
        switch ((*o)[0]) {
        case GOLD: (*o)[1] = Sum(level.gooLevel, n); break;
        case BOX: (*o)[1] = Sum(level.boxLevel, n); break;
        case CHAIN: (*o)[1] = Sum(level.chainLevel, n); break;
        case JELLY: (*o)[1] = Sum(level.jellyBlobLevel, n); break;
        // Index 3 is the health Draw stores there, so a monster objective needs monsterParams
        // filled first.
        case MONSTER: (*o)[1] = level.monsterParams[3]; break;
        case GRASS: {
            int g = 0;
            for (int r = 0; r < n; ++r) {
                for (int c = 0; c < n; ++c) {
                    g += level.grass(r, c) ? 1 : 0;
                }
            }
            (*o)[1] = g;
            break;
        }
        default: break;
        }
    }
}

LevelDefinition LevelRecipe::Draw(const LevelPlan& plan, uint64_t seed, int candidate, double scale, Lean lean)
{
    // scale and lean stay out of the hash, so another try with a different scale or lean starts
    // from the same stream and keeps the board size and shape.
    Draws d(DrawHash(seed, static_cast<uint64_t>(plan.number), static_cast<uint64_t>(candidate), 0));
    // The section's mix comes from the section alone, so a section keeps its character.
    Draws sectionDraws(DrawHash(seed, 100000 + static_cast<uint64_t>(plan.section), 0, 0));

    const bool fixedBoard = plan.powerup > 0 || plan.number == 15;
    int dim = 8;
    if (!fixedBoard && plan.number > 100) {
        dim = d.Range(7, plan.number >= 300 ? 12 : 10);
    }
    LevelDefinition level(dim);
    if (fixedBoard) {
        Shape(level, 0, d);
    } else {
        Shape(level, plan.section + (plan.number <= 20 ? 0 : sectionDraws.Range(0, 5)), d);
        // Levels up to 20 end with the full square. The first call still matters to them: family 5
        // takes a draw from d, and without it the later draws would shift.
        if (plan.number <= 20) {
            Shape(level, 0, d);
        }
    }
    PlaceSpawners(level);
    const auto cells = Cells(level);
    for (const auto& [r, c] : cells) {
        // -1 marks a cell with no fixed piece; the fruit, hedgehog, bush and mushroom steps test
        // for it before putting something down.
        level.chipId(r, c) = -1;
    }
    const int tiles = static_cast<int>(cells.size());

    // Colours: five early, four to six later; never the hedgehog.
    int colours = plan.number <= 20 ? 5 : d.Range(4, std::min(6, 5 + plan.section / 8));
    // The draw above can reach 6 colours from section 8 on; a board of 7 is held to 5.
    if (dim <= 7) {
        colours = std::min(colours, 5);
    }
    if (lean == Lean::EASIER) {
        // Set after the draw rather than instead of it, so d stays in step with a candidate that
        // does not lean.
        colours = 4;
    }
    std::vector<int> palette{1, 2, 3, 4, 5, 6};
    std::shuffle(palette.begin(), palette.end(), d.engine);
    palette.resize(static_cast<size_t>(colours));
    std::sort(palette.begin(), palette.end());
    level.availableChips = palette;

    // The kinds of this level: a freshly introduced kind alone, else one or two of the section's mix.
    std::vector<ContentKind> pool;
    for (ContentKind k : plan.kinds) {
        // These three are handled apart from the list: the monster from plan.monster, specials by
        // their own chance, colours as an objective at the end.
        if (k != ContentKind::COLOURS && k != ContentKind::MONSTER && k != ContentKind::SPECIALS) {
            pool.push_back(k);
        }
    }
    std::vector<ContentKind> kinds;
    if (plan.alone) {
        kinds = pool;
    } else if (!pool.empty()) {
        std::vector<ContentKind> mix = pool;
        // The candidate number has no part in the seed of sectionDraws, so the mix is the same for
        // all candidates of a level.
        std::shuffle(mix.begin(), mix.end(), sectionDraws.engine);
        // The newest kind leads the mix, so each stays in play once it has been taught.
        auto newest = std::max_element(mix.begin(), mix.end(), [](ContentKind a, ContentKind b) {
            return LevelPlan::IntroLevel(a) < LevelPlan::IntroLevel(b);
        });
        // Moved to the front so that the resize below cannot drop it. The mix keeps 2 kinds in
        // even sections and 3 in odd ones, or fewer if the pool is smaller.
        std::iter_swap(mix.begin(), newest);
        mix.resize(std::min<size_t>(mix.size(), static_cast<size_t>(2 + plan.section % 2)));
        std::shuffle(mix.begin(), mix.end(), d.engine);
        int take = d.Chance(0.55) ? 1 : 2;
        if (lean == Lean::EASIER) {
            take = 1;
        }
        for (int i = 0; i < take && i < static_cast<int>(mix.size()); ++i) {
            kinds.push_back(mix[static_cast<size_t>(i)]);
        }
    }
    // Growing grass is what the bot copes with worst: a gate's or chest's level, never hard, goes without.
    if (plan.keepEasy) {
        // This can empty the list; a level without a monster then gets a colour objective further
        // down.
        std::erase(kinds, ContentKind::GRASS);
    }
    if (plan.number == 15) {
        kinds = {ContentKind::POINTS};
    }
    if (plan.powerup > 0) {
        kinds.clear();
    }

    const double b = plan.budget;
    const double light = plan.alone ? 0.7 : 1.0;
    int slot = 0;
    auto objective = [&](int kind, int count) {
        // Slots fill in call order, and a fourth objective is dropped without notice. The monster
        // is asked for first and so gets slot 0.
        if (slot < 3) {
            SetObjective(level, slot++, kind, count);
        }
    };
    if (plan.monster > 0) {
        // The block on four cells away from the spawners' row; health and attack interval from the curve.
        const int r = d.Range(dim / 2 - 1, dim - 3);
        // On a board of 8 the block's top row is 3 to 5 and its left column 1 to 5, so it stays
        // off the bottom row and the side columns.
        const int c = d.Chance(0.5) ? dim / 2 - 1 : d.Range(1, dim - 3);
        for (int dr = 0; dr < 2; ++dr) {
            for (int dc = 0; dc < 2; ++dc) {
                level.isTile(r + dr, c + dc) = true;
                level.monsterTile(r + dr, c + dc) = true;
                level.chipId(r + dr, c + dc) = -1;
            }
        }
        // The block may have turned holes into tiles, which changes the topmost cells: a cell
        // under a filled hole loses its spawner.
        PlaceSpawners(level);
        // Section 8 at scale 1 gives health 6 and interval 4; the interval falls by one per ten
        // sections, down to 1.
        const int health = Scaled(4.0 + plan.section / 4.0, scale, 3);
        const int interval = std::max(1, 4 - plan.section / 10);
        const int death = (plan.number / 7 + plan.section) % 4;
        level.haveMonster = true;
        level.monsterParams = {plan.monster, r, c, health, interval, death};
        objective(MONSTER, health);
    }
    if (plan.number >= 6 && (Has(plan.kinds, ContentKind::SPECIALS)) && plan.powerup == 0 && d.Chance(0.35)) {
        const int count = d.Range(1, 3);
        for (int i = 0; i < count; ++i) {
            const auto [r, c] = d.Pick(cells);
            // On hedgehog levels a special may be a hedgehog's (it never refills either).
            const int colour = Has(kinds, ContentKind::HEDGEHOGS) && d.Chance(0.3) ? HEDGEHOG : d.Pick(level.availableChips);
            // A hedgehog never gets kind 3, the 401 piece that carries no colour. Otherwise the id
            // is the kind in hundreds plus the colour: kind 1 and colour 5 give 205.
            const int kind = colour == HEDGEHOG ? d.Range(0, 2) : d.Range(0, 3);
            level.chipId(r, c) = kind == 3 ? 401 : (kind + 1) * 100 + colour;
        }
    }
    for (ContentKind k : kinds) {
        switch (k) {
        case ContentKind::GOLD:
        case ContentKind::STONES: {
            auto patch = Patch(level, d, Scaled(tiles * 0.35 * light, scale, 6));
            const int layers = std::min(plan.alone ? 1 : d.Range(1, 2), lean == Lean::EASIER ? 1 : 2);
            for (const auto& [r, c] : patch) {
                level.gooLevel(r, c) = layers;
            }
            if (k == ContentKind::STONES) {
                for (const auto& [r, c] : patch) {
                    // The mirror cell is written together with the drawn one, so the 20% chance
                    // cannot break the symmetry. Chip 0 also keeps later -1 tests from putting a
                    // piece on a stone.
                    if ((r + c) % 2 == 0 || d.Chance(0.2)) {
                        level.stoneLevel(r, c) = 1;
                        level.chipId(r, c) = 0;
                        level.stoneLevel(r, level.boardDim - 1 - c) = 1;
                        level.chipId(r, level.boardDim - 1 - c) = 0;
                    }
                }
            }
            objective(GOLD, 0);
            break;
        }
        case ContentKind::CAGES:
        case ContentKind::ICE: {
            auto patch = Patch(level, d, Scaled(tiles * 0.25 * light, scale, 6));
            const int layers = std::min(plan.alone ? 1 : d.Range(1, 2), lean == Lean::EASIER ? 1 : 2);
            for (const auto& [r, c] : patch) {
                (k == ContentKind::CAGES ? level.chainLevel : level.boxLevel)(r, c) = layers;
            }
            objective(k == ContentKind::CAGES ? CHAIN : BOX, 0);
            break;
        }
        case ContentKind::POINTS: {
            // Rounded to whole thousands: budget 20 at scale 1 gives 18000, or 13000 when alone.
            // Level 15 has a fixed goal that ignores scale.
            const int goal = plan.number == 15 ? 35000 : Scaled(b * 900.0 * light / 1000.0, scale, 5) * 1000;
            objective(POINTS, goal);
            break;
        }
        case ContentKind::FRUITS: {
            level.generateFruits = true;
            for (int c = 0; c < dim; ++c) {
                for (int r = dim - 1; r >= 0; --r) {
                    if (level.isTile(r, c)) {
                        level.fruitsCatcher(r, c) = true;
                        break;
                    }
                }
            }
            // Fruits on the board at the start; each one collected brings the next.
            const int count = Scaled(b * 0.12 * light, scale, 2);
            int put = 0;
            // At most four start on the board, in the top two rows. The guard stops after 100
            // tries, as those rows may lack room; the objective still asks for the full count.
            for (int guard = 0; put < std::min(count, 4) && guard < 100; ++guard) {
                const int r = d.Range(0, 1);
                const int c = d.Range(0, dim - 1);
                if (level.isTile(r, c) && level.chipId(r, c) == -1 && !level.monsterTile(r, c)) {
                    level.chipId(r, c) = FRUITS;
                    ++put;
                }
            }
            objective(FRUITS, count);
            break;
        }
        case ContentKind::HEDGEHOGS: {
            const int placed = std::clamp(Scaled(b * 0.25 * light, scale, 2), 2, 8);
            int put = 0;
            for (int guard = 0; put < placed && guard < 200; ++guard) {
                const auto [r, c] = d.Pick(cells);
                if (level.chipId(r, c) == -1 && !level.chipCreator(r, c) && !level.monsterTile(r, c)) {
                    level.chipId(r, c) = HEDGEHOG;
                    ++put;
                }
            }
            // Asks for the number really placed, since the tries may run out first and hedgehogs
            // do not refill.
            objective(HEDGEHOG, put);
            break;
        }
        case ContentKind::BUSH: {
            level.generateBush = true;
            level.bushPropability = 0.04f;
            for (int i = 0; i < 3; ++i) {
                const auto [r, c] = d.Pick(cells);
                if (level.chipId(r, c) == -1 && !level.monsterTile(r, c)) {
                    level.chipId(r, c) = 451 + d.Range(0, 2);
                }
            }
            objective(BUSH, Scaled(b * 0.3 * light, scale, 3));
            break;
        }
        case ContentKind::MUSHROOMS: {
            level.generateMushrooms = true;
            level.mushroomsPropability = 0.08f;
            for (int i = 0; i < 3; ++i) {
                const auto [r, c] = d.Pick(cells);
                if (level.chipId(r, c) == -1 && !level.monsterTile(r, c)) {
                    level.chipId(r, c) = 800 + d.Pick(level.availableChips);
                }
            }
            objective(MUSHROOMS, Scaled(b * 0.35 * light, scale, 3));
            break;
        }
        case ContentKind::GRASS: {
            if (lean == Lean::EASIER) {
                // Grass in the corners is what random play reaches least; in the middle rows it is
                // matched about as often as it grows. One mirror pair (the middle cell on an odd
                // board) on the first middle row that has it, from the centre down and then up; a
                // second row of them on a larger scale.
                int rows = scale * light > 1.2 ? 2 : 1;
                for (int k = 0; k < dim && rows > 0; ++k) {
                    // On a board of 8 this visits rows 4, 5, 6, 7 and then 3, 2, 1, 0; the bottom
                    // row is skipped below.
                    const int r = k < dim - dim / 2 ? dim / 2 + k : dim - 1 - k;
                    const int a = (dim - 1) / 2;
                    // Columns 3 and 4 on a board of 8, column 4 twice on 9. This b hides the
                    // budget b of the outer scope.
                    const int b = dim / 2;
                    auto free = [&](int c) { return level.isTile(r, c) && !level.monsterTile(r, c); };
                    if (r == dim - 1 || !free(a) || !free(b)) {
                        continue;
                    }
                    level.grass(r, a) = true;
                    level.grass(r, b) = true;
                    --rows;
                }
                objective(GRASS, 0);
                break;
            }
            // The square root is there because grass covers an area: the side is 2 at scale 1 and
            // 3 at scale 4. The upper bound keeps the two corners from meeting.
            const int corner = std::clamp(static_cast<int>(std::lround(1.5 * std::sqrt(scale * light))), 1, dim / 2 - 1);
            for (int r = dim - corner; r < dim; ++r) {
                for (int c = 0; c < corner; ++c) {
                    for (int cc : {c, dim - 1 - c}) {
                        if (level.isTile(r, cc) && !level.monsterTile(r, cc)) {
                            level.grass(r, cc) = true;
                        }
                    }
                }
            }
            objective(GRASS, 0);
            break;
        }
        case ContentKind::THIEVES: {
            level.generateThiefs = true;
            level.thiefsPropability = 0.3f;
            level.thiefsParams = {plan.alone ? 1 : 2, 5};
            objective(d.Pick(level.availableChips), Scaled(b * 0.9 * light, scale, 8));
            break;
        }
        case ContentKind::GREEN: {
            for (int i = 0; i < 2; ++i) {
                const auto [r, c] = d.Pick(cells);
                level.greenTile(r, c) = true;
                level.greenTile(r, dim - 1 - c) = level.isTile(r, dim - 1 - c);
            }
            // The goal cannot exceed the tile count: 64 tiles give 29 at scale 1, and the cap
            // takes over above a scale of about 2.2.
            objective(GREEN, std::min(tiles, Scaled(tiles * 0.45 * light, scale, 6)));
            break;
        }
        case ContentKind::JELLY: {
            auto patch = Patch(level, d, Scaled(tiles * 0.25 * light, scale, 6));
            const int colour = d.Pick(level.availableChips);
            const int layers = std::min(plan.alone ? 1 : d.Range(1, 2), lean == Lean::EASIER ? 1 : 2);
            for (const auto& [r, c] : patch) {
                if (!level.monsterTile(r, c)) {
                    // One colour serves the whole patch; colour 3 with 2 layers is stored as 302,
                    // which Sum reduces to 2.
                    level.jellyBlobLevel(r, c) = colour * 100 + layers;
                }
            }
            objective(JELLY, 0);
            break;
        }
        default: break;
        }
    }
    // A colour objective on plain levels and beside a single kind.
    if (slot == 0 || (slot == 1 && !plan.alone && d.Chance(0.4))) {
        std::vector<int> colourPool = level.availableChips;
        std::shuffle(colourPool.begin(), colourPool.end(), d.engine);
        // Two colours come up only when nothing else is asked for, and they share the work: budget
        // 20 at scale 1 gives 11 each, or 22 for one.
        const int count = slot == 0 && d.Chance(0.5) ? 2 : 1;
        for (int i = 0; i < count; ++i) {
            objective(colourPool[static_cast<size_t>(i)], Scaled(b * 1.1 / count * light, scale, 6));
        }
    }
    DeriveCounts(level);
    level.moves = 3 * plan.budget;
    level.star1 = 500;
    level.star2 = 1000;
    level.star3 = 2000;
    return level;
}

std::vector<ContentKind> LevelRecipe::KindsOf(const LevelDefinition& level)
{
    std::vector<ContentKind> out;
    auto add = [&](ContentKind k) {
        if (!Has(out, k)) {
            out.push_back(k);
        }
    };
    const int n = level.boardDim;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const int v = level.chipId(r, c);
            // Ids 101 to 307 are a special's kind in hundreds plus its colour; a hedgehog special
            // such as 107 counts here and not as HEDGEHOGS.
            if ((v >= 101 && v <= 307) || v == 401) add(ContentKind::SPECIALS);
            if (v == HEDGEHOG) add(ContentKind::HEDGEHOGS);
            if (level.gooLevel(r, c) > 0) add(ContentKind::GOLD);
            if (level.chainLevel(r, c) > 0) add(ContentKind::CAGES);
            if (level.boxLevel(r, c) > 0) add(ContentKind::ICE);
            if (level.stoneLevel(r, c) > 0) add(ContentKind::STONES);
            if (level.grass(r, c)) add(ContentKind::GRASS);
            if (level.greenTile(r, c)) add(ContentKind::GREEN);
            if (level.jellyBlobLevel(r, c) > 0) add(ContentKind::JELLY);
        }
    }
    if (level.haveMonster) add(ContentKind::MONSTER);
    if (level.generateFruits) add(ContentKind::FRUITS);
    if (level.generateBush) add(ContentKind::BUSH);
    if (level.generateMushrooms) add(ContentKind::MUSHROOMS);
    if (level.generateThiefs) add(ContentKind::THIEVES);
    for (const std::vector<int>* o : {&level.objective1, &level.objective2, &level.objective3}) {
        if ((*o)[0] == POINTS) add(ContentKind::POINTS);
        // A thieves level reports COLOURS too, since its goal is a colour; 7 is outside the range
        // because it is the hedgehog.
        if ((*o)[0] >= 1 && (*o)[0] <= 6) add(ContentKind::COLOURS);
    }
    return out;
}
