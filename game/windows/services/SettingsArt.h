#pragma once
// SettingsArt: the pictures of the settings, support and promotion windows (switch track and knob,
// button icons, the avatar placeholder, the present) and the made-up promoted game: its logo, its
// banner and a six-frame flipbook clip that stands in for its video.

#include <string>

#include "engine/anim/AnimationClip.h"

// Responsibility: registers the settings windows' art and finds the promotion's clips by name.
class SettingsArt {
public:
    SettingsArt() = delete;

    static constexpr const char* ICON_SETTINGS = "settings/icon_settings";
    static constexpr const char* SWITCH_TRACK = "settings/switch_track";
    static constexpr const char* SWITCH_KNOB = "settings/switch_knob";
    static constexpr const char* ICON_SOUND = "settings/icon_sound";
    static constexpr const char* ICON_MUSIC = "settings/icon_music";
    static constexpr const char* ICON_LIKE = "settings/icon_like";
    static constexpr const char* ICON_LEADERBOARD = "settings/icon_leaderboard";
    static constexpr const char* ICON_INVITE = "settings/icon_invite";
    static constexpr const char* ICON_RATE = "settings/icon_rate";
    static constexpr const char* ICON_SUPPORT = "settings/icon_support";
    static constexpr const char* ICON_CREDITS = "settings/icon_credits";
    static constexpr const char* ICON_PAGE = "settings/icon_page";
    static constexpr const char* AVATAR_PLACEHOLDER = "settings/avatar_placeholder";
    static constexpr const char* PROFILE_PICTURE = "settings/profile_picture";
    static constexpr const char* PRESENT = "settings/present";
    static constexpr const char* RATE_STARS = "settings/rate_stars";
    static constexpr const char* NEW_VERSION = "settings/new_version";
    static constexpr const char* PROMO_VIDEO = "CrossPromo/qelVideo";
    static constexpr const char* PROMO_LOGO = "CrossPromo/qelLogo";
    static constexpr const char* PROMO_BANER = "CrossPromo/qelBaner";
    static constexpr int PROMO_FRAMES = 6;

    static void Register();
    // The clip of that name among the promotion clips; null for another name.
    static const engine::anim::AnimationClip* FindClip(const std::string& name);
};
