// Tutorial tips: the builders' edge cases, the show and hide tests, and the script table's own rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/level/TutorialScript.h"
#include "game/level/TutorialTip.h"

namespace {

using Cells = std::vector<VectorGeneric2<int>>;

// Cells come in as flat arrays of row and column: {1, 2, 3, 4} means (1,2) and (3,4). An array of
// odd length is dropped whole, so {1, 2, 3} does not even add (1,2).
TEST(TutorialTipTest, BuildersFillOnlyWhatTheySay)
{
    TutorialTip tip(3);
    EXPECT_TRUE(tip.active);
    EXPECT_FALSE(tip.showHand);
    EXPECT_FALSE(tip.showCircle);
    EXPECT_EQ(tip.text, "");

    tip.AddEnabledTiles({1, 2, 3});
    tip.AddEnabledTiles({});
    tip.AddOverlayElement({4});
    EXPECT_TRUE(tip.enabledTiles.empty()) << "an odd or empty array adds nothing";
    EXPECT_TRUE(tip.overlayElements.empty());
    tip.AddEnabledTiles({1, 2, 3, 4});
    EXPECT_EQ(tip.enabledTiles, (Cells{{1, 2}, {3, 4}}));

    TutorialTip all(1);
    // The cells go in row by row, so cell (r, c) of an 8x8 board lands at index r * 8 + c, from
    // (0,0) at 0 to (7,7) at 63.
    all.EnableAllTiles(8);
    ASSERT_EQ(all.enabledTiles.size(), 64u);
    EXPECT_EQ(all.enabledTiles.front(), VectorGeneric2<int>(0, 0));
    EXPECT_EQ(all.enabledTiles[1], VectorGeneric2<int>(0, 1)) << "rows outer";
    EXPECT_EQ(all.enabledTiles.back(), VectorGeneric2<int>(7, 7));

    // Two cells make a hand that moves between them, one cell a hand that stays put. A later call
    // replaces an earlier one and also takes back lerpHand.
    tip.AddHand(4, 2, 5, 2, 90.0f);
    EXPECT_TRUE(tip.showHand && tip.lerpHand);
    tip.AddHand(1, 1, 0.0f);
    EXPECT_TRUE(tip.showHand);
    EXPECT_FALSE(tip.lerpHand);

    tip.AddShowCondition(SHOW_CONDITION::TIP_EXECUTED, 1);
    tip.AddShowCondition(SHOW_CONDITION::TIP_EXECUTED, 2);
    // The conditions are keyed by their kind, so a tip cannot wait for two other tips; the last
    // one given counts.
    EXPECT_EQ(tip.showConditions.size(), 1u);
    EXPECT_EQ(tip.showConditions.at(SHOW_CONDITION::TIP_EXECUTED), 2) << "a second condition of one kind replaces the first";
}

TEST(TutorialTipTest, ShowAndHideConditions)
{
    // Builds a tip from optional parts. An empty optional leaves the condition out altogether,
    // which is not the same as a condition that fails.
    auto tip = [](std::optional<SHOW_CONDITION> show, int param, std::optional<HIDE_CONDITION> hide, bool busyOk) {
        TutorialTip t(5);
        if (show) t.AddShowCondition(*show, param);
        if (hide) t.AddHideCondition(*hide, 0);
        if (busyOk) t.ShowEvenWhenBoardIsBusy();
        return t;
    };
    TutorialTipContext idle;
    TutorialTipContext busy;
    busy.boardBusy = true;
    TutorialTipContext coin;
    coin.coinOnBoard = true;

    struct ShowCase {
        const char* what;
        TutorialTip tip;
        std::vector<int> executed;
        TutorialTipContext context;
        bool shows;
    };
    // The two gates are independent: the show condition must hold, and the board must be idle
    // unless the tip is marked for busy boards. The last row casts 9 to a kind that has no
    // meaning, and such a condition keeps the tip hidden.
    const ShowCase shows[] = {
        {"no condition shows at once", tip({}, 0, {}, false), {}, idle, true},
        {"after tip 2, not yet", tip(SHOW_CONDITION::TIP_EXECUTED, 2, {}, false), {1}, idle, false},
        {"after tip 2, shown", tip(SHOW_CONDITION::TIP_EXECUTED, 2, {}, false), {1, 2}, idle, true},
        {"a busy board holds it", tip(SHOW_CONDITION::TIP_EXECUTED, 2, {}, false), {1, 2}, busy, false},
        {"unless marked for busy boards", tip(SHOW_CONDITION::TIP_EXECUTED, 2, {}, true), {1, 2}, busy, true},
        {"coin on board, whatever the parameter", tip(SHOW_CONDITION::CHIP_ON_BOARD, 7, {}, false), {}, coin, true},
        {"no coin", tip(SHOW_CONDITION::CHIP_ON_BOARD, 502, {}, false), {}, idle, false},
        {"an unknown kind never holds", tip(static_cast<SHOW_CONDITION>(9), 0, {}, false), {}, idle, false},
    };
    for (const ShowCase& c : shows) {
        EXPECT_EQ(c.tip.CanShow(c.executed, c.context), c.shows) << c.what;
    }

    // Returns a default context with just the change made by the given function, so each hide case
    // differs from idle in a single flag.
    auto with = [](auto set) {
        TutorialTipContext c;
        set(c);
        return c;
    };
    struct HideCase {
        HIDE_CONDITION kind;
        TutorialTipContext holds;
    };
    // Pairs each kind with the one flag that fulfils it. The loops below then try each kind
    // against all four contexts: its own must close the tip, the other three must not.
    const HideCase hides[] = {
        {HIDE_CONDITION::MOUSE_CLICK, with([](auto& c) { c.pointerReleased = true; })},
        {HIDE_CONDITION::MAKE_MATCH, with([](auto& c) { c.matchMaked = true; })},
        {HIDE_CONDITION::POWERUP_SELLECTED, with([](auto& c) { c.powerupSelected = true; })},
        {HIDE_CONDITION::POWERUP_USED, with([](auto& c) { c.powerupUsed = true; })},
    };
    for (const HideCase& h : hides) {
        TutorialTip t = tip({}, 0, h.kind, false);
        EXPECT_TRUE(t.CanHide(h.holds)) << ToInt(h.kind);
        for (const HideCase& other : hides) {
            if (other.kind != h.kind) {
                EXPECT_FALSE(t.CanHide(other.holds)) << ToInt(h.kind) << " must not close on " << ToInt(other.kind);
            }
        }
    }
    EXPECT_TRUE(tip({}, 0, {}, false).CanHide(idle)) << "no hide condition closes at once";
    // An unknown kind never closes the tip, whereas no condition at all closes it at once. The two
    // must not be mixed up in CanHide.
    EXPECT_FALSE(tip({}, 0, static_cast<HIDE_CONDITION>(9), false).CanHide(with([](auto& c) { c.pointerReleased = true; })));

    bool a = true, b = true, c = true;
    // The flags are passed by reference and all start true, so one left out of the reset would
    // show.
    TutorialTip::ResetConditionsFlags(a, b, c);
    EXPECT_FALSE(a || b || c);
}

// The script is code: one test holds it to the rules its tips rely on.
TEST(TutorialTipTest, TheScriptKeepsItsRules)
{
    // The list of levels and the counts of rows and texts are fixed here on purpose, so whoever
    // adds a tip to the script has to update them too.
    const std::vector<int> levels = TutorialScript::ScriptedLevels();
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 5, 7, 8, 9, 14, 15, 19, 21, 25, 30, 40, 45, 57, 101, 141, 221, 281, 351,
                                        386, 681}));
    EXPECT_EQ(TutorialScript::Rows().size(), 64u);
    std::set<std::string> keys;
    for (const TutorialText& t : TutorialScript::Texts()) {
        // insert returns false in second when the key is already there, which is how a duplicate
        // shows up.
        EXPECT_TRUE(keys.insert(t.key).second) << "duplicate key " << t.key;
        EXPECT_NE(std::string(t.english), "") << t.key;
    }
    EXPECT_EQ(keys.size(), 61u);

    auto inside = [](const std::vector<int>& cells) {
        return std::all_of(cells.begin(), cells.end(), [](int v) { return v >= 0 && v < TutorialScript::BOARD_SIZE; });
    };
    auto has = [](const std::vector<int>& cells, int r, int c) {
        // Steps over the flat array two at a time. Writing i + 1 < size() instead of size() - 1
        // matters for an empty array, where the unsigned subtraction would wrap round to a huge
        // number.
        for (size_t i = 0; i + 1 < cells.size(); i += 2) {
            if (cells[i] == r && cells[i + 1] == c) return true;
        }
        return false;
    };
    for (int level : levels) {
        std::vector<const TutorialScriptRow*> rows = TutorialScript::RowsOf(level);
        for (size_t i = 0; i < rows.size(); ++i) {
            const TutorialScriptRow& row = *rows[i];
            SCOPED_TRACE(testing::Message() << "level " << level << " tip " << row.tip);
            EXPECT_EQ(row.tip, static_cast<int>(i) + 1) << "tips count 1, 2, 3 in order";
            // 0 stands for no earlier tip and is allowed only in the first row. Otherwise the
            // number has to be smaller than the tip's own: tip 3 may follow 1 or 2, but following
            // 3 it would wait for itself.
            EXPECT_TRUE(row.shownAfter == 0 ? i == 0 : row.shownAfter < row.tip) << "shown after an earlier tip";
            EXPECT_TRUE(inside(row.reactingCells) && inside(row.cutOutCells));
            EXPECT_EQ(row.reactingCells.size() % 2, 0u);
            EXPECT_EQ(row.cutOutCells.size() % 2, 0u);
            // An empty key marks a tip without text, so only the others need an English one.
            if (row.key[0] != '\0') {
                EXPECT_NE(TutorialScript::English(row.key), "") << row.key;
            }
            // The hand is stored as two cells, row and column each. From (4,2) to (5,2) the
            // distance is 1 + 0 = 1; a diagonal gives 2 and a hand that stays put gives 0, and
            // both fail.
            if (row.HasHand()) {
                const auto& h = row.hand;
                EXPECT_TRUE(inside({h[0], h[1], h[2], h[3]}));
                EXPECT_EQ(std::abs(h[0] - h[2]) + std::abs(h[1] - h[3]), 1) << "the hand joins neighbours";
                // The player is told to make exactly this swap, so if either cell were locked the
                // tip could not be followed.
                EXPECT_TRUE(has(row.reactingCells, h[0], h[1]) && has(row.reactingCells, h[2], h[3]))
                    << "the hand's cells react";
                EXPECT_EQ(row.closesOn, HIDE_CONDITION::MAKE_MATCH);
            }
        }
        if (TutorialScript::IsPowerupLevel(level)) {
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(rows[0]->closesOn, HIDE_CONDITION::POWERUP_SELLECTED);
            EXPECT_EQ(rows[0]->circle, CircleTarget::POWERUP_BUTTON);
            // Only the circled button may answer. With more of them open, the player could select
            // a power-up the second tip is not about.
            EXPECT_EQ(rows[0]->reactingPowerups, std::vector<int>{rows[0]->circleIndex});
            EXPECT_EQ(rows[1]->closesOn, HIDE_CONDITION::POWERUP_USED);
            // The second tip lets the player pick any cell, so the whole board has to react and be
            // cut out. It has no text and may come up while pieces are still moving.
            EXPECT_TRUE(rows[1]->showEvenWhenBoardIsBusy && rows[1]->allCellsReact && rows[1]->wholeBoardCutOut);
            EXPECT_STREQ(rows[1]->key, "");
        }
    }
    // The number in a key is not the level's number: level 8 uses the texts numbered 12.
    EXPECT_STREQ(TutorialScript::RowsOf(8)[0]->key, "TUTORIAL_12_1");
    EXPECT_EQ(TutorialScript::English("TUTORIAL_1_1"), "Swap these tiles to match three identical animals");
}

} // namespace
