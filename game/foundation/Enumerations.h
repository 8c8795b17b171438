#pragma once
// The shared enumerations of the game. Their numbers are stored in level resources, save files, the
// backend's queue and the JSON tables, so every value is fixed; each is its own type so that a value of
// one cannot be passed where another belongs. Convert to and from int with static_cast (or ToInt).

#include <cstdint>
#include <type_traits>

// The code of a board piece: kind * 100 + colour (colours 1..6 and 7 for the hedgehog).
enum class CHIP_ID : int32_t {
    RANDOM = -1,
    CHIP_YELLOW = 1,
    CHIP_ORANGE = 2,
    CHIP_RED = 3,
    CHIP_VOILET = 4,
    CHIP_BLUE = 5,
    CHIP_GREEN = 6,
    CHIP_HEDGEHOG = 7,
    CHIP_YELLOW_HORIZONTAL_LINER = 101,
    CHIP_ORANGE_HORIZONTAL_LINER = 102,
    CHIP_RED_HORIZONTAL_LINER = 103,
    CHIP_VOILET_HORIZONTAL_LINER = 104,
    CHIP_BLUE_HORIZONTAL_LINER = 105,
    CHIP_GREEN_HORIZONTAL_LINER = 106,
    CHIP_HEDGEHOG_HORIZONTAL_LINER = 107,
    CHIP_YELLOW_VERTICAL_LINER = 201,
    CHIP_ORANGE_VERTICAL_LINER = 202,
    CHIP_RED_VERTICAL_LINER = 203,
    CHIP_VOILET_VERTICAL_LINER = 204,
    CHIP_BLUE_VERTICAL_LINER = 205,
    CHIP_GREEN_VERTICAL_LINER = 206,
    CHIP_HEDGEHOG_VERTICAL_LINER = 207,
    CHIP_YELLOW_BOMB = 301,
    CHIP_ORANGE_BOMB = 302,
    CHIP_RED_BOMB = 303,
    CHIP_VOILET_BOMB = 304,
    CHIP_BLUE_BOMB = 305,
    CHIP_GREEN_BOMB = 306,
    CHIP_HEDGEHOG_BOMB = 307,
    RAINBOW = 401,
    BUSH1 = 451,
    BUSH2 = 452,
    BUSH3 = 453,
    FRUITS = 501,
    COIN = 502,
    MUSHROOM_YELLOW = 801,
    MUSHROOM_ORANGE = 802,
    MUSHROOM_RED = 803,
    MUSHROOM_VOILET = 804,
    MUSHROOM_BLUE = 805,
    MUSHROOM_GREEN = 806,
    THIEF_YELLOW = 811,
    THIEF_ORANGE = 812,
    THIEF_RED = 813,
    THIEF_VOILET = 814,
    THIEF_BLUE = 815,
    THIEF_GREEN = 816,
};

// The kind of a level objective; 0 (no member) is an empty slot. Colours share the chip values.
enum class OBJECTIVE_ID : int32_t {
    CHIP_YELLOW = 1,
    CHIP_ORANGE = 2,
    CHIP_RED = 3,
    CHIP_VOILET = 4,
    CHIP_BLUE = 5,
    CHIP_GREEN = 6,
    CHIP_HEDGEHOG = 7,
    BUSH = 451,
    FRUITS = 501,
    POINTS = 1001,
    GOLD_TILES = 1002,
    MUSHROOMS = 1003,
    GRASS = 1004,
    MONSTER = 1005,
    GREEN_TILES = 1006,
    CHAIN = 1007,
    BOX = 1008,
    JELLY_BLOB = 1009,
};

enum class MONSTER_TYPE : int32_t {
    VOLCANO = 1,
    TORNADO = 2,
    SNOWMAN = 3,
    GOLD_MASTER = 4,
    ROBBER = 5,
    POACHER = 6,
    FLOWER = 7,
    GOLEM = 8,
    GNOME = 9,
};

// The guide beside tutorial texts; AUTO is the guide of the current map section.
enum class AVATAR_TYPE : int32_t {
    AUTO = 0,
    ABORIGINE = 1,
    ADVENTURE_SEAKER = 2,
    AFRICAN_GIRL = 3,
    ASIAN_GIRL = 4,
    BEDOUIN = 5,
    CAPITAN = 6,
    CAPITAN2 = 7,
    DRUID = 8,
    DRUID2 = 9,
    ESCIMO = 10,
    ESCIMO_GIRL = 11,
    HAWAI_GIRL = 12,
    PHOTOGRAPHER_GIRL = 13,
    PROFESOR = 14,
    SHAMAN = 15,
    SHAMAN2 = 16,
    ZOOLOGIST = 17,
};

