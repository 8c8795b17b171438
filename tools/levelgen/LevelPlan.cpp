/*
 * Derives what a level must be from its number alone, using the introduction table here and the
 * game's constant tables. LevelPlan::For ties it together: it finds the section, takes the target
 * pass rate, collects the allowed kinds and then lays the monster, power-up and free-move
 * obligations on top. The map file is the one outside input; LoadMapContent puts it in a
 * process-wide store that only Map and KeepEasy read. Plans and targets therefore stay the same
 * whether or not it was loaded.
 */
#include "tools/levelgen/LevelPlan.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/foundation/Constans.h"
#include "game/level/TutorialScript.h"

namespace {

struct Intro {
    ContentKind kind;
    int level;
};
// RecentIntro takes the first row that matches, so the order of rows matters where two
// introductions lie close together. The levels must stay distinct, because LevelPlan::For finds
// the introduced kind by its level.
constexpr Intro INTROS[] = {
    {ContentKind::COLOURS, 1},    {ContentKind::SPECIALS, 6}, {ContentKind::GOLD, 7},      {ContentKind::CAGES, 9},
    {ContentKind::MONSTER, 14},   {ContentKind::POINTS, 15},  {ContentKind::ICE, 21},      {ContentKind::FRUITS, 25},
    {ContentKind::HEDGEHOGS, 40}, {ContentKind::STONES, 101}, {ContentKind::BUSH, 141},    {ContentKind::MUSHROOMS, 221},
    {ContentKind::GRASS, 281},    {ContentKind::THIEVES, 351}, {ContentKind::GREEN, 386},  {ContentKind::JELLY, 681},
};

constexpr int HAND_MADE[] = {1, 2, 3, 4, 5, 7, 9, 14, 21, 25, 40, 101, 141, 221, 281, 351, 386, 681};

// The single shared copy, built on first use with `read` false, which makes KeepEasy fall back to
// the rule until a load succeeds.
MapContent& MapData()
{
    static MapContent content;
    return content;
}

// Gate levels (the first level of every second section from section 2) and chest levels (half way
// through each section) as the map places them when its content cannot be read.
bool RuleEasy(int number)
{
    const int s = LevelPlan::SectionOf(number);
    const int start = LevelPlan::SectionStart(s);
    const int end = LevelPlan::SectionEnd(s);
    // Sections count from 0, so sections 2, 4, 6 and so on open with a gate, while 0 and 1 have
    // none.
    if (s >= 2 && s % 2 == 0 && number == start) {
        return true;
    }
    // Integer division rounds down: a section from 21 to 40 has its chest at 21 + 19 / 2 = 30.
    return number == start + (end - start) / 2;
}

} // namespace

// Each part is folded into the running hash and mixed again, so swapping candidate and play gives
// another result. Unsigned overflow wraps by definition, which keeps the value equal on every
// platform. Changing a constant or the order changes every draw made from an existing seed.
uint64_t DrawHash(uint64_t seed, uint64_t level, uint64_t candidate, uint64_t play)
{
    auto mix = [](uint64_t z) {
        z += 0x9e3779b97f4a7c15ULL;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    };
    uint64_t h = mix(seed);
    h = mix(h ^ level);
    h = mix(h ^ (candidate * 0x100000001b3ULL));
    h = mix(h ^ (play * 0xc2b2ae3d27d4eb4fULL));
    return h;
}

int LevelPlan::SectionOf(int number)
{
    // Everything past the second last section's end belongs to the last section, whose own end
    // comes from LEVEL_COUNT and not from the table.
    if (number > Constans::backgrounds[SECTION_COUNT - 2]) {
        return SECTION_COUNT - 1;
    }
    // The table holds each section's last level in rising order. lower_bound finds the first entry
    // not below the number, so a level equal to an entry still belongs to that section.
    auto it = std::lower_bound(Constans::backgrounds.begin(), Constans::backgrounds.end(), number);
    return static_cast<int>(it - Constans::backgrounds.begin());
}

int LevelPlan::SectionStart(int section)
{
    return section <= 0 ? 1 : Constans::backgrounds[static_cast<size_t>(section - 1)] + 1;
}

