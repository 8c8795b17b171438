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
    static std::string BaseSprite(int r, int c);
    static std::string GoldSprite(int level);
    static std::string IceSprite(int level);
    static std::string CageSprite(int level);
    static std::string StoneSprite(int level);
    static std::string JellySprite(int jellyBlobLevel);
    static std::string GrassSprite();
    static std::string GreenTileSprite();
    static std::string MonsterTileSprite();
    static std::string SelectorSprite();
    static std::string FrameSprite(int element);

    // Pixels per board cell of every board sprite.
    static constexpr int CELL_PIXELS = 100;
};