enum class DIRECTION : int32_t { UP = 0, DOWN = 1, RIGHT = 2, LEFT = 3 };

enum class GUI_MODE : int32_t { PORTRAIT = 0, LANDSCAPE_NARROW = 1 };

// Pieces of the frame drawn around the board's cells.
enum class FRAME_ELEMENT : int32_t {
    UP_FULL = 0,
    DOWN_FULL = 1,
    RIGHT_FULL = 2,
    LEFT_FULL = 3,
    CORNER_IN_UP_RIGHT = 4,
    CORNER_IN_UP_LEFT = 5,
    CORNER_IN_DOWN_RIGHT = 6,
    CORNER_IN_DOWN_LEFT = 7,
    UP_CUT_BOTH = 8,
    DOWN_CUT_BOTH = 9,
    RIGHT_CUT_BOTH = 10,
    LEFT_CUT_BOTH = 11,
    UP_CUT_RIGHT = 12,
    UP_CUT_LEFT = 13,
    DOWN_CUT_RIGHT = 14,
    DOWN_CUT_LEFT = 15,
    RIGHT_CUT_UP = 16,
    RIGHT_CUT_DOWN = 17,
    LEFT_CUT_UP = 18,
    LEFT_CUT_DOWN = 19,
    CORNER_OUT_DOWN_LEFT = 20,
    CORNER_OUT_DOWN_RIGHT = 21,
    CORNER_OUT_UP_LEFT = 22,
    CORNER_OUT_UP_RIGHT = 23,
};

// Trail colour of a flying objective effect.
enum class OBCECTIVE_CHARGER_COLOR : int32_t {
    YELLOW = 0,
    ORANGE = 1,
    RED = 2,
    PURPLE = 3,
    BLUE = 4,
    GREEN = 5,
    WHITE = 6,
};

enum class SHOW_CONDITION : int32_t { TIP_EXECUTED = 0, CHIP_ON_BOARD = 1 };

enum class HIDE_CONDITION : int32_t {
    MOUSE_CLICK = 0,
    MAKE_MATCH = 1,
    POWERUP_SELLECTED = 2,
    POWERUP_USED = 3,
};

enum class MAP_SHOW_CONDITION : int32_t { TIP_EXECUTED = 0 };

enum class MAP_HIDE_CONDITION : int32_t { MOUSE_CLICK = 0, PHOTO_ICON_TAPPED = 1, LEVEL_TAPPED = 2 };

// Developer cheats of a running level.
enum class CHEAT_CODE : int32_t { WIN = 0, WIN1MOVE = 1, LOSE = 2 };

// What the active mission counts.
enum class MISSION_TYPE : int32_t {
    PASS_LEVELS = 1,
    PASS_LEVELS_FIRSTTIME = 2,
    COLLECT_STARS = 3,
    FIRE_SUPER_ANIMALS = 4,
    FIRE_RAINBOWS = 5,
    COLLECT_BUTTERFLY = 6,
    COLLECT_OCTOPUSS = 7,
    COLLECT_BIRD = 8,
    COLLECT_TIGER = 9,
};

// The three reward enumerations share one numbering; the count of UNLIMITED_LIVES is minutes.
enum class MISSION_REWARD_TYPE : int32_t {
    PWP_HAMMER = 1,
    PWP_SHUFFLER = 2,
    PWP_INFUSE = 3,
    PWP_CLONNER = 4,
    PWP_RAINBOW = 5,
    BOOSTER_MOVESx3 = 6,
    BOOSTER_LINERSx3 = 7,
    BOOSTER_BOMBSx3 = 8,
    COINS = 9,
    UNLIMITED_LIVES = 10,
};

enum class NOTIFICATION_REWARD_TYPE : int32_t {
    PWP_HAMMER = 1,
    PWP_SHUFFLER = 2,
    PWP_INFUSE = 3,
    PWP_CLONNER = 4,
    PWP_RAINBOW = 5,
    BOOSTER_MOVESx3 = 6,
    BOOSTER_LINERSx3 = 7,
    BOOSTER_BOMBSx3 = 8,
    COINS = 9,
    UNLIMITED_LIVESx6h = 10,
};

