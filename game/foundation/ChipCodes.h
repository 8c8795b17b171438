#pragma once
// ChipCodes: what a piece code (a CHIP_ID value) is and how codes are made; the one place the board,
// the level check and the level source ask.
//
// A code is kind * 100 + colour: kind 0 plain, 1 horizontal line destroyer, 2 vertical line
// destroyer, 3 bomb; colours 1..6 and 7 for the hedgehog. Above them stand the rainbow, the three
// bush levels, fruits and the coin, which have no colour. Level data also spells a mushroom as
// 800 + colour and a thief as 810 + colour (colours 1..6); on the board these are flags of a plain
// or special piece, so 801..816 are level codes, never a piece's own code.

#include "game/foundation/Enumerations.h"

class ChipCodes {
public:
    ChipCodes() = delete;

    static constexpr int KIND_PLAIN = 0;
    static constexpr int KIND_HORIZONTAL_LINER = 1;
    static constexpr int KIND_VERTICAL_LINER = 2;
    static constexpr int KIND_BOMB = 3;
    static constexpr int KIND_RAINBOW = 4;

    static constexpr int FIRST_COLOUR = ToInt(CHIP_ID::CHIP_YELLOW);
    static constexpr int LAST_COLOUR = ToInt(CHIP_ID::CHIP_HEDGEHOG);
    // Mushrooms, thieves and jellies come in the six animal colours only.
    static constexpr int LAST_ANIMAL_COLOUR = ToInt(CHIP_ID::CHIP_GREEN);

    static constexpr int RAINBOW = ToInt(CHIP_ID::RAINBOW);
    static constexpr int BUSH1 = ToInt(CHIP_ID::BUSH1);
    static constexpr int BUSH3 = ToInt(CHIP_ID::BUSH3);
    static constexpr int FRUITS = ToInt(CHIP_ID::FRUITS);
    static constexpr int COIN = ToInt(CHIP_ID::COIN);

    // What a fired rainbow strikes besides a colour (0..99) or a special's code: its second argument.
    // A rainbow hit by a destroyer, the hammer or the finisher strikes a random third of the board;
    // two rainbows swapped together strike the odd rows from the first and the even rows from the second.
    static constexpr int RAINBOW_STRIKES_RANDOM_THIRD = 402;
    static constexpr int RAINBOW_STRIKES_ODD_ROWS = 403;
    static constexpr int RAINBOW_STRIKES_EVEN_ROWS = 404;
    // Second arguments below this are colours.
    static constexpr int RAINBOW_STRIKE_COLOURS_END = 100;

    static constexpr int Colour(int code) { return code % 100; }
    static constexpr int Kind(int code) { return code / 100; }
    static constexpr int Make(int kind, int colour) { return kind * 100 + colour; }
    static constexpr int HorizontalLiner(int colour) { return Make(KIND_HORIZONTAL_LINER, colour); }
    static constexpr int VerticalLiner(int colour) { return Make(KIND_VERTICAL_LINER, colour); }
    static constexpr int Bomb(int colour) { return Make(KIND_BOMB, colour); }

    static constexpr bool IsColour(int colour) { return colour >= FIRST_COLOUR && colour <= LAST_COLOUR; }
    static constexpr bool IsAnimalColour(int colour) { return colour >= FIRST_COLOUR && colour <= LAST_ANIMAL_COLOUR; }

    static constexpr bool IsOfKind(int code, int kind) { return code > 0 && Kind(code) == kind && IsColour(Colour(code)); }
    static constexpr bool IsPlain(int code) { return IsOfKind(code, KIND_PLAIN); }
    static constexpr bool IsHorizontalLiner(int code) { return IsOfKind(code, KIND_HORIZONTAL_LINER); }
    static constexpr bool IsVerticalLiner(int code) { return IsOfKind(code, KIND_VERTICAL_LINER); }
    static constexpr bool IsLiner(int code) { return IsHorizontalLiner(code) || IsVerticalLiner(code); }
    static constexpr bool IsBomb(int code) { return IsOfKind(code, KIND_BOMB); }
    static constexpr bool IsRainbow(int code) { return code == RAINBOW; }
    // What a match, a hit or the finisher sets off.
    static constexpr bool IsSpecial(int code) { return IsLiner(code) || IsBomb(code) || IsRainbow(code); }
    static constexpr bool IsBush(int code) { return code >= BUSH1 && code <= BUSH3; }
    static constexpr bool IsFruits(int code) { return code == FRUITS; }
    static constexpr bool IsCoin(int code) { return code == COIN; }
    // Plain pieces, line destroyers and bombs: the codes that carry a colour for matching.
    static constexpr bool IsColoured(int code) { return IsPlain(code) || IsLiner(code) || IsBomb(code); }
    // Two codes match when both lie in 0..400 and share a colour (the rainbow and above match nothing).
    static constexpr bool IsMatchable(int code) { return code >= 0 && code < RAINBOW; }
    static constexpr bool Matches(int a, int b) { return IsMatchable(a) && IsMatchable(b) && Colour(a) == Colour(b); }
    // The codes a piece on the board may have.
    static constexpr bool IsValid(int code)
    {
        return IsColoured(code) || IsRainbow(code) || IsBush(code) || IsFruits(code) || IsCoin(code);
    }

    // Level data: a mushroom (800 + colour) or a thief (810 + colour) of an animal colour.
    static constexpr int MUSHROOM_BASE = ToInt(CHIP_ID::MUSHROOM_YELLOW) - 1;
    static constexpr int THIEF_BASE = ToInt(CHIP_ID::THIEF_YELLOW) - 1;
    static constexpr bool IsMushroomCode(int value)
    {
        return value > MUSHROOM_BASE && IsAnimalColour(value - MUSHROOM_BASE);
    }
    static constexpr bool IsThiefCode(int value) { return value > THIEF_BASE && IsAnimalColour(value - THIEF_BASE); }
    static constexpr int MushroomCode(int colour) { return MUSHROOM_BASE + colour; }
    static constexpr int ThiefCode(int colour) { return THIEF_BASE + colour; }
    // The piece a level value stands for (the colour of a mushroom or thief code, else the value).
    static constexpr int PieceOfLevelCode(int value)
    {
        return IsMushroomCode(value) ? value - MUSHROOM_BASE : IsThiefCode(value) ? value - THIEF_BASE : value;
    }
    // A starting cell of level data: random (-1), empty (0), a piece, a mushroom or a thief.
    static constexpr bool IsLevelCellCode(int value)
    {
        return value == ToInt(CHIP_ID::RANDOM) || value == 0 || IsValid(value) || IsMushroomCode(value)
            || IsThiefCode(value);
    }
    // What a creator may hand out: a piece or a mushroom; a thief is a flag the creator cannot queue.
    static constexpr bool IsQueueCode(int value) { return IsValid(value) || IsMushroomCode(value); }
};

static_assert(ChipCodes::IsValid(ToInt(CHIP_ID::CHIP_HEDGEHOG_BOMB)) && ChipCodes::Colour(307) == 7);
static_assert(!ChipCodes::IsMushroomCode(807) && !ChipCodes::IsThiefCode(817) && !ChipCodes::IsMushroomCode(800));
static_assert(ChipCodes::IsMushroomCode(ToInt(CHIP_ID::MUSHROOM_GREEN)) && ChipCodes::IsThiefCode(ToInt(CHIP_ID::THIEF_YELLOW)));
static_assert(ChipCodes::MushroomCode(5) == ToInt(CHIP_ID::MUSHROOM_BLUE) && ChipCodes::ThiefCode(3) == ToInt(CHIP_ID::THIEF_RED));
