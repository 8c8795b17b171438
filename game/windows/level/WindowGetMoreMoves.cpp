/*
 * Offers extra moves for coins in the middle of a level. Build writes the offer from the same
 * constants that BuyClicked charges and grants, so text and deal stay in step. A purchase takes
 * the coins, saves and reports them, closes the window and then hands the moves to the level's
 * rules.
 */
#include "game/windows/level/WindowGetMoreMoves.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/TextLabel.h"
#include "game/foundation/Constans.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/GameController.h"
#include "game/services/DatabaseManager.h"
#include "game/windows/level/LevelWindowArt.h"

WindowGetMoreMoves* WindowGetMoreMoves::Build(engine::GameObject* canvas)
{
    engine::GameObject* window = LevelWindowArt::Panel(canvas, "GetMoreMovesWindow", "More moves");
    auto* w = window->AddComponent<WindowGetMoreMoves>();
    LevelWindowArt::Body(window)->text =
        "+" + std::to_string(EXTRA_MOVES) + " moves for " + std::to_string(Constans::priceFor5Moves) + " coins";
    LevelWindowArt::AddButton(window, "Buy", "Buy", "button_green", -100, [w] { w->BuyClicked(); });
    LevelWindowArt::AddButton(window, "Close", "Close", "button_blue", 100, [w] { w->CloseClicked(); });
    return w;
}

void WindowGetMoreMoves::BuyClicked()
{
    if (!Acts()) {
        return;
    }
    Profile& profile = ProfileManager::instance().profile;
    // Coins equal to the price are enough and leave a balance of 0. With one coin less nothing is
    // charged and the window stays open.
    if (profile.coins < Constans::priceFor5Moves) {
        engine::log::Info("WindowGetMoreMoves: {} coins are not enough; the shop would open", profile.coins);
        return;
    }
    profile.coins -= Constans::priceFor5Moves;
    ProfileManager::instance().Save();
    // The event carries the change in coins, not the new balance, hence the minus sign.
    DatabaseManager::instance().DeltaEvent(TQD::COINS, -Constans::priceFor5Moves);
    Close();
    if (GameController* level = Level()) {
        level->Rules().MovesBought2(EXTRA_MOVES);
    }
}

void WindowGetMoreMoves::CloseClicked()
{
    if (Acts()) {
        Close();
    }
}
