/*
 * Holds the fixed wording of the reminders as compile-time constants, so reading it needs no
 * loading or set-up. The daily reminders have a set of interchangeable titles and texts, while the
 * other reminders have one pair each. The channel table pairs each identifier with the name people
 * see.
 */
#pragma once
// LocalNotificationsTexts: the reminders' titles and texts, and the channels' names. They stay
// English in every language.

#include <array>
#include <string_view>

struct LocalNotificationsTexts {
    // Must equal the length of both arrays below, so that an index from 0 to 5 is valid in either.
    static constexpr int daylyRewardTextsCount = 6;
    // The \x escapes are UTF-8 bytes. An escape takes in every hex digit after it, so text that
    // starts with 0-9 or a-f directly after one must go in a separate adjacent literal.
    static constexpr std::array<std::string_view, 6> daylyRewardTitles = {
        "Daily gift!",
        "Hooray! \xF0\x9F\xA4\xA9",
        "Your daily gift is ready! \xF0\x9F\x8E\x89",
        "Awesome! \xF0\x9F\x98\x8D",
        "New day, new reward! \xF0\x9F\x90\x88",
        "What is this? \xF0\x9F\xA4\x94",
    };
    static constexpr std::array<std::string_view, 6> daylyRewardDescryptions = {
        "Launch the game to collect your daily reward! \xF0\x9F\x8E\x81",
        "It\xE2\x80\x99s the perfect time to collect your daily reward! \xF0\x9F\x8E\x81",
        "Start the game to collect your daily gift! \xF0\x9F\x8E\x81",
        "Launch the game to pick up your daily reward! \xF0\x9F\x8E\x81",
        "Play the game to collect your daily reward! \xF0\x9F\x8E\x81",
        "Looks like a Daily Gift! \xF0\x9F\x8E\x81",
    };
    static constexpr std::string_view daylyRewardD4Title = "Animals are up to something fun! \xF0\x9F\x8E\x89";
    static constexpr std::string_view daylyRewardD4Descryption = "Launch the game and get a Daily Reward! \xF0\x9F\x8E\x81";
    static constexpr std::string_view daylyRewardD7Title = "Match here, match there! \xF0\x9F\x8E\x89";
    static constexpr std::string_view daylyRewardD7Descryption =
        "Start the game, get a Daily Reward and start matching fun! \xF0\x9F\x8E\x81";
    static constexpr std::string_view livesTitle = "Lives restored! \xE2\x9D\xA4\xEF\xB8\x8F";
    static constexpr std::string_view livesDescryption = "All lives have been restored! Time to play!";
    static constexpr std::string_view missionTitle = "Let\xE2\x80\x99s play now!";
    // $MISSION_TITLE and $HOURS are placeholders. The constant cannot be changed in place, so the
    // values have to be filled into a copy.
    static constexpr std::string_view missionDescryption = "The mission $MISSION_TITLE is about to end in $HOURS hours.";

    struct Channel {
        std::string_view id;
        std::string_view title; // also its description
    };
    static constexpr std::array<Channel, 4> channelsTitles = {{
        {"dayly_rewards", "Daily Rewards"},
        {"lives", "Restored Lives"},
        {"special_gifts", "Special Gifts"},
        {"missions", "Missions"},
    }};
};
