#pragma once
// LevelPlan: what one level number must be before any board is drawn: its map section and place in
// it, the pass rate it aims at, the kinds it may show, and the obligations the game's tables put on
// it (a monster, a power-up to try, the points level, free moves).

#include <cstdint>
#include <string>
#include <vector>

// The kinds of content a level can show, in the order the game introduces them.
enum class ContentKind : int {
    COLOURS,
    SPECIALS,
    GOLD,
    CAGES,
    MONSTER,
    POINTS,
    ICE,
    FRUITS,
    HEDGEHOGS,
    STONES,
    BUSH,
    MUSHROOMS,
    GRASS,
    THIEVES,
    GREEN,
    JELLY,
};
constexpr int CONTENT_KIND_COUNT = 16;

// The map's gates, chests and animals as far as the levels care (read from Map/content.json).
struct MapContent {
    struct Gate {
        int level = 0;
        int requiredAnimals = 0;
    };
    struct Animal {
        int id = 0;
        int level = 0;
        int tokens = 0;
    };
    bool read = false;
    std::vector<Gate> gates;
    std::vector<int> chestLevels;
    std::vector<Animal> animals;
};

// Responsibility: the per-number plan the generator and the checks follow.
struct LevelPlan {
    static constexpr int LEVEL_COUNT = 820;
    static constexpr int SECTION_COUNT = 34;

    int number = 0;
    int section = 0;
    // 0-based place in the section and the section's length.
    int place = 0;
    int sectionLength = 0;
    double target = 0.0;
    // Kinds this level may draw from; `alone` set when a kind introduced just before shows by itself.
    std::vector<ContentKind> kinds;
    bool alone = false;
    bool scripted = false;
    bool handMade = false;
    // The monster kind (MONSTER_TYPE) or 0.
    int monster = 0;
    // The power-up (1..5) this level hands out and teaches, or 0.
    int powerup = 0;
    // Free five-move offers in one attempt (levels the table names), else 0.
    int freeFiveMoves = 0;
    // The moves the objectives are scaled for; the shipped moves come from measurement.
    int budget = 0;
    // Gate or chest levels by the map's rule (every second section's first level from section 2, each
    // section's middle): never hard.
    bool keepEasy = false;

    static LevelPlan For(int number);
    // The pass rate the bot should reach on level `number` within its moves.
    static double TargetPassRate(int number);
    // The first level of a kind (its tutorial level).
    static int IntroLevel(ContentKind kind);
    // The level a kind is introduced at if `number` is one of its first three levels, else 0.
    static int RecentIntro(int number);
    // Whether `kind` may appear on `number` at all.
    static bool Allows(int number, ContentKind kind);
    static bool IsScripted(int number);
    // Levels made by hand in tools/levels/ (1 to 5 and the scripted levels whose tips name cells).
    static bool IsHandMade(int number);
    static int SectionOf(int number);
    static int SectionStart(int section);
    static int SectionEnd(int section);
    static const char* KindName(ContentKind kind);
    // Reads the map's gates, chests and animals; false (and the rule's gate and chest levels stay in
    // use: every second section's first level from section 2, each section's middle) when the file is
    // missing or unreadable.
    static bool LoadMapContent(const std::string& contentJsonPath);
    static const MapContent& Map();
    // The first level behind a gate or a chest's level as the map file places them (the rule when
    // it has not been read): the check holds them not hard.
    static bool KeepEasy(int number);
};

// A 64-bit mix of the parts of a draw: every draw of a level depends on (seed, level, candidate, play).
uint64_t DrawHash(uint64_t seed, uint64_t level, uint64_t candidate, uint64_t play);
