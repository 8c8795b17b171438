#pragma once
// MapContent: what stands on the map besides the pins, read from the resource "Map/content": the
// animals (id, unlocking level, price in tokens), the photo gates (level, photographs needed) and
// the chests (id, level, rewards). A missing or unparsable resource gives a map without any of them;
// entries that break the forms (see resources/Map/README.md) are left out with a log line.

#include <string>
#include <string_view>
#include <vector>

// Responsibility: the map's authored content and its checks.
class MapContent {
public:
    static constexpr const char* RESOURCE = "Map/content";
    static constexpr int ANIMALS = 114;
    static constexpr int DEFAULT_PRICE = 35;

    struct AnimalEntry {
        int id = 0;
        int level = 0;
        int tokens = DEFAULT_PRICE;
    };
    struct GateEntry {
        int level = 0;
        int requiredAnimals = 0;
    };
    struct RewardEntry {
        int type = 0; // CHEST_REWARD_TYPE, 1..9
        int count = 0;
    };
    struct ChestEntry {
        int id = 0;
        int level = 0;
        std::vector<RewardEntry> rewards;
    };

    std::vector<AnimalEntry> animals; // in id order
    std::vector<GateEntry> gates;     // in level order
    std::vector<ChestEntry> chests;   // in level order, then id

    // Reads and checks the resource.
    static MapContent Load();
    // Checks a text (tests, tools); `problems` collects one line per entry left out.
    static MapContent Parse(std::string_view text, std::vector<std::string>* problems = nullptr);

    // The animal unlocked by a level, or null.
    const AnimalEntry* AnimalOfLevel(int level) const;
    const AnimalEntry* Animal(int id) const;
};
