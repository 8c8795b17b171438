#pragma once
// ObjectiveIcons: the pictures of the objective views. Pieces and layers come from the board's own art,
// so an objective looks like what the player clears; the nine monsters are the board monster's
// pictures. The HUD's table has no green-tile entry, so its last three entries sit one place lower
// than in the windows' table.

#include <string>
#include <vector>

// Responsibility: the two icon tables, the monster pictures and the views' shared marks.
class ObjectiveIcons {
public:
    static constexpr int HUD_ENTRIES = 16;
    static constexpr int WINDOW_ENTRIES = 17;
    static constexpr int MONSTERS = 9;

    // Sprite names by index (entry 0 of the HUD table is the empty slot's blank picture).
    static const std::vector<std::string>& HudSprites();
    static const std::vector<std::string>& WindowSprites();
    // By monster kind - 1.
    static const std::vector<std::string>& MonsterSprites();

    // The index of an objective kind in a table; -1 where the table has none (points, monster and,
    // in the HUD, green tiles have their own containers; unknown kinds).
    static int HudIndex(int id);
    static int WindowIndex(int id);

    // The entry of a table, or empty with one log line per kind when the table has none.
    static std::string Pick(const std::vector<std::string>& table, int index, int id);
    // The monster's picture, or empty with one log line per kind outside 1..9.
    static std::string Monster(const std::vector<std::string>& monsters, int monsterId);

    // The done mark, the count badge and the points star.
    static std::string TickSprite();
    static std::string BadgeSprite();
    static std::string WideBadgeSprite();
    static std::string PointsSprite();

    // Adds the composed icons and marks to the art catalogue (once).
    static void Register();
};