int LevelPlan::SectionEnd(int section)
{
    return section >= SECTION_COUNT - 1 ? LEVEL_COUNT : Constans::backgrounds[static_cast<size_t>(section)];
}

int LevelPlan::IntroLevel(ContentKind kind)
{
    for (const Intro& i : INTROS) {
        if (i.kind == kind) {
            return i.level;
        }
    }
    return 1;
}

// The window is three levels: 21, 22 and 23 give 21, and 24 gives 0. Where windows overlap the
// earlier row wins, so level 8 gives 6 and not 7. Colours and monsters have no window.
int LevelPlan::RecentIntro(int number)
{
    for (const Intro& i : INTROS) {
        if (i.kind == ContentKind::COLOURS || i.kind == ContentKind::MONSTER) {
            continue;
        }
        if (number >= i.level && number < i.level + 3) {
            return i.level;
        }
    }
    return 0;
}

// Monsters go by the game's table alone; their introduction level does not open later levels to
// them.
bool LevelPlan::Allows(int number, ContentKind kind)
{
    if (kind == ContentKind::MONSTER) {
        return Constans::levelsWithMonster.count(number) > 0;
    }
    return number >= IntroLevel(kind);
}

bool LevelPlan::IsScripted(int number)
{
    const std::vector<int> levels = TutorialScript::ScriptedLevels();
    return std::find(levels.begin(), levels.end(), number) != levels.end();
}

bool LevelPlan::IsHandMade(int number)
{
    return std::find(std::begin(HAND_MADE), std::end(HAND_MADE), number) != std::end(HAND_MADE);
}

const char* LevelPlan::KindName(ContentKind kind)
{
    // Indexed by the enum's value, so the names must keep the order of ContentKind.
    static const char* const NAMES[CONTENT_KIND_COUNT] = {"colours", "specials", "gold", "cages", "monster", "points",
                                                          "ice", "fruits", "hedgehogs", "stones", "bushes",
                                                          "mushrooms", "grass", "thieves", "green", "jellies"};
    return NAMES[static_cast<int>(kind)];
}

double LevelPlan::TargetPassRate(int number)
{
    const int s = SectionOf(number);
    const int start = SectionStart(s);
    const int end = SectionEnd(s);
    const int length = end - start + 1;
    const int place = number - start;
    // The base falls evenly from 0.75 in section 0 to 0.40 in section 33. Up to 0.10 is added at a
    // section's start and fades to nothing at its end.
    double p = 0.75 - 0.35 * static_cast<double>(s) / static_cast<double>(SECTION_COUNT - 1);
    // A section of one level counts as its own end, which avoids dividing by zero.
    const double along = length > 1 ? static_cast<double>(place) / static_cast<double>(length - 1) : 1.0;
    p += 0.10 * (1.0 - along);
    // The last level takes only the larger cut, even when it is also a fifth one. Otherwise places
    // 4, 9, 14 and so on lose 0.20.
    if (number == end) {
        p -= 0.40;
    } else if ((place + 1) % 5 == 0) {
        p -= 0.20;
    }
    // Levels 14 and 65 skip the scripted and introduction floors, but the floor for the first
    // twenty still holds 14 at 0.90.
    const bool excepted = number == 14 || number == 65;
    if (IsScripted(number) && !excepted) {
        p = std::max(p, 0.95);
    }
    if (number <= 20) {
        p = std::max(p, 0.90);
    }
    if (!excepted) {
        const int intro = RecentIntro(number);
        const auto monster = Constans::levelsWithMonster.find(number);
        bool firstMonsters = false;
        if (monster != Constans::levelsWithMonster.end()) {
            // Counts the entries before this one, so "first three" relies on the table iterating
            // in level order.
            int index = 0;
            for (const auto& [level, kind] : Constans::levelsWithMonster) {
                if (level == number) {
                    break;
                }
                ++index;
            }
            firstMonsters = index < 3;
        }
        if (intro > 0 || firstMonsters) {
            p = std::max(p, 0.80);
        }
    }
    // The map's rule for gates and chests, not the map file, so a level's target never moves with it.
    if (RuleEasy(number)) {
        p = std::max(p, 0.45);
    }
    // The end of section 33 comes to 0.40 - 0.40 = 0 before any floor, and is raised to 0.15 here.
    return std::clamp(p, 0.15, 0.95);
}

