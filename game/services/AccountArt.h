#pragma once
// AccountArt: the pictures of the sign-in windows, the connection icon and the friends' pictures:
// the three neutral provider icons, the two connection states, the avatar frame and placeholder.

// Responsibility: registers the account pictures once.
class AccountArt {
public:
    static constexpr const char* PROVIDER_SOCIAL = "account_people";
    static constexpr const char* PROVIDER_GAMES = "account_gamepad";
    static constexpr const char* PROVIDER_SIGNIN = "account_key";
    static constexpr const char* CONNECTED = "account_connected";
    static constexpr const char* DISCONNECTED = "account_disconnected";
    static constexpr const char* AVATAR_PLACEHOLDER = "account_avatar_placeholder";
    static constexpr const char* AVATAR_FRAME = "account_avatar_frame";

    static void Register();
};
