#pragma once
// PlayGamesPlatformHelper: initialises the platform games service once, asking for a server
// authorisation code (the backend's credential) without forcing a refresh token.

// Responsibility: the games-service client's one-time set-up.
class PlayGamesPlatformHelper {
public:
    PlayGamesPlatformHelper() = delete;

    static bool Initialized() { return initialized; }
    static void Initialize();
    // Forgets the set-up (tests).
    static void Reset() { initialized = false; }

private:
    static bool initialized;
};
