#pragma once
// FacebookManager: the social network's side of the player's account. So far only what the start-up
// asks of it: fetching the player's own picture once signed in.

#include <string>

// Responsibility: the player's social-network picture (friends and their pictures come later).
class FacebookManager {
public:
    static FacebookManager& instance();

    bool profilePictureDownloadInProgress = false;

    // Asks the social network for the player's square 512 px picture and stores it as
    // "profilePicture.png" in the data folder.
    void FetchPlayerProfilePicture();

    static std::string ProfilePicturePath();

private:
    FacebookManager() = default;
};
