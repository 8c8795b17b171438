#pragma once
// The pictures of the curtain and the HUD counters by sprite name: the curtain's paw, the heart,
// coin, token and infinity signs.

// Responsibility: registers the curtain's and counters' sprite recipes.
class FoundationArt {
public:
    static constexpr const char* PAW = "fader_paw";
    static constexpr const char* HEART = "hud_heart";
    static constexpr const char* COIN = "hud_coin";
    static constexpr const char* TOKEN = "hud_token";
    static constexpr const char* INFINITY_SIGN = "hud_infinity";
    static constexpr const char* STRIP = "hud_strip";

    // Adds the sprites to the art catalogue (once).
    static void Register();
};