enum class WEBHOOK_REWARD_TYPE : int32_t {
    PWP_HAMMER = 1,
    PWP_SHUFFLER = 2,
    PWP_INFUSE = 3,
    PWP_CLONNER = 4,
    PWP_RAINBOW = 5,
    BOOSTER_MOVESx3 = 6,
    BOOSTER_LINERSx3 = 7,
    BOOSTER_BOMBSx3 = 8,
    COINS = 9,
    UNLIMITED_LIVESx6h = 10,
};

// A map chest's reward, numbered differently from the three above (8 coins, 9 bombs).
enum class CHEST_REWARD_TYPE : int32_t {
    PWP_HAMMER = 1,
    PWP_SHUFFLER = 2,
    PWP_INFUSE = 3,
    PWP_CLONNER = 4,
    PWP_RAINBOW = 5,
    BOOSTER_MOVESx3 = 6,
    BOOSTER_LINERSx3 = 7,
    COINS = 8,
    BOOSTER_BOMBSx3 = 9,
};

enum class SPECIAL_OFFER_ITEM_TYPE : int32_t {
    PWP_HAMMER = 1,
    PWP_SHUFFLER = 2,
    PWP_INFUSE = 3,
    PWP_CLONNER = 4,
    PWP_RAINBOW = 5,
};

// The reward of one day of the daily-reward calendar, numbered from 0.
enum class DAYLY_REWARD_TYPE : int32_t {
    PWP_HAMMER = 0,
    PWP_SHUFFLER = 1,
    PWP_INFUSE = 2,
    PWP_CLONNER = 3,
    PWP_RAINBOW = 4,
    LIVEx1 = 5,
    BOOSTER_MOVESx3 = 6,
    UNLIMITED_LIVESx6h = 7,
    COINSx5 = 8,
    COINSx10 = 9,
    COINSx20 = 10,
    BOOSTER_BOMBSx3 = 11,
    BOOSTER_LINERSx3 = 12,
};

// What a real-money purchase buys.
enum class OFFER_ID : int32_t {
    UNKNOWN = 0,
    GOLD_1 = 1,
    GOLD_2 = 2,
    GOLD_3 = 3,
    GOLD_4 = 4,
    GOLD_5 = 5,
    GOLD_6 = 6,
    SPECIAL_OFFER = 7,
};

// Counted changes in the backend's offline queue; POWERUPn is powerups[n-1], BOOSTERn boosters[n-1].
enum class TQD : int32_t {
    COINS = 0,
    TOKENS = 1,
    POWERUP1 = 2,
    POWERUP2 = 3,
    POWERUP3 = 4,
    POWERUP4 = 5,
    POWERUP5 = 6,
    REMOVEADS = 7,
    BOOSTER1 = 8,
    BOOSTER2 = 9,
    BOOSTER3 = 10,
};

// Progression entries in the backend's offline queue.
enum class TQP : int32_t { LEVEL = 0, ANIMAL = 1 };

// The Android store a build is made for.
enum class ANDROID_TARGET : int32_t { GOOGLE = 0, AMAZON = 1 };

// The stored integer of any of the enumerations above.
template <typename E>
    requires std::is_enum_v<E>
constexpr int32_t ToInt(E value)
{
    return static_cast<int32_t>(value);
}

// Values the game relies on being shared between enumerations.
static_assert(ToInt(OBJECTIVE_ID::BUSH) == ToInt(CHIP_ID::BUSH1) && ToInt(OBJECTIVE_ID::FRUITS) == ToInt(CHIP_ID::FRUITS));
static_assert(ToInt(OBJECTIVE_ID::CHIP_HEDGEHOG) == ToInt(CHIP_ID::CHIP_HEDGEHOG));
static_assert(ToInt(CHIP_ID::CHIP_HEDGEHOG_BOMB) == 300 + ToInt(CHIP_ID::CHIP_HEDGEHOG));
static_assert(ToInt(MISSION_REWARD_TYPE::BOOSTER_MOVESx3) == ToInt(NOTIFICATION_REWARD_TYPE::BOOSTER_MOVESx3) &&
              ToInt(NOTIFICATION_REWARD_TYPE::COINS) == ToInt(WEBHOOK_REWARD_TYPE::COINS));
static_assert(ToInt(TQD::POWERUP1) == 2 && ToInt(TQD::BOOSTER1) == 8);
