/*
 * Runs a level's tutorial tips one at a time. Prepare tops up a newly introduced power-up and
 * turns the script's rows into tips; Step, called each frame, picks the next tip, shows it through
 * the overlay, and closes it when its hide condition is met. actTip is the index of the open tip
 * or -1, and executedTips holds the ids already shown or skipped. The board asks LockTile and
 * LockPowerup what may react meanwhile. The rules object supplies the board and the action flags,
 * and without it Step only advances the overlay.
 */
#include "game/level/Tutorial.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/board/BoardController.h"
#include "game/board/Tile.h"
#include "game/foundation/ChipCodes.h"
#include "game/foundation/Constans.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/LevelRules.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DatabaseManager.h"

namespace {

constexpr int COIN = 502;

bool Contains(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool HasCell(const std::vector<VectorGeneric2<int>>& cells, int r, int c)
{
    return std::find(cells.begin(), cells.end(), VectorGeneric2<int>(r, c)) != cells.end();
}

} // namespace

// overlay points at the owned one from the start, so the other methods use it without a null
// check.
Tutorial::Tutorial() : ownOverlay(std::make_unique<TutorialOverlay>()), overlay(ownOverlay.get()) {}

Tutorial::~Tutorial() = default;

void Tutorial::SetOverlay(TutorialOverlay* sceneOverlay)
{
    // The scene's overlay is not owned here and must outlive its use; null returns to the owned
    // one. The level number is passed again because this overlay may not have been there during
    // Prepare.
    overlay = sceneOverlay != nullptr ? sceneOverlay : ownOverlay.get();
    overlay->SetLevelNumber(levelNumber);
}

// ---------------------------------------------------------------------------------------------
// Preparation.

void Tutorial::Prepare(int level)
{
    levelNumber = level;
    overlay->SetLevelNumber(level);
    Profile& profile = ProfileManager::instance().profile;
    // A level in this list gets neither the top-up nor its scripted tips.
    if (Contains(profile.lockTutorialForLevels, level)) {
        return;
    }
    // The new power-up's start count; the deltas go to the queue once the profile is saved below.
    std::vector<std::pair<TQD, int>> deltas;
    for (size_t i = 0; i < Constans::powerupAvailableOnLevel.size(); ++i) {
        if (Constans::powerupAvailableOnLevel[i] != level) {
            continue;
        }
        // A profile saved with fewer entries than i needs is grown first, with zeros, so the
        // indexing below stays in range.
        if (profile.powerups.size() <= i) {
            profile.powerups.resize(Constans::powerupAvailableOnLevel.size(), 0);
        }
        int start = Constans::powerupStartCount[i];
        // Only ever raises the count: with a start of 3, owning 1 gives 3 and a delta of 2, while
        // owning 5 changes nothing.
        if (profile.powerups[i] < start) {
            deltas.emplace_back(static_cast<TQD>(ToInt(TQD::POWERUP1) + static_cast<int>(i)), start - profile.powerups[i]);
            profile.powerups[i] = start;
        }
    }
    LoadTipsForLevel(level);
    for (const auto& [kind, delta] : deltas) {
        DatabaseManager::instance().DeltaEvent(kind, delta);
    }
}

void Tutorial::LoadTipsForLevel(int level)
{
    // Takes effect only if the rules and their board are already set when the tips are loaded.
    if (level == 281 && rules != nullptr && rules->Board() != nullptr) {
        rules->Board()->ForceGrassOnPositions(6, 2, 1, 5, 7, 2);
    }
    // Tips are appended in script order, and that order is their priority when Step looks for the
    // next one.
    for (const TutorialScriptRow* row : TutorialScript::RowsOf(level)) {
        tips.push_back(BuildTip(*row));
    }
    // The level is locked as soon as its tips are loaded, not when they are finished, so a replay
    // gets no tips even if the player left halfway.
    if (TutorialScript::IsPowerupLevel(level)) {
        Profile& profile = ProfileManager::instance().profile;
        if (!Contains(profile.lockTutorialForLevels, level)) {
            profile.lockTutorialForLevels.push_back(level);
        }
        ProfileManager::instance().Save();
    }
}

TutorialTip Tutorial::BuildTip(const TutorialScriptRow& row) const
{
    TutorialTip tip(row.tip);
    // A row with shownAfter of 0 gets no condition of this kind, while 2 makes the tip wait until
    // tip 2 is in executedTips.
    if (row.shownAfter > 0) {
        tip.AddShowCondition(SHOW_CONDITION::TIP_EXECUTED, row.shownAfter);
    }
    if (row.showEvenWhenBoardIsBusy) {
        tip.ShowEvenWhenBoardIsBusy();
    }
    tip.AddHideCondition(row.closesOn, 0);
    if (row.key[0] != '\0') {
        tip.AddText(Localize(TutorialScript::English(row.key), row.key), row.side);
    }
    if (row.tapHint) {
        tip.ShowAnywhereText();
    }
    if (row.allCellsReact) {
        tip.EnableAllTiles(TutorialScript::BOARD_SIZE);
    }
    tip.AddEnabledTiles(row.reactingCells);
    tip.AddEnabledPowerups(row.reactingPowerups);
    if (row.wholeBoardCutOut) {
        tip.AddOverlayOnWholeBoard(TutorialScript::BOARD_SIZE);
    }
    tip.AddOverlayElement(row.cutOutCells);
    if (row.HasHand()) {
        tip.AddHand(row.hand[0], row.hand[1], row.hand[2], row.hand[3], row.handAngle);
    }
    // Both layouts' targets are fetched, landscape and portrait; without rules they stay null.
    if (row.circle != CircleTarget::NONE) {
        engine::GameObject* landscape = nullptr;
        engine::GameObject* portrait = nullptr;
        if (rules != nullptr) {
            landscape = rules->View().TutorialCircleReference(row.circle, row.circleIndex, true);
            portrait = rules->View().TutorialCircleReference(row.circle, row.circleIndex, false);
        }
        tip.AddCircle(2.0f, landscape, portrait);
    }
    return tip;
}

void Tutorial::AddCoinTip()
{
    // Passed as a function so the circle can ask for the coin's place again later. The third
    // component is twice the board scale, so a scale of 0.5 gives 1.
    auto position = [this]() -> engine::Vec3 {
        BoardController* board = rules != nullptr ? rules->Board() : nullptr;
        if (board == nullptr) {
            return {0.0f, 0.0f, 2.0f};
        }
        BoardVector p = board->GetCoinPosition();
        return {p.x, p.y, 2.0f * board->BoardScale()};
    };
    // Puts the text on the side away from the coin: y of 120 gives DOWN and -40 gives UP. It runs
    // from onInitialize, so it uses the coin's place when the tip opens, not when it was built.
    auto side = [this](TutorialTip& tip, const char* key, const char* english) {
        BoardController* board = rules != nullptr ? rules->Board() : nullptr;
        float y = board != nullptr ? board->GetCoinPosition().y : 0.0f;
        tip.AddText(Localize(english, key), y >= 0.0f ? DIRECTION::DOWN : DIRECTION::UP);
    };
    TutorialTip first(TutorialScript::COIN_TIP_1);
    first.AddShowCondition(SHOW_CONDITION::CHIP_ON_BOARD, COIN);
    first.AddHideCondition(HIDE_CONDITION::MOUSE_CLICK, 0);
    first.ShowAnywhereText();
    first.AddCircle(2.0f, position);
    // Recorded on opening rather than closing, so leaving the level in the middle of the tip still
    // counts as having seen it.
    first.onInitialize = [side](TutorialTip& tip) {
        side(tip, "TUTORIAL_COIN_1", TutorialScript::English("TUTORIAL_COIN_1").c_str());
        // The player sees the coin tips once.
        Profile& profile = ProfileManager::instance().profile;
        if (!Contains(profile.lockTutorialForLevels, TutorialScript::COIN_TIP_1)) {
            profile.lockTutorialForLevels.push_back(TutorialScript::COIN_TIP_1);
            ProfileManager::instance().Save();
        }
    };
    TutorialTip second(TutorialScript::COIN_TIP_2);
    second.AddShowCondition(SHOW_CONDITION::TIP_EXECUTED, TutorialScript::COIN_TIP_1);
    second.AddHideCondition(HIDE_CONDITION::MOUSE_CLICK, 0);
    second.ShowAnywhereText();
    second.AddCircle(2.0f, position);
    second.onInitialize = [side](TutorialTip& tip) {
        side(tip, "TUTORIAL_COIN_2", TutorialScript::English("TUTORIAL_COIN_2").c_str());
    };
    tips.push_back(std::move(first));
    tips.push_back(std::move(second));
}

void Tutorial::PrepareOverlay(float boardX, float boardY, float tile, float left, float right, float top, float bottom,
                              GUI_MODE mode)
{
    if (rules != nullptr && rules->Board() != nullptr) {
        overlay->SetBoardDim(rules->Board()->Dim());
    }
    overlay->Prepare(boardX, boardY, tile, left, right, top, bottom, mode);
}

std::string Tutorial::Localize(const std::string& text, const std::string& tag)
{
    // Without a localization manager the English text is shown.
    LocalizationManager* localization = LocalizationManager::instance;
    return localization != nullptr ? localization->LocalizeString(tag, text) : text;
}

// ---------------------------------------------------------------------------------------------
// Queries.

bool Tutorial::LockTile(int r, int c) const { return actTip >= 0 && !HasCell(tips[static_cast<size_t>(actTip)].enabledTiles, r, c); }

// With no tip open nothing is locked. The lock lasts through the overlay's closing too, because
// actTip is cleared only after that.
bool Tutorial::LockPowerup(int id) const
{
    return actTip >= 0 && !Contains(tips[static_cast<size_t>(actTip)].enabledPowerups, id);
}

// Skipped tips count as executed, so they do not hold this back. An open tip does, even under
// autoplay, until its overlay has closed.
bool Tutorial::AllTipsDone() const
{
    if (actTip >= 0) {
        return false;
    }
    return tips.empty() || executedTips.size() >= tips.size() || Autoplay();
}

bool Tutorial::Autoplay() const { return rules != nullptr && rules->autoplay; }

// ---------------------------------------------------------------------------------------------
// The frame.

TutorialTipContext Tutorial::Context(const TutorialFrame& frame) const
{
    // Needs rules to be set, which Step checks beforehand. A missing board is reported as busy, so
    // tips that wait for a quiet board keep waiting.
    TutorialTipContext context;
    BoardController* board = rules->Board();
    context.boardBusy = board == nullptr || board->Busy();
    context.coinOnBoard = board != nullptr && board->IsChipOnBoard(COIN);
    // A tap over a window is the window's.
    context.pointerReleased = frame.pointerReleased && !rules->AnyWindowActive();
    context.matchMaked = rules->tutorialFlag_matchMaked;
    context.powerupSelected = rules->tutorialFlag_powerupSelected;
    context.powerupUsed = rules->tutorialFlag_powerupUsed;
    return context;
}

// Clears what the player did earlier, so that a match made before a tip opened cannot close it at
// once.
void Tutorial::ResetFlags() const
{
    if (rules != nullptr) {
        TutorialTip::ResetConditionsFlags(rules->tutorialFlag_matchMaked, rules->tutorialFlag_powerupSelected,
                                          rules->tutorialFlag_powerupUsed);
    }
}

// There are three states: no tip (actTip below 0), a tip open (its active is true), and a tip
// closing (active false, actTip still set). One call handles a single state, so after a tip has
// closed the next one opens on a later frame at the earliest.
void Tutorial::Step(const TutorialFrame& frame)
{
    if (rules != nullptr && rules->IsLevelStarted()) {
        const TutorialTipContext context = Context(frame);
        if (actTip < 0) {
            // Tries again in the same frame after a skip. Each skip adds an id to executedTips, so
            // the loop ends, and it may also release a tip that waited for the skipped one.
            while (!Autoplay() && executedTips.size() < tips.size()) {
                int next = -1;
                for (size_t i = 0; i < tips.size(); ++i) {
                    // The first tip in the list that may show wins, and later ones are not looked
                    // at.
                    if (!Contains(executedTips, tips[i].id) && tips[i].CanShow(executedTips, context)) {
                        next = static_cast<int>(i);
                        break;
                    }
                }
                if (next < 0) {
                    break;
                }
                std::string why;
                if (TipCanClose(tips[static_cast<size_t>(next)], why)) {
                    ShowTip(next);
                    break;
                }
                // A tip the player could never close would trap them in the level.
                engine::log::Error("Tutorial: level {} tip {} is skipped: {}", levelNumber,
                                   tips[static_cast<size_t>(next)].id, why);
                executedTips.push_back(tips[static_cast<size_t>(next)].id);
            }
        } else if (TutorialTip& tip = tips[static_cast<size_t>(actTip)]; tip.active) {
            // Input counts only once the overlay is fully opaque, so a tap during the fade-in does
            // not close a tip unread. Autoplay does not wait for that.
            if (Autoplay() || (overlay->Alpha() == 1.0f && tip.CanHide(context))) {
                tip.active = false;
                overlay->Hide();
                ReportDone(tip.id);
            }
        } else if (overlay->Closed()) {
            // Only now do the locks lift. The flags are cleared as well, so actions made during
            // the closing do not count for the next tip.
            actTip = -1;
            ResetFlags();
        }
    }
    // Outside the level check, so the overlay keeps moving even before the level has started.
    overlay->Step(frame.deltaTime);
}

void Tutorial::ShowTip(int index)
{
    TutorialTip& tip = tips[static_cast<size_t>(index)];
    actTip = index;
    ResetFlags();
    // Recorded at opening, yet a tip waiting for this one still cannot appear over it, because
    // Step looks for a new tip only when actTip is below 0.
    executedTips.push_back(tip.id);
    // Must come before the text is passed to the overlay, as the coin tips set theirs here.
    if (tip.onInitialize) {
        tip.onInitialize(tip);
    }
    // Cells off this board are left out.
    const int dim = rules->Board() != nullptr ? rules->Board()->Dim() : TutorialScript::BOARD_SIZE;
    auto onBoard = [dim](int r, int c) { return r >= 0 && c >= 0 && r < dim && c < dim; };
    bool dropped = false;
    // Cells count from 0: on a board with a Dim of 7, (6, 6) stays and (7, 0) goes. Both the
    // reacting cells and the cut-outs are filtered, before the overlay receives them.
    for (auto* cells : {&tip.enabledTiles, &tip.overlayElements}) {
        auto end = std::remove_if(cells->begin(), cells->end(), [&](const auto& e) { return !onBoard(e.x, e.y); });
        dropped = dropped || end != cells->end();
        cells->erase(end, cells->end());
    }
    // The end cell matters only for a moving hand. If either needed cell is off the board the
    // whole hand is dropped, not just one end.
    if (tip.showHand && (!onBoard(tip.handStart.x, tip.handStart.y) || (tip.lerpHand && !onBoard(tip.handEnd.x, tip.handEnd.y)))) {
        tip.showHand = false;
        dropped = true;
    }
    if (dropped) {
        engine::log::Warning("Tutorial: level {} tip {} names cells off the {}x{} board; they are left out", levelNumber,
                             tip.id, dim, dim);
    }
    for (const auto& e : tip.overlayElements) {
        overlay->AddElement(e.x, e.y);
    }
    if (tip.showHand) {
        if (tip.lerpHand) {
            overlay->AddHand(tip.handStart.x, tip.handStart.y, tip.handEnd.x, tip.handEnd.y, tip.handRotation);
        } else {
            overlay->AddHand(tip.handStart.x, tip.handStart.y, tip.handRotation);
        }
    }
    // A circle given by a function has its scale set separately first; one given by references
    // takes the scale with them.
    if (tip.showCircle) {
        if (tip.circlePositionFunc) {
            overlay->ForceCircleScale(tip.circleScale);
            overlay->AddCircle(tip.circlePositionFunc);
        } else {
            overlay->AddCircle(tip.circleScale, tip.circlePositionReference[0].Get(), tip.circlePositionReference[1].Get());
        }
    }
    overlay->SetAvatar(AVATAR_TYPE::AUTO);
    overlay->AddText(tip.text, tip.textDirection);
    overlay->SetAnywhereText(tip.showAnywhereText);
    overlay->Show();
    ReportShow(tip.id);
}

// Asks, before a tip opens, whether the player could meet its hide conditions on the board as it
// stands. One impossible condition is enough to refuse the tip, and why is then filled for the
// log. Kinds without a case, such as a mouse click, are taken as possible.
bool Tutorial::TipCanClose(const TutorialTip& tip, std::string& why) const
{
    BoardController* board = rules->Board();
    // True if the power-up can be used on at least one cell the tip leaves open. Here an empty
    // enabledTiles means the whole board may be used.
    auto toolFits = [&](int id) {
        if (board == nullptr) {
            return false;
        }
        for (int r = 0; r < board->Dim(); ++r) {
            for (int c = 0; c < board->Dim(); ++c) {
                Tile* t = board->GetTile(r, c);
                if (t != nullptr && (tip.enabledTiles.empty() || HasCell(tip.enabledTiles, r, c)) &&
                    board->CanUseHandPowerupOnTile(id, *t)) {
                    return true;
                }
            }
        }
        return false;
    };
    for (const auto& entry : tip.hideConditions) {
        switch (entry.first) {
        case HIDE_CONDITION::MAKE_MATCH: {
            bool found = false;
            if (board != nullptr) {
                for (const BoardController::Move& m : board->ListMoves(true)) {
                    // Both ends of the move must react: with only (3, 3) enabled, a swap of (3, 3)
                    // and (3, 4) does not count, since the other tile would be locked.
                    found = found || (HasCell(tip.enabledTiles, m.r1, m.c1) && HasCell(tip.enabledTiles, m.r2, m.c2));
                }
            }
            if (!found) {
                why = "no swap of its reacting cells is a move";
                return false;
            }
            break;
        }
        case HIDE_CONDITION::POWERUP_SELLECTED: {
            const std::vector<int> unlocked = rules->View().UnlockedPowerups();
            bool any = false;
            for (int id : tip.enabledPowerups) {
                // Power-up ids start at 1 but the unlocked list starts at 0, so id 3 is looked up
                // as 2. One usable power-up is enough.
                any = any || (Contains(unlocked, id - 1) && toolFits(id));
            }
            if (!any) {
                why = "its power-up button is locked or the power-up fits no cell";
                return false;
            }
            break;
        }
        case HIDE_CONDITION::POWERUP_USED: {
            // An id of 0 means none is selected, so a tip closing on use has to open while a
            // power-up is already selected.
            int id = rules->ActiveHandPowerupId();
            if (id == 0 || !toolFits(id)) {
                why = id == 0 ? "no power-up is selected" : "the selected power-up fits no cell";
                return false;
            }
            break;
        }
        default: break;
        }
    }
    return true;
}

void Tutorial::ReportShow(int id) const
{
    // Coin tips go to their own event and are renumbered: an id of 1000 would be logged as 1.
    // ReportDone must use the same split so that both events match.
    if (id >= TutorialScript::COIN_TIP_1) {
        AnalyticsManager::LogCoinTutorialTipShow(levelNumber, id - 999);
    } else {
        AnalyticsManager::LogGameTutorialTipShow(levelNumber, id);
    }
}

// Sent when closing begins, before the overlay has gone. A skipped tip reports neither show nor
// done.
void Tutorial::ReportDone(int id) const
{
    if (id >= TutorialScript::COIN_TIP_1) {
        AnalyticsManager::LogCoinTutorialTipDone(levelNumber, id - 999);
    } else {
        AnalyticsManager::LogGameTutorialTipDone(levelNumber, id);
    }
}
