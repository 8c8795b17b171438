#pragma once
// FacebookManager: the social network's side of the player's account: the player's and the
// friends' pictures, downloaded through graph requests and kept as PNG files in the data folder, and
// the friends' leaderboard rows of the level whose pre-level window was filled last.
//
// Friend ids become file names and graph paths, so only ids of [0-9A-Za-z_-]{1,64} are used.
// Pictures are written whole (a temporary file renamed over the old one); pictures of width 0 or
// sides over MAX_PICTURE_SIDE are refused, on download and on reading.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/services/FacebookFriend.h"

// Responsibility: the social pictures on disk and the shared leaderboard rows.
class FacebookManager {
public:
    static constexpr int MAX_PICTURE_SIDE = 2048;

    static FacebookManager& instance();

    std::vector<FacebookLevelStat> actualLevelLeaderboard;
    // The game friends the map fetched on its last visit (the leaderboard window lists them).
    std::vector<FacebookFriend> facebookFriends;
    bool profilePictureDownloadInProgress = false;
    bool friendProfilePictureDownloadInProgress = false;
    // Set by the login window after a sign-in on the map: the map shows the new picture once the
    // download is over.
    bool waitForProfilePictureOnMap = false;

    // Asks the social network for the player's square 512 px picture and stores it as
    // "profilePicture.png" in the data folder.
    void FetchPlayerProfilePicture();
    // Downloads the missing pictures of these friends one at a time, from the end of the list;
    // pictures already on disk are never downloaded again.
    void FetchFriendsProfilePictures(std::vector<std::string> ids);

    // The map's friends are forgotten (disconnect): the map registers what that means while it runs.
    void ForgetFriendsOnMap();
    std::function<void()> forgetFriendsOnMap;

    static std::string ProfilePicturePath();
    static std::string FriendPicturePath(const std::string& id);
    // A social id that may name a file and a graph path.
    static bool ValidFriendId(const std::string& id);
    // The picture of a file as a sprite of that name; "" when there is no file or it is refused
    // (the caller keeps its placeholder). `width` gets the picture's width.
    static std::string LoadPicture(const std::string& path, const std::string& spriteName, int* width = nullptr);
    // The pictures as sprites, "" while there is none: the player's (only while signed in to the
    // social network) and a friend's. Until the map lends its avatars' pictures, these read the files.
    static std::string PlayerPictureSprite();
    static std::string FriendPictureSprite(const std::string& id);

    // Forgets the state of the run (tests).
    void Reset();

private:
    FacebookManager() = default;
    void NextFriendPicture(std::shared_ptr<std::vector<std::string>> ids);
    uint64_t chain = 0;
};
