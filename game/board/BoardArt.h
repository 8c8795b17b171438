#pragma once
// The board's pictures by sprite name: pieces in their three sets, specials, cells, layers, frame.

#include <string>

// Responsibility: registers the board's sprite recipes and names the sprite of each piece and layer.
class BoardArt {
public:
    // Adds every board sprite to the art catalogue (once).
    static void Register();

    // The sprite of a piece; empty for a code that has no picture.
    static std::string ChipSprite(int id, bool isMushroom, bool isThief);
    // The one picture of a piece for every other screen (objective and mission icons, the editor, the
    // level list): a piece code as levels and objectives spell it (1..7 the animals by colour, specials,
    // 451..453, 501, 502, 801..806 mushrooms, 811..816 thieves). Registers the art first; empty for a
    // code that is no piece.
    static std::string PieceSprite(int code);
    static std::string BaseSprite(int r, int c);
    static std::string GoldSprite(int level);
    static std::string IceSprite(int level);
    static std::string CageSprite(int level);
    static std::string StoneSprite(int level);
    static std::string JellySprite(int jellyBlobLevel);
    static std::string GrassSprite();
    static std::string GreenTileSprite();
    static std::string MonsterTileSprite();
    // The picture of a board monster by kind 1..9 (registers the art first); empty for any other kind.
    static std::string MonsterSprite(int kind);
    static std::string SelectorSprite();
    static std::string FrameSprite(int element);
    // The tools and after-move effects: hint arrow, hammer blow, grass leaf, clonner sparkle, the
    // dot flying from a power-up button, a stolen move's badge.
    static std::string TipArrowSprite();
    static std::string HammerSprite();
    static std::string LeafSprite();
    static std::string SparkleSprite();
    static std::string ToolGlowSprite();
    static std::string StolenMoveSprite();
    // The monster's stand: a rounded plate over its block, its frame (cracked from 3 health), the
    // defeated monster's stars, its health bar and the badge of moves to the next attack.
    static std::string MonsterPlateSprite();
    static std::string MonsterFrameSprite(bool broken);
    static std::string MonsterDizzySprite();
    static std::string MonsterBarSprite(bool fill);
    static std::string MonsterBadgeSprite();
    // The projectile of an attack by monster kind; `variant` is the cage level (1..3) for the poacher
    // and 1 for the opened flower; the tornado's whirl, the gnome.
    static std::string MonsterProjectileSprite(int kind, int variant = 0);

    // Pixels per board cell of every board sprite.
    static constexpr int CELL_PIXELS = 100;
    static constexpr int MONSTER_KINDS = 9;

private:
    static void RegisterTools();
    static void RegisterMonster();
};
