#pragma once
// MapRewardArt: the pictures of the calendar and the missions, by sprite name: the thirteen
// calendar rewards, the seven presents (one colour per day), the nine mission icons (the collect
// missions show the board's animal of their colour) and the ten mission reward pictures.

#include <string>

// Responsibility: registers and names the calendar's and the missions' sprites.
class MapRewardArt {
public:
    static constexpr const char* GLOW = "map_reward_glow";
    static constexpr const char* BAR_BACK = "map_mission_bar_back";
    static constexpr const char* BAR_FILL = "map_mission_bar_fill";
    static constexpr const char* KNOB = "map_mission_knob";
    static constexpr const char* CAUTION = "map_mission_caution";
    static constexpr const char* TOOLTIP = "map_mission_tooltip";
    static constexpr const char* SPLASH = "map_mission_splash";
    static constexpr const char* MISSION_BUTTON = "map_mission_button";

    static void Register();
    // DAYLY_REWARD_TYPE 0 to 12 (anything else: the first).
    static std::string CallendarIcon(int reward);
    // Day 1 to 7.
    static std::string Present(int day);
    // MISSION_TYPE 1 to 9.
    static std::string MissionIcon(int type);
    // MISSION_REWARD_TYPE 1 to 10.
    static std::string RewardPicture(int type);
    // The mission window's characters 0 to 5 and decorations 2, 4 and 7.
    static std::string MissionCharacter(int index);
    static std::string MissionDecor(int index);
    // How many of a calendar reward's item it gives (coins 5, 10, 20; others 1; 6 h of lives "6h").
    static std::string CallendarCaption(int reward);
};
