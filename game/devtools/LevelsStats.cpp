/*
 * Turns level definitions into semicolon-separated text, one line per level, and saves it. Write
 * has Build make the whole text; Build asks the loader for each level and passes the result to
 * Line, which joins the columns. Inside a line, contents are first spelled as upper-case words and
 * then swapped for emoji in one pass. The spelling in the id functions and in OnBoard must
 * therefore match the emoji table; a word without an entry, such as "VOLCANO", stays as text.
 */
#include "game/devtools/LevelsStats.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/foundation/Constans.h"
#include "game/foundation/LevelDefinition.h"
#include "platform/storage/SafeFile.h"

namespace LevelsStats {

namespace {

// One word and its two alternative symbols: InjectEmoji takes `first`, InjectEmoji2 takes
// `second`. Words with a single symbol repeat it in both. The table's declared size must match its
// rows, since a spare row would hold a null word.
struct Emoji {
    const char* word;
    const char* first;
    const char* second;
};

// In replacement order: longer words that contain shorter ones come first ("GREEN_TILES" before "GREENS").
constexpr std::array<Emoji, 24> EMOJI{{
    {"GOLD_TILES", "\u2734\uFE0F", "\U0001F7E8"},
    {"ICE", "\u2744\uFE0F", "\U0001F9CA"},
    {"CAGES", "\U0001F517", "\U0001F517"},
    {"STONES", "\U0001F5FF", "\U0001F5FF"},
    {"IVY", "\U0001F340", "\U0001F340"},
    {"GREEN_TILES", "\u2733\uFE0F", "\U0001F7E9"},
    {"MUSHROOMS", "\U0001F344", "\U0001F344"},
    {"THIEFS", "\U0001F575\uFE0F", "\U0001F575\uFE0F"},
    {"HEDGEHOGS", "\U0001F994", "\U0001F994"},
    {"FLOWERS", "\U0001F490", "\U0001F490"},
    {"FRUITS", "\U0001F34D", "\U0001F34D"},
    {"YELLOWS", "\U0001F49B", "\U0001F7E1"},
    {"ORANGES", "\U0001F9E1", "\U0001F7E0"},
    {"REDS", "\u2764\uFE0F", "\U0001F534"},
    {"VOILETS", "\U0001F49C", "\U0001F7E3"},
    {"BLUES", "\U0001F499", "\U0001F535"},
    {"GREENS", "\U0001F49A", "\U0001F7E2"},
    {"POINTS", "\u2B50", "\u2B50"},
    {"MONSTER", "\U0001F480", "\U0001F480"},
    {"HAMMER", "\U0001F528", "\U0001F528"},
    {"SHUFFLER", "\U0001F500", "\U0001F500"},
    {"INFUSE", "\U0001F4A3", "\U0001F4A3"},
    {"CLONNER", "\U0001F365", "\U0001F365"},
    {"RAINBOW", "\U0001F308", "\U0001F308"},
}};

// Goes on searching after the inserted text, so a replacement that contains the word is not
// replaced again. `word` must not be empty: an empty one matches everywhere and the loop would not
// end.
void ReplaceAll(std::string& text, std::string_view word, std::string_view with)
{
    size_t at = 0;
    while ((at = text.find(word, at)) != std::string::npos) {
        text.replace(at, word.size(), with);
        at += with.size();
    }
}

std::string Inject(std::string text, bool second)
{
    for (const Emoji& e : EMOJI) {
        ReplaceAll(text, e.word, second ? e.second : e.first);
    }
    // Commas only separate items within a column, so they become spaces; the semicolons between
    // columns are left alone.
    ReplaceAll(text, ",", " ");
    return text;
}

// "³" for level 3, "²" for 2, nothing for 1.
std::string LevelMark(int level) { return level == 3 ? "\u00B3" : level == 2 ? "\u00B2" : ""; }

} // namespace

// Names both objectives and the chips a level generates. Id 0 means no objective and gives an
// empty text, while an id outside the table gives "UNKNOWN". Ids 1 to 7 index the array from 0, so
// 4 gives "VOILETS".
std::string ObjectiveIdToString(int id)
{
    static const std::array<const char*, 7> colours{"YELLOWS", "ORANGES", "REDS", "VOILETS", "BLUES", "GREENS", "HEDGEHOGS"};
    if (id == 0) {
        return "";
    }
    if (id >= 1 && id <= 7) {
        return colours[static_cast<size_t>(id - 1)];
    }
    switch (id) {
    case 451: return "FLOWERS";
    case 501: return "FRUITS";
    case 1001: return "POINTS";
    case 1002: return "GOLD_TILES";
    case 1003: return "MUSHROOMS";
    case 1004: return "IVY";
    case 1005: return "MONSTER";
    case 1006: return "GREEN_TILES";
    default: return "UNKNOWN";
    }
}

// Ids count from 1, so 5 gives "ROBBER"; the range check keeps 0 and anything above 9 from
// indexing outside the array.
std::string MonsterIdToString(int id)
{
    static const std::array<const char*, 9> names{"VOLCANO", "TORNADO", "SNOWMAN", "GOLD_MASTER", "ROBBER",
                                                  "POACHER", "FLOWER",  "GOLEM",   "GNOME"};
    return id >= 1 && id <= 9 ? names[static_cast<size_t>(id - 1)] : "UNKNOWN";
}

// The names run parallel to Constans::powerupAvailableOnLevel: same order, and that list may hold
// no more than these five entries. If two share a level, the first is returned; a level with none
// gives a single space.
std::string CheckPowerupOnLevel(int level)
{
    static const std::array<const char*, 5> names{"HAMMER", "SHUFFLER", "INFUSE", "CLONNER", "RAINBOW"};
    for (size_t i = 0; i < Constans::powerupAvailableOnLevel.size(); ++i) {
        if (Constans::powerupAvailableOnLevel[i] == level) {
            return names[i];
        }
    }
    return " ";
}

// Matches the exact level only, so level 4, between two listed ones, gives a single space.
std::string CheckTutorialOnLevel(int level)
{
    static const std::array<std::pair<int, const char*>, 22> tutorials{{
        {1, "Basics"}, {2, "Basics"}, {3, "Basics"}, {5, "Basics"}, {7, "Golden tiles"}, {9, "Cages"},
        {12, "Hammer"}, {14, "Goldsmith"}, {15, "Points objective"}, {19, "Shuffler"}, {21, "Ice"},
        {25, "Fruits"}, {30, "Infuse"}, {40, "Hedgehogs"}, {45, "Clonner"}, {57, "Rainbow"}, {101, "Stones"},
        {141, "Flowers"}, {221, "Mushrooms"}, {281, "Ivy"}, {351, "Thieves"}, {386, "Green tiles"},
    }};
    for (const auto& [n, name] : tutorials) {
        if (n == level) {
            return name;
        }
    }
    return " ";
}

std::string InjectEmoji(std::string text) { return Inject(std::move(text), false); }
std::string InjectEmoji2(std::string text) { return Inject(std::move(text), true); }

// Sums up the board in one pass: the highest level of each layer, then a plain yes or no for the
// other kinds. Gold up to 2, ice up to 1 and some ivy give "GOLD_TILES²,ICE,IVY,". The trailing
// comma becomes a space in Line.
std::string OnBoard(const LevelDefinition& level)
{
    int gold = 0, ice = 0, cages = 0, stones = 0, flowers = 0;
    bool ivy = false, green = false, mushrooms = false, thieves = false, hedgehogs = false, fruits = false;
    for (int r = 0; r < level.boardDim; ++r) {
        for (int c = 0; c < level.boardDim; ++c) {
            // Whatever is stored for a cell that isn't a tile is left out of the summary.
            if (!level.isTile(r, c)) {
                continue;
            }
            gold = std::max(gold, level.gooLevel(r, c));
            ice = std::max(ice, level.boxLevel(r, c));
            cages = std::max(cages, level.chainLevel(r, c));
            stones = std::max(stones, level.stoneLevel(r, c));
            int chip = level.chipId(r, c);
            if (chip >= 451 && chip <= 453) {
                // The flower's level is part of its chip id: 451 to 453 become 1 to 3.
                flowers = std::max(flowers, chip - 450);
            }
            ivy = ivy || level.grass(r, c);
            green = green || level.greenTile(r, c);
            mushrooms = mushrooms || (chip >= 801 && chip <= 806);
            thieves = thieves || (chip >= 811 && chip <= 816);
            hedgehogs = hedgehogs || chip == 7 || chip == 107 || chip == 207 || chip == 307;
            fruits = fruits || chip == 501;
        }
    }
    std::string text;
    const std::array<std::pair<const char*, int>, 5> layers{{
        {"GOLD_TILES", gold}, {"ICE", ice}, {"CAGES", cages}, {"STONES", stones}, {"FLOWERS", flowers}}};
    for (const auto& [word, highest] : layers) {
        // A highest level of 0 means the layer is absent. A level above 3 would be listed without
        // a mark.
        if (highest > 0) {
            text += word + LevelMark(highest) + ",";
        }
    }
    const std::array<std::pair<const char*, bool>, 6> present{{{"IVY", ivy}, {"GREEN_TILES", green}, {"MUSHROOMS", mushrooms},
                                                               {"THIEFS", thieves}, {"HEDGEHOGS", hedgehogs}, {"FRUITS", fruits}}};
    for (const auto& [word, here] : present) {
        if (here) {
            text += std::string(word) + ",";
        }
    }
    return text;
}

// Gives one line without its line break. The tutorial column depends on the number alone, so it is
// filled even when the level is null.
std::string Line(int number, const LevelDefinition* level)
{
    std::string tutorial = CheckTutorialOnLevel(number) + ";";
    if (level == nullptr) {
        // Eight semicolons stand before the tutorial, as in the full format below. A column added
        // to one must be added to the other, or the lines no longer align.
        return fmt::format("{};;;;;;;;", number) + tutorial;
    }
    // Only the first number of an objective is read, its id; an empty objective counts as id 0 and
    // leaves its place blank.
    auto objective = [](const std::vector<int>& o) { return ObjectiveIdToString(o.empty() ? 0 : o[0]); };
    std::string generate;
    for (int chip : level->availableChips) {
        generate += ObjectiveIdToString(chip) + ",";
    }
    generate += level->generateFruits ? "FRUITS," : "";
    generate += level->generateBush ? "FLOWERS," : "";
    generate += level->generateMushrooms ? "MUSHROOMS," : "";
    generate += level->generateThiefs ? "THIEFS," : "";
    std::string monster = level->haveMonster && !level->monsterParams.empty() ? MonsterIdToString(level->monsterParams[0]) : "";
    std::string fields = fmt::format("{};{};{};{},{},{};{};{};{};{};", number, level->boardDim, level->moves, objective(level->objective1),
                                     objective(level->objective2), objective(level->objective3), monster, OnBoard(*level),
                                     generate, CheckPowerupOnLevel(number));
    // The tutorial is joined on after the swap, so its text is written exactly as listed.
    return InjectEmoji(fields) + tutorial;
}

// Writes a line for each number from 1 to `count`, including levels the loader can't supply, so
// level numbers have no gaps. A count of 0 gives the header alone.
std::string Build(int count, const Loader& load)
{
    std::string text(HEADER);
    text += '\n';
    for (int i = 1; i <= count; ++i) {
        std::optional<LevelDefinition> level = load(i);
        if (!level) {
            engine::log::Warning("LevelsList: level {} can't be read; its statistics line stays empty", i);
        }
        // The pointer refers to this round's local copy, so Line must not keep it.
        text += Line(i, level ? &*level : nullptr);
        text += '\n';
    }
    return text;
}

// The text is complete in memory before the save begins. `error` is set only on failure and
// otherwise keeps what the caller put there.
bool Write(const std::filesystem::path& path, int count, const Loader& load, std::string& error)
{
    std::string text = Build(count, load);
    platform::storage::SafeFile file;
    platform::storage::SaveResult result =
        file.Save(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    if (!result) {
        error = result.problem;
        engine::log::Error("LevelsList: {} could not be written: {}", path.string(), result.problem);
        return false;
    }
    engine::log::Info("LevelsList: {} levels written to {}", count, path.string());
    return true;
}

} // namespace LevelsStats
