#pragma once
// FacebookFriend and FacebookLevelStat: a social friend who plays the game (the map's friends list,
// the friends' leaderboard) and one row of a friends' level leaderboard.

#include <string>


class FacebookFriend {
public:
    std::string id;   // the friend's social id (none for the player's own entry)
    int maxLevel = 0; // the highest level passed
    std::string name;
    bool isMe = false;
};

class FacebookLevelStat {
public:
    std::string id;
    std::string name;
    int score = 0;
    bool isMe = false;
    std::string sprite; // the picture shown (a sprite name), "" for none
};