bool LevelPlan::LoadMapContent(const std::string& contentJsonPath)
{
    std::ifstream in(contentJsonPath);
    if (!in) {
        return false;
    }
    // Filled apart from the shared store, so a file that fails half way leaves the earlier content
    // in place.
    MapContent content;
    try {
        // Absent keys become empty lists or zeros, while malformed text or a value of the wrong
        // type throws and ends in false.
        const nlohmann::json j = nlohmann::json::parse(in);
        for (const auto& g : j.value("gates", nlohmann::json::array())) {
            content.gates.push_back({g.value("level", 0), g.value("requiredAnimals", 0)});
        }
        for (const auto& c : j.value("chests", nlohmann::json::array())) {
            content.chestLevels.push_back(c.value("level", 0));
        }
        for (const auto& a : j.value("animals", nlohmann::json::array())) {
            content.animals.push_back({a.value("id", 0), a.value("level", 0), a.value("tokens", 0)});
        }
    } catch (const std::exception&) {
        return false;
    }
    // A file with neither gates nor chests counts as unread, even if it lists animals.
    content.read = !content.gates.empty() || !content.chestLevels.empty();
    if (content.read) {
        MapData() = content;
    }
    return content.read;
}

const MapContent& LevelPlan::Map() { return MapData(); }

bool LevelPlan::KeepEasy(int number)
{
    const MapContent& map = MapData();
    if (!map.read) {
        return RuleEasy(number);
    }
    for (const MapContent::Gate& g : map.gates) {
        if (g.level == number) {
            return true;
        }
    }
    return std::find(map.chestLevels.begin(), map.chestLevels.end(), number) != map.chestLevels.end();
}

LevelPlan LevelPlan::For(int number)
{
    LevelPlan plan;
    plan.number = number;
    plan.section = SectionOf(number);
    plan.place = number - SectionStart(plan.section);
    plan.sectionLength = SectionEnd(plan.section) - SectionStart(plan.section) + 1;
    plan.target = TargetPassRate(number);
    plan.scripted = IsScripted(number);
    plan.handMade = IsHandMade(number);
    for (const Intro& i : INTROS) {
        if (Allows(number, i.kind)) {
            plan.kinds.push_back(i.kind);
        }
    }
    const int intro = RecentIntro(number);
    if (intro > 0) {
        plan.alone = true;
        for (const Intro& i : INTROS) {
            if (i.level == intro) {
                // Replaces the whole list: level 22 keeps just colours and ice, however many kinds
                // were allowed before.
                plan.kinds = {ContentKind::COLOURS, i.kind};
            }
        }
    }
    if (auto m = Constans::levelsWithMonster.find(number); m != Constans::levelsWithMonster.end()) {
        plan.monster = static_cast<int>(m->second);
        // Must follow the replacement above, which would drop the monster. The search avoids a
        // second entry when Allows has already added it.
        if (std::find(plan.kinds.begin(), plan.kinds.end(), ContentKind::MONSTER) == plan.kinds.end()) {
            plan.kinds.push_back(ContentKind::MONSTER);
        }
    }
    for (size_t i = 0; i < Constans::powerupAvailableOnLevel.size(); ++i) {
        if (Constans::powerupAvailableOnLevel[i] == number) {
            // Table index 0 is power-up 1, which leaves 0 free to mean none.
            plan.powerup = static_cast<int>(i) + 1;
        }
    }
    if (auto f = Constans::levelsWithFree5Moves.find(number); f != Constans::levelsWithFree5Moves.end()) {
        plan.freeFiveMoves = f->second;
    }
    // Rises by one every three sections, from 18 in section 0 to 18 + 33 / 3 = 29 in the last.
    plan.budget = 18 + plan.section / 3;
    plan.keepEasy = RuleEasy(number);
    return plan;
}
