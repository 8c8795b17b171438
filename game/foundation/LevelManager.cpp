/*
 * Turns level resources into LevelDefinition records that are fit to play, and keeps the table
 * that tells which levels are hard. A level goes from ReadResource through FindLevel to
 * ParseLevel, which decodes the bytes and hands the record to Validate; ReadLevel enters at
 * ParseLevel with bytes it is given. The helpers only fill an error text, and the public loaders
 * log it, so PrintLevelsStats can reuse FindLevel and put the reason in its own report. The
 * difficulty table is separate: LoadDifficultyStats fills the shared map, and IsLevelHard reads it
 * afterwards.
 */
#include "game/foundation/LevelManager.h"

#include <algorithm>

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/foundation/ChipCodes.h"
#include "game/foundation/LevelDefinitionStream.h"

namespace {

// Jelly is colour * 100 + thickness, colours 1..6 and thickness 1..3; 0 is none.
bool IsJellyCode(int v)
{
    // The code is split by division and remainder: 203 is colour 2 with thickness 3, while 204
    // fails on its thickness and so does 100, whose remainder is 0.
    return v == 0 || (v > 0 && ChipCodes::IsAnimalColour(v / 100) && v % 100 >= 1 && v % 100 <= 3);
}

// The last test takes every value from POINTS to JELLY_BLOB, so it relies on the order of the
// enumeration. A kind added between them passes here, but also needs a case in CanProduce, or
// Validate turns down levels that ask for it.
bool IsObjectiveKind(int v)
{
    return v == 0 || ChipCodes::IsColour(v) || v == ToInt(OBJECTIVE_ID::BUSH) || v == ToInt(OBJECTIVE_ID::FRUITS)
        || (v >= ToInt(OBJECTIVE_ID::POINTS) && v <= ToInt(OBJECTIVE_ID::JELLY_BLOB));
}

// A resource by name through the engine (its name check, its files, what is registered in memory);
// none, with the reason in `error`, when it is refused, missing or unreadable.
std::optional<std::string> ReadResource(const std::string& name, std::string& error)
{
    // The name is checked before any load is tried. The error texts in this function are
    // predicates without a subject, because the callers put the resource name in front:
    // "Levels/level5 is missing".
    if (!engine::Resources::IsValidName(name)) {
        error = "is not a valid resource name";
        return std::nullopt;
    }
    try {
        // A missing resource comes back as an empty optional, while a failed read arrives as
        // ResourceError; both end as none with a reason, so callers have one case to handle.
        std::optional<std::string> text = engine::Resources::TryLoadText(name);
        if (!text)
            error = "is missing";
        return text;
    } catch (const engine::ResourceError& failure) {
        error = fmt::format("cannot be read ({})", failure.what());
        return std::nullopt;
    }
}

// Validate runs this on every grid before it reads a cell, since its later loops index all grids
// by boardDim.
template <typename T>
bool Square(const Array2D<T>& grid, int dim)
{
    return grid.Rows() == dim && grid.Columns() == dim;
}

// The carriage return counts as blank because the difficulty table is split at line feeds only,
// which leaves one at the end of each line in a CRLF text.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// True only if the whole trimmed text is one integer that fits: " +12 " gives 12, while "12a" and
// an empty text fail. Use `value` only after true, as "12a" has already stored 12.
bool ParseWhole(std::string_view text, int& value)
{
    text = Trim(text);
    // std::from_chars does not accept a leading plus sign, so it is taken off first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Works as ParseWhole does, for decimals with a point. The closing isfinite test is needed because
// from_chars also reads words such as "inf" and "nan".
bool ParseDecimal(std::string_view text, float& value)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

} // namespace

namespace {

// Whether any cell, or any creator's queue, holds a piece or level value for which `wanted` is true.
template <typename Wanted>
bool LevelHolds(const LevelDefinition& level, Wanted wanted)
{
    for (int r = 0; r < level.boardDim; ++r) {
        for (int c = 0; c < level.boardDim; ++c) {
            // Codes stored under a position that is no tile do not count, as no piece can be
            // collected there.
            if (!level.isTile(r, c)) {
                continue;
            }
            if (wanted(level.chipId(r, c))) {
                return true;
            }
            // A cell may have no queue at all, so the optional is tested before its values are
            // walked; an empty queue simply adds nothing.
            if (const auto& queue = level.creatorQueue(r, c)) {
                for (int v : *queue) {
                    if (wanted(v)) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

// Whether `layer(r, c)` is true for at least one real tile. The position is passed instead of a
// value, so one loop serves both the bool grids and the int layers.
template <typename Layer>
bool AnyCell(const LevelDefinition& level, Layer layer)
{
    for (int r = 0; r < level.boardDim; ++r) {
        for (int c = 0; c < level.boardDim; ++c) {
            if (level.isTile(r, c) && layer(r, c)) {
                return true;
            }
        }
    }
    return false;
}

// Whether the level can ever give an objective of this kind something to collect: the colour is
// available or placed, the element or layer is on the board or generated (a monster may add gold,
// ice and cages).
bool CanProduce(const LevelDefinition& level, int objective)
{
    if (ChipCodes::IsColour(objective)) {
        // The list of available chips is searched first; the board and the queues are scanned only
        // when the colour is not in it.
        bool available = std::find(level.availableChips.begin(), level.availableChips.end(), objective) !=
                         level.availableChips.end();
        return available || LevelHolds(level, [objective](int v) {
                   // Cells and queues hold level codes, so each is converted to a piece code
                   // before its colour is compared, and Colour is asked only of pieces that have
                   // one.
                   int piece = ChipCodes::PieceOfLevelCode(v);
                   return ChipCodes::IsColoured(piece) && ChipCodes::Colour(piece) == objective;
               });
    }
    switch (static_cast<OBJECTIVE_ID>(objective)) {
    case OBJECTIVE_ID::BUSH: return level.generateBush || LevelHolds(level, [](int v) { return ChipCodes::IsBush(v); });
    case OBJECTIVE_ID::FRUITS:
        return level.generateFruits || LevelHolds(level, [](int v) { return ChipCodes::IsFruits(v); });
    // Points need no particular element on the board, so such an objective is accepted on any
    // level.
    case OBJECTIVE_ID::POINTS: return true;
    case OBJECTIVE_ID::MUSHROOMS:
        return level.generateMushrooms || LevelHolds(level, [](int v) { return ChipCodes::IsMushroomCode(v); });
    case OBJECTIVE_ID::GRASS: return AnyCell(level, [&](int r, int c) { return level.grass(r, c); });
    case OBJECTIVE_ID::MONSTER: return level.haveMonster;
    case OBJECTIVE_ID::GREEN_TILES: return AnyCell(level, [&](int r, int c) { return level.greenTile(r, c); });
    case OBJECTIVE_ID::GOLD_TILES:
        return level.haveMonster || AnyCell(level, [&](int r, int c) { return level.gooLevel(r, c) > 0; });
    case OBJECTIVE_ID::CHAIN:
        return level.haveMonster || AnyCell(level, [&](int r, int c) { return level.chainLevel(r, c) > 0; });
    case OBJECTIVE_ID::BOX:
        return level.haveMonster || AnyCell(level, [&](int r, int c) { return level.boxLevel(r, c) > 0; });
    case OBJECTIVE_ID::JELLY_BLOB: return AnyCell(level, [&](int r, int c) { return level.jellyBlobLevel(r, c) > 0; });
    // A kind without a case counts as impossible, which makes Validate reject a level that asks
    // for a positive amount of it.
    default: return false;
    }
}

} // namespace

// Stops at the first rule that fails and describes it in `error`. The order matters: sizes come
// first, because the cell checks index by them, then single values, then the rules that combine
// several fields, such as the monster's block and the reachable objectives.
bool LevelManager::Validate(const LevelDefinition& level, std::string& error)
{
    const int dim = level.boardDim;
    if (dim < 1 || dim > MAX_BOARD_DIM) {
        error = fmt::format("boardDim {} is outside 1..{}", dim, MAX_BOARD_DIM);
        return false;
    }
    // The grids are listed with their names so that one loop can check them and still name the
    // culprit in the message.
    const std::pair<const char*, const Array2D<bool>*> boolGrids[] = {
        {"isTile", &level.isTile}, {"chipCreator", &level.chipCreator}, {"fruitsCatcher", &level.fruitsCatcher},
        {"grass", &level.grass},   {"monsterTile", &level.monsterTile}, {"greenTile", &level.greenTile},
    };
    for (const auto& [name, grid] : boolGrids) {
        if (!Square(*grid, dim)) {
            error = fmt::format("{} is {}x{}, not {}x{}", name, grid->Rows(), grid->Columns(), dim, dim);
            return false;
        }
    }
    const std::pair<const char*, const Array2D<int>*> intGrids[] = {
        {"chipId", &level.chipId},         {"gooLevel", &level.gooLevel},     {"boxLevel", &level.boxLevel},
        {"stoneLevel", &level.stoneLevel}, {"chainLevel", &level.chainLevel}, {"jellyBlobLevel", &level.jellyBlobLevel},
    };
    for (const auto& [name, grid] : intGrids) {
        if (!Square(*grid, dim)) {
            error = fmt::format("{} is {}x{}, not {}x{}", name, grid->Rows(), grid->Columns(), dim, dim);
            return false;
        }
    }
    if (!Square(level.creatorQueue, dim)) {
        error = fmt::format("creatorQueue is {}x{}, not {}x{}", level.creatorQueue.Rows(),
                            level.creatorQueue.Columns(), dim, dim);
        return false;
    }
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            if (!ChipCodes::IsLevelCellCode(level.chipId(r, c))) {
                error = fmt::format("chipId [{}, {}] = {} is not a piece code", r, c, level.chipId(r, c));
                return false;
            }
            for (const auto& [name, grid] : intGrids) {
                // These two grids hold codes instead of layer counts and have checks of their own.
                // They are recognised by address, so the table must keep pointing at the record's
                // own grids.
                if (grid == &level.chipId || grid == &level.jellyBlobLevel)
                    continue;
                // Gold, ice, stone and cages have three levels; the views have no more.
                if ((*grid)(r, c) < 0 || (*grid)(r, c) > 3) {
                    error = fmt::format("{} [{}, {}] = {} is not a layer 0..3", name, r, c, (*grid)(r, c));
                    return false;
                }
            }
            if (!IsJellyCode(level.jellyBlobLevel(r, c))) {
                error = fmt::format("jellyBlobLevel [{}, {}] = {} is not colour 1..6 x 100 + level 1..3", r, c,
                                    level.jellyBlobLevel(r, c));
                return false;
            }
            if (const auto& queue = level.creatorQueue(r, c)) {
                for (int v : *queue) {
                    if (!ChipCodes::IsQueueCode(v)) {
                        error = fmt::format("creatorQueue [{}, {}] holds {}, not a piece code", r, c, v);
                        return false;
                    }
                }
            }
        }
    }
    if (level.availableChips.empty()) {
        error = "availableChips is empty";
        return false;
    }
    for (int colour : level.availableChips) {
        if (!ChipCodes::IsColour(colour)) {
            error = fmt::format("availableChips holds {}, not a colour 1..7", colour);
            return false;
        }
    }
    const std::pair<const char*, const std::vector<int>*> objectives[] = {
        {"objective1", &level.objective1}, {"objective2", &level.objective2}, {"objective3", &level.objective3}};
    for (const auto& [name, objective] : objectives) {
        // The length is tested before elements 0 and 1 are read. They are the kind and the amount
        // wanted; an amount of 0 is allowed.
        if (objective->size() != 2) {
            error = fmt::format("{} has {} values, not 2", name, objective->size());
            return false;
        }
        if (!IsObjectiveKind((*objective)[0]) || (*objective)[1] < 0) {
            error = fmt::format("{} = {{{}, {}}} is not an objective", name, (*objective)[0], (*objective)[1]);
            return false;
        }
    }
    const std::pair<const char*, int> counts[] = {
        {"moves", level.moves}, {"star1", level.star1}, {"star2", level.star2}, {"star3", level.star3}};
    for (const auto& [name, value] : counts) {
        if (value < 0) {
            error = fmt::format("{} = {} is negative", name, value);
            return false;
        }
    }
    // The loop above lets 0 through, which is fine for the star thresholds, but a level needs at
    // least one move.
    if (level.moves < 1) {
        error = fmt::format("moves = {} is below 1", level.moves);
        return false;
    }
    const std::pair<const char*, float> chances[] = {{"bushPropability", level.bushPropability},
                                                     {"mushroomsPropability", level.mushroomsPropability},
                                                     {"thiefsPropability", level.thiefsPropability}};
    for (const auto& [name, value] : chances) {
        // Only infinities and NaN are refused here; no range is imposed on the chances.
        if (!std::isfinite(value)) {
            error = fmt::format("{} is not a number", name);
            return false;
        }
    }
    if (level.thiefsParams.size() != 2 || level.thiefsParams[0] < 0 || level.thiefsParams[1] < 0) {
        error = "thiefsParams must be two non-negative numbers";
        return false;
    }
    // Six values are required even without a monster; what they contain is checked only when
    // haveMonster is set.
    if (level.monsterParams.size() != 6) {
        error = fmt::format("monsterParams has {} values, not 6", level.monsterParams.size());
        return false;
    }
    if (level.haveMonster) {
        // The values in order are type, row, column, health, moves between attacks and death type.
        // As the block reaches one cell further down and right, a board of 9 allows row 7 at most.
        const std::vector<int>& m = level.monsterParams;
        if (m[0] < 1 || m[0] > 9) {
            error = fmt::format("monster type {} is not 1..9", m[0]);
            return false;
        }
        // The monster covers the 2x2 block whose top-left cell is (row, column).
        if (m[1] < 0 || m[2] < 0 || m[1] + 1 >= dim || m[2] + 1 >= dim || !level.isTile(m[1], m[2]) ||
            !level.isTile(m[1] + 1, m[2]) || !level.isTile(m[1], m[2] + 1) || !level.isTile(m[1] + 1, m[2] + 1)) {
            error = fmt::format("the monster block at [{}, {}] is not inside the board", m[1], m[2]);
            return false;
        }
        // No health would kill it before the first move; no moves between attacks would attack for ever.
        if (m[3] < 1 || m[4] < 1 || m[5] < 0 || m[5] > 3) {
            error = "monster health and attack interval (at least 1) and death type (0..3) must be valid";
            return false;
        }
    }
    // Monster cells are exactly the monster's block: a stray one would block its cell for ever, pass
    // hits from afar and become a hole at the monster's death.
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            // With row 2 and column 3 the block is [2, 3], [2, 4], [3, 3] and [3, 4]. Without a
            // monster this is false everywhere, so any marked tile fails the comparison below.
            const bool inBlock = level.haveMonster && r >= level.monsterParams[1] && r <= level.monsterParams[1] + 1
                && c >= level.monsterParams[2] && c <= level.monsterParams[2] + 1;
            if (level.isTile(r, c) && level.monsterTile(r, c) != inBlock) {
                error = inBlock ? fmt::format("monster cell [{}, {}] of the monster's block is not marked", r, c)
                                : fmt::format("cell [{}, {}] is marked for a monster that does not stand there", r, c);
                return false;
            }
        }
    }
    // Both loop conditions test the flag, so the search ends at the first tile.
    bool anyCell = false;
    for (int r = 0; r < dim && !anyCell; ++r) {
        for (int c = 0; c < dim && !anyCell; ++c) {
            anyCell = level.isTile(r, c);
        }
    }
    if (!anyCell) {
        error = "the board has no cell";
        return false;
    }
    // Runs last because CanProduce reads the grids and decodes pieces, which needs the sizes and
    // codes already checked. Objectives of kind 0 or with amount 0 are passed over. The test is
    // whether a source exists, not whether it yields the full amount.
    for (const auto& [name, objective] : objectives) {
        if ((*objective)[0] != 0 && (*objective)[1] > 0 && !CanProduce(level, (*objective)[0])) {
            error = fmt::format("{} asks for {} of kind {}, which the level never holds nor makes", name,
                                (*objective)[1], (*objective)[0]);
            return false;
        }
    }
    return true;
}

namespace {

// A level from a resource's bytes; none, with the reason in `error`, when it is unreadable or unplayable.
std::optional<LevelDefinition> ParseLevel(const std::vector<uint8_t>& bytes, std::string& error)
{
    std::optional<LevelDefinition> level = LevelDefinitionStream::Read(bytes, error);
    if (!level) {
        error = "cannot be read: " + error;
        return std::nullopt;
    }
    // Decoding alone is not enough: a record that reads well may still break a rule, and no caller
    // of this function gets one that does.
    if (!LevelManager::Validate(*level, error)) {
        error = "is not a playable level: " + error;
        return std::nullopt;
    }
    return level;
}

// Logs nothing itself. LoadLevel turns the reason into an error line, PrintLevelsStats into a line
// of its list.
std::optional<LevelDefinition> FindLevel(const std::string& resource, std::string& error)
{
    std::optional<std::string> text = ReadResource(resource, error);
    if (!text)
        return std::nullopt;
    // The resource arrives as a string while the stream reader takes bytes, so the characters are
    // copied into a byte vector.
    return ParseLevel(std::vector<uint8_t>(text->begin(), text->end()), error);
}

} // namespace

std::optional<LevelDefinition> LevelManager::ReadLevel(const std::vector<uint8_t>& bytes, std::string_view origin)
{
    std::string error;
    // ParseLevel's reason starts with a verb, so `origin` in front of it completes the sentence in
    // the log.
    std::optional<LevelDefinition> level = ParseLevel(bytes, error);
    if (!level)
        engine::log::Error("LevelManager: {} {}", origin, error);
    return level;
}

std::optional<LevelDefinition> LevelManager::LoadLevel(std::string_view name)
{
    std::string resource = fmt::format("Levels/{}", name);
    std::string error;
    std::optional<LevelDefinition> level = FindLevel(resource, error);
    if (!level)
        engine::log::Error("LevelManager: level resource {} {}", resource, error);
    return level;
}

// When the table cannot be read the map is left alone; at start-up it is still empty, so
// IsLevelHard answers false for every level and the game goes on.
void LevelManager::LoadDifficultyStats()
{
    std::string error;
    std::optional<std::string> text = ReadResource("Stats/levels_difficulty", error);
    if (!text) {
        engine::log::Error("LevelManager: the difficulty table Stats/levels_difficulty {}; no level shows as hard", error);
        return;
    }
    LoadDifficultyStats(*text);
}

void LevelManager::LoadDifficultyStats(std::string_view text)
{
    // Each call replaces the whole table, so entries of an earlier text do not linger.
    difficultyStats.clear();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Moves past the line feed. For a last line without one, `end` is the text's size, so
        // `start` exceeds it and the loop ends.
        start = end + 1;

        size_t semicolon = line.find(';');
        if (semicolon == std::string_view::npos)
            continue;
        std::string first(line.substr(0, semicolon));
        std::string_view rest = line.substr(semicolon + 1);
        // Only the second column is used. With "Level_12;2,5;x" `second` is "2,5"; with no further
        // semicolon, find gives npos and substr takes the rest of the line.
        std::string second(rest.substr(0, rest.find(';')));
        // Removes the six characters of "Level_" wherever they occur, so both "Level_12" and a
        // bare "12" lead to level 12.
        for (size_t at; (at = first.find("Level_")) != std::string::npos;)
            first.erase(at, 6);
        // ParseDecimal accepts only a point, so "2,5" becomes "2.5". This is why the column was
        // copied into a string: the view on the text cannot be changed.
        for (char& ch : second)
            if (ch == ',')
                ch = '.';
        int levelNumber = 0;
        float difficulty = 0.0f;
        // Headings and other lines without two numbers drop out here without a log line.
        if (!ParseWhole(first, levelNumber) || !ParseDecimal(second, difficulty))
            continue;
        // insert_or_assign overwrites an existing entry and reports false for `added`, which is
        // how a repeated level is noticed.
        auto [it, added] = difficultyStats.insert_or_assign(levelNumber, difficulty);
        if (!added)
            engine::log::Warning("LevelManager: level {} is in the difficulty table twice; the later line counts",
                                 levelNumber);
    }
}

bool LevelManager::IsLevelHard(int level)
{
    // Uses find because operator[] would add an entry for each unlisted level asked about. An
    // unlisted level is not hard; exactly 2.0 is.
    auto it = difficultyStats.find(level);
    return it != difficultyStats.end() && it->second >= 2.0f;
}

void LevelManager::PrintLevelsStats(int count)
{
    // One message for the whole range: a level that does not load is a line of it, not an error of its own.
    std::string text;
    // Levels are numbered from 1. A count below 1 skips the loop and logs an empty message.
    for (int n = 1; n <= count; ++n) {
        std::string error;
        std::optional<LevelDefinition> level = FindLevel(fmt::format("Levels/level{}", n), error);
        if (level)
            text += fmt::format("{};{};{};{}\n", n, level->star1, level->star2, level->star3);
        else
            text += fmt::format("{}: Levels/level{} {}\n", n, n, error);
    }
    // The text goes in as an argument and not as the format string, so braces inside an error text
    // are printed as they are.
    engine::log::Info("{}", text);
}
