/*
 * Turns the JSON text of the map content into checked lists of animals, gates and chests. Load
 * fetches the resource text and hands it to Parse, which reads the lists in a fixed order: animals
 * first, because each gate is measured against the animals already accepted. An entry that fails a
 * check is reported through the Checker and skipped while the rest of its list goes on, so one bad
 * entry does not cost the whole map. The lookups then scan the finished animal list.
 */
#include "game/map/MapContent.h"

#include <algorithm>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/foundation/Constans.h"
#include "game/foundation/JsonResource.h"

namespace {

constexpr std::string_view OWNER = "Map content";

// Sends each rejected entry to the log and, when the caller passed a list, to that list as well.
// The list is borrowed, not owned, and may be null, as it is when Load calls Parse.
class Checker {
public:
    explicit Checker(std::vector<std::string>* sink) : problems(sink) {}
    void Drop(const std::string& what)
    {
        engine::log::Warning("Map content: {} left out", what);
        if (problems != nullptr) {
            problems->push_back(what);
        }
    }

private:
    std::vector<std::string>* problems;
};

// Returns false only when the entry must be dropped. An absent or null optional key counts as
// success and leaves out untouched, so the caller's default survives. A number written as 35.0 is
// a float to the JSON library and is refused.
bool ReadInt(const nlohmann::json& entry, const char* key, int& out, bool required)
{
    auto it = entry.find(key);
    if (it == entry.end() || it->is_null()) {
        return !required;
    }
    if (!it->is_number_integer()) {
        return false;
    }
    // The range is checked in the wide type before the cast: 3000000000 is refused here instead of
    // being squeezed into an int.
    long long v = it->get<long long>();
    if (v < -1000000 || v > 1000000) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

// Returns a pointer into root, valid only while root lives. A missing list gives null silently,
// since a map may have none of that kind; a value of another type gives null and is reported.
const nlohmann::json* Array(const nlohmann::json& root, const char* key, Checker& check)
{
    auto it = root.find(key);
    if (it == root.end()) {
        return nullptr;
    }
    if (!it->is_array()) {
        check.Drop(std::string("'") + key + "' (not a list)");
        return nullptr;
    }
    return &*it;
}

} // namespace

MapContent MapContent::Load()
{
    std::string text;
    try {
        text = engine::Resources::LoadText(RESOURCE);
    } catch (const std::exception& e) {
        engine::log::Error("Map content: '{}' cannot be read ({}); the map has no animals, gates or chests", RESOURCE, e.what());
        return {};
    }
    return Parse(text);
}

MapContent MapContent::Parse(std::string_view text, std::vector<std::string>* problems)
{
    MapContent content;
    std::optional<nlohmann::json> root = JsonResource::Parse(text, RESOURCE, OWNER);
    // This return comes before the Checker exists, so a text that fails to parse leaves problems
    // untouched. An empty list of problems therefore does not prove that anything was read.
    if (!root) {
        return content; // logged: no animals, gates or chests
    }
    Checker check(problems);
    const int maxLevel = Constans::maxLevel;

    if (const nlohmann::json* list = Array(*root, "animals", check)) {
        std::set<int> ids;
        for (size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& e = (*list)[i];
            AnimalEntry a;
            // Until the id is read, the entry is named by its 1-based position in the list;
            // afterwards by its id.
            std::string where = "animal " + std::to_string(i + 1);
            // tokens is optional: without it the entry keeps DEFAULT_PRICE, 35.
            if (!e.is_object() || !ReadInt(e, "id", a.id, true) || !ReadInt(e, "level", a.level, true) ||
                !ReadInt(e, "tokens", a.tokens, false)) {
                check.Drop(where + " (id, level or tokens missing or not a number)");
                continue;
            }
            where = "animal " + std::to_string(a.id);
            if (a.id < 1 || a.id > ANIMALS) {
                check.Drop(where + " (id outside 1-114)");
            } else if (!ids.insert(a.id).second) {
                // The id is claimed before the level and price are checked, so an entry dropped
                // for a bad level still makes a later entry with the same id a repeat.
                check.Drop(where + " (repeated id)");
            } else if (a.level < 1 || a.level > maxLevel) {
                check.Drop(where + " (level outside 1-820)");
            } else if (a.tokens < 1) {
                check.Drop(where + " (price below 1)");
            } else {
                content.animals.push_back(a);
            }
        }
        std::sort(content.animals.begin(), content.animals.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    }

    if (const nlohmann::json* list = Array(*root, "gates", check)) {
        std::set<int> levels;
        for (size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& e = (*list)[i];
            GateEntry g;
            if (!e.is_object() || !ReadInt(e, "level", g.level, true) || !ReadInt(e, "requiredAnimals", g.requiredAnimals, true)) {
                check.Drop("gate " + std::to_string(i + 1) + " (level or requiredAnimals missing or not a number)");
                continue;
            }
            std::string where = "gate at level " + std::to_string(g.level);
            // What a player can have photographed by then: the animals before the gate, bought
            // cheapest first with two stars a level.
            std::vector<int> prices;
            // Only accepted animals on levels strictly below the gate count. An animal on the
            // gate's own level does not help, and without any animals each gate fails the checks
            // below.
            for (const AnimalEntry& a : content.animals) {
                if (a.level < g.level) {
                    prices.push_back(a.tokens);
                }
            }
            std::sort(prices.begin(), prices.end());
            long long cost = 0;
            // The second bound keeps the sum inside the list when a gate asks for more animals
            // than there are; that case is rejected by its own check further down.
            for (int k = 0; k < g.requiredAnimals && k < static_cast<int>(prices.size()); ++k) {
                cost += prices[static_cast<size_t>(k)];
            }
            if (g.level < 2 || g.level > maxLevel) {
                check.Drop(where + " (level outside 2-820)");
            } else if (!levels.insert(g.level).second) {
                check.Drop(where + " (a second gate on one level)");
            } else if (g.requiredAnimals < 1) {
                check.Drop(where + " (asks for no photograph)");
            } else if (g.requiredAnimals > static_cast<int>(prices.size())) {
                check.Drop(where + " (asks more photographs than animals stand before it)");
            } else if (cost > 2LL * (g.level - 1)) {
                check.Drop(where + " (two stars a level before it cannot buy its photographs)");
            } else {
                content.gates.push_back(g);
            }
        }
        std::sort(content.gates.begin(), content.gates.end(), [](const auto& a, const auto& b) { return a.level < b.level; });
    }

    if (const nlohmann::json* list = Array(*root, "chests", check)) {
        std::set<int> ids;
        for (size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& e = (*list)[i];
            ChestEntry c;
            if (!e.is_object() || !ReadInt(e, "id", c.id, true) || !ReadInt(e, "level", c.level, true)) {
                check.Drop("chest " + std::to_string(i + 1) + " (id or level missing or not a number)");
                continue;
            }
            std::string where = "chest " + std::to_string(c.id);
            if (!ids.insert(c.id).second) {
                check.Drop(where + " (repeated id)");
                continue;
            }
            if (c.level < 1 || c.level > maxLevel) {
                check.Drop(where + " (level outside 1-820)");
                continue;
            }
            // A chest without rewards, or with a rewards value that is not a list, is still kept
            // with an empty list. A bad reward likewise drops only itself, not its chest.
            auto rewards = e.find("rewards");
            if (rewards != e.end() && rewards->is_array()) {
                for (size_t k = 0; k < rewards->size(); ++k) {
                    const nlohmann::json& r = (*rewards)[k];
                    RewardEntry item;
                    std::string rwhere = where + " reward " + std::to_string(k + 1);
                    if (!r.is_object() || !ReadInt(r, "type", item.type, true) || !ReadInt(r, "count", item.count, true)) {
                        check.Drop(rwhere + " (type or count missing or not a number)");
                    } else if (item.type < 1 || item.type > 9) {
                        check.Drop(rwhere + " (type outside 1-9)");
                    } else if (item.count < 1) {
                        check.Drop(rwhere + " (count below 1)");
                    } else {
                        c.rewards.push_back(item);
                    }
                }
            } else if (rewards != e.end()) {
                check.Drop(where + " rewards (not a list)");
            }
            content.chests.push_back(c);
        }
        std::stable_sort(content.chests.begin(), content.chests.end(), [](const auto& a, const auto& b) { return a.level < b.level; });
    }
    return content;
}

// Animals are sorted by id, so if two share a level the one with the lower id is returned. The
// pointer aims into the animals vector and is lost when that vector changes or goes away.
const MapContent::AnimalEntry* MapContent::AnimalOfLevel(int level) const
{
    for (const AnimalEntry& a : animals) {
        if (a.level == level) {
            return &a;
        }
    }
    return nullptr;
}

const MapContent::AnimalEntry* MapContent::Animal(int id) const
{
    for (const AnimalEntry& a : animals) {
        if (a.id == id) {
            return &a;
        }
    }
    return nullptr;
}
