/*
 * Offers more moves when a level runs out of them, and settles the lost life if the player
 * declines. On opening, the ledger records the life as owed and the profile is saved.
 * GetMovesClicked then gives that life back, for free or for coins, while ContinueClicked takes it
 * and goes on to the failed window. The settled flag lets just one of these outcomes happen per
 * opening. SetLogLevelFailedParams has to be called before the player gives up, because the
 * failure report is made from the numbers it stores.
 */
#include "game/windows/level/WindowOutOfMoves.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "game/foundation/Constans.h"
#include "game/foundation/Fader.h"
#include "game/foundation/FoundationArt.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/GameController.h"
#include "game/map/MissionsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DatabaseManager.h"
#include "game/shop/WindowShop.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"
#include "game/windows/level/LevelFlowWindow.h"
#include "game/level/ObjectiveLosePanel.h"
#include "platform/clock/DateTime.h"

namespace {

// Rows 0..2 for three objectives, 3..4 for two, 5 for one.
void BuildRows(engine::GameObject* parent, std::array<ObjectiveLosePanel*, 6>& rows)
{
    // Row centres as fractions of the group's width: 1/6, 1/2 and 5/6 for three, 0.3 and 0.7 for
    // two, the middle for one. Prepare relies on this order when it picks its first row, so the
    // tables and that choice must change together.
    const float xs[6] = {1 / 6.0f, 0.5f, 5 / 6.0f, 0.3f, 0.7f, 0.5f};
    const int groupOf[6] = {0, 0, 0, 1, 1, 2};
    const char* names[3] = {"Three", "Two", "One"};
    engine::GameObject* groups[3];
    for (int g = 0; g < 3; ++g) {
        groups[g] = WindowParts::Box(parent, names[g], {0.02f, 0.0f}, {0.98f, 0.74f});
    }
    for (size_t i = 0; i < 6; ++i) {
        ObjectiveLosePanel* view = ObjectiveLosePanel::Build(groups[groupOf[i]], "Objective" + std::to_string(i), 104);
        auto* rect = view->GetGameObject()->GetComponent<engine::RectTransform>();
        // Equal anchors pin the row to a point, and the zero offset puts it exactly there.
        rect->anchorMin = rect->anchorMax = {xs[i], 0.5f};
        rect->anchoredPosition = {0, 0};
        rows[i] = view;
    }
}

} // namespace

WindowOutOfMoves* WindowOutOfMoves::Build(engine::GameObject* canvas)
{
    engine::GameObject* window = WindowParts::Frame(canvas, "WindowOutOfMoves", {0.05f, 0.2f}, {0.95f, 0.8f});
    engine::GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<WindowOutOfMoves>();
    w->SetArea(area, {0.05f, 0.2f}, {0.95f, 0.8f}, {0.24f, 0.03f}, {0.76f, 0.85f});
    w->openSound = OpenSound::OUT_OF_MOVES;
    w->lossAversion.panel = area->FindChild("Body");
    w->lossAversion.headerText =
        WindowParts::TitleBar(area, "Title", WindowArt::BAR_RED, WindowParts::Text("Out of moves!"))->GetGameObject();

    engine::GameObject* middle = WindowParts::Box(area, "Middle", {0.07f, 0.42f}, {0.93f, 0.85f});
    middle->AddComponent<engine::Image>(WindowArt::INSET)->borderScale = 0.6f;
    engine::GameObject* objectives = WindowParts::Box(middle, "ObjectivesPanel", {0.02f, 0.04f}, {0.98f, 0.96f});
    WindowParts::Label(objectives, "Caption", WindowParts::Text("You still need:"), WindowParts::TEXT_SIZE,
                       {0, 0.74f}, {1, 1});
    BuildRows(objectives, w->objective);
    w->objectivesPanel = objectives;
    // Built into the same box as the objectives, because ContinueClicked hides the one panel and
    // shows the other in its place.
    w->lossAversion.Build(middle);

    engine::Button* getMoves = WindowParts::TextButton(area, "GetMoves", WindowArt::BUTTON_GREEN, "", {0.12f, 0.22f},
                                                       {0.88f, 0.38f}, [w] { w->GetMovesClicked(); });
    engine::GameObject* g = getMoves->GetGameObject();
    WindowParts::LabelOf(g->FindChild("Text"))->text = WindowParts::Text("+5 Moves");
    // Narrows the caption to the left 60 percent of the button. The price and the free label both
    // use the right part, from 0.6 to 0.96, and Prepare shows only one of them.
    g->FindChild("Text")->GetComponent<engine::RectTransform>()->SetAnchors({0.04f, 0.1f}, {0.6f, 0.9f});
    engine::GameObject* price = WindowParts::Box(g, "Price", {0.6f, 0.1f}, {0.96f, 0.9f});
    WindowParts::Picture(price, "Coin", FoundationArt::COIN, {0.0f, 0.1f}, {0.4f, 0.9f});
    engine::TextLabel* priceLabel = WindowParts::Label(price, "MovesPriceText", "", WindowParts::TEXT_SIZE,
                                                       {0.4f, 0.05f}, {1, 0.95f}, engine::Color::White());
    priceLabel->outlineWidth = 0.08f;
    // Holds the box, not the label, so hiding it removes the coin along with the number. Awake
    // finds the label inside it by name.
    w->movesPriceText = price;
    engine::TextLabel* free = WindowParts::Label(g, "Free", WindowParts::Text("Free!"), WindowParts::TEXT_SIZE,
                                                 {0.6f, 0.1f}, {0.96f, 0.9f}, engine::Color::FromBytes(255, 240, 120));
    free->outlineWidth = 0.1f;
    w->free5MovesGO = free->GetGameObject();

    WindowParts::TextButton(area, "Continue", WindowArt::BUTTON_RED, WindowParts::Text("Give up"), {0.22f, 0.06f},
                            {0.78f, 0.19f}, [w] { w->ContinueClicked(); });
    engine::Button* editor = WindowParts::TextButton(area, "Editor", WindowArt::BUTTON_BLUE, "Editor", {0.0f, 0.0f},
                                                     {0.2f, 0.08f}, [w] { w->EditorClicked(); });
    w->editorButton = editor->GetGameObject();
    return w;
}

// Takes the shown price from priceForMoves, the same field GetMovesClicked charges.
void WindowOutOfMoves::Awake()
{
    WindowBase::Awake();
    if (engine::TextLabel* label = WindowParts::LabelOf(movesPriceText.Get() != nullptr
                                                            ? movesPriceText->FindChild("MovesPriceText")
                                                            : nullptr)) {
        label->text = std::to_string(priceForMoves);
    }
}

// The owed life is on file before the player can decide anything, so ending the game with this
// window open does not lose the record. Clearing settled lets the window be used again when it is
// reopened, for instance after a visit to the shop.
void WindowOutOfMoves::OnOpening()
{
    settled = false;
    Profile& profile = ProfileManager::instance().profile;
    ledger.RecordOwedLife(profile, platform::DateTime::Now());
    ProfileManager::instance().Save();
    Prepare();
}

// Reads the running level, or the level kept by PersistenceObject when there is no controller, and
// shows its objectives. It also decides whether the moves are free and whether giving up takes an
// extra step.
void WindowOutOfMoves::Prepare()
{
    WindowParts::Show(objectivesPanel.Get(), true);
    GameController* level = GameController::instance;
    const LevelDefinition* definition = level != nullptr ? &level->PlayedLevel() : nullptr;
    if (definition == nullptr && PersistenceObject::instance != nullptr && PersistenceObject::instance->level) {
        definition = &*PersistenceObject::instance->level;
    }
    std::array<std::array<int, 2>, 3> slots{};
    int monster = 0;
    if (definition != nullptr) {
        slots = {{{definition->objective1[0], definition->objective1[1]},
                  {definition->objective2[0], definition->objective2[1]},
                  {definition->objective3[0], definition->objective3[1]}}};
        monster = definition->monsterParams.empty() ? 0 : definition->monsterParams[0];
    }
    int n = 0;
    for (const auto& s : slots) {
        // Only slots with a type above zero count. The loop below reads the first n slots, so the
        // used ones have to come first without gaps.
        n += s[0] > 0 ? 1 : 0;
    }
    // Two objectives give first = 3 and so rows 3 and 4. None gives first = 5 with an empty range,
    // and no row is shown.
    int first = n == 3 ? 0 : n == 2 ? 3 : 5;
    for (int i = 0; i < 6; ++i) {
        bool shown = i >= first && i < first + n;
        WindowParts::Show(objective[static_cast<size_t>(i)]->GetGameObject(), shown);
    }
    for (int k = 0; k < n; ++k) {
        // Without a controller there is no progress to read, so the full target is shown as still
        // missing.
        int left = level != nullptr ? level->GetObjectiveState(k).count : slots[static_cast<size_t>(k)][1];
        objective[static_cast<size_t>(first + k)]->Prepare(slots[static_cast<size_t>(k)][0], monster, left,
                                                           slots[static_cast<size_t>(k)][1]);
    }
    // Each parent row group is shown only for its count.
    if (objective[0] != nullptr) {
        WindowParts::Show(objective[0]->GetGameObject()->Parent(), n == 3);
        WindowParts::Show(objective[3]->GetGameObject()->Parent(), n == 2);
        WindowParts::Show(objective[5]->GetGameObject()->Parent(), n == 1);
    }

    int levelNumber = level != nullptr ? level->levelNumber : 0;
    int outs = level != nullptr ? level->outOfMovesCount : 0;
    auto freeOuts = Constans::levelsWithFree5Moves.find(levelNumber);
    // The table maps a level to the highest out-of-moves count that is still free. With an entry
    // of 1, a count of 1 is free and a count of 2 has to be paid; a level without an entry always
    // pays.
    free5Moves = freeOuts != Constans::levelsWithFree5Moves.end() && freeOuts->second >= outs;
    WindowParts::Show(free5MovesGO.Get(), free5Moves);
    WindowParts::Show(movesPriceText.Get(), !free5Moves);

    // Remembers whether giving up first leads to the loss aversion panel; ContinueClicked uses
    // this up.
    showLossAversion = lossAversion.Prepare();
    lossAversion.Reset();
    WindowParts::Show(editorButton.Get(), Constans::DeveloperToolsOn());
}

// Keeps a copy for the report in ContinueClicked. The values are assigned by position and nearly
// all are ints, so two swapped ones would still compile.
void WindowOutOfMoves::SetLogLevelFailedParams(int levelNumber, int points, int time, int stars, int objective1Left,
                                               int objective2Left, int objective3Left, int powerupUsesCount,
                                               int add5MovesCount, int movesSpent, bool coinNotCollected)
{
    failed = {levelNumber, points, time, stars, objective1Left, objective2Left, objective3Left, powerupUsesCount,
              add5MovesCount, movesSpent, coinNotCollected};
}

void WindowOutOfMoves::GetMovesClicked()
{
    if (!IsOpen() || settled) {
        return;
    }
    // Set before any branch, so a second click can neither charge twice nor give the life back
    // twice.
    settled = true;
    Profile& profile = ProfileManager::instance().profile;
    GameController* level = GameController::instance;
    if (free5Moves) {
        ledger.GiveBack(profile);
        // Saved at once: the file must not keep owing the life the player kept.
        ProfileManager::instance().Save();
        if (level != nullptr) {
            level->GetFreeMoves(EXTRA_MOVES);
        }
    } else if (profile.coins < priceForMoves) {
        if (engine::GameObject* shop = shopWindow.Get()) {
            if (auto* windowShop = shop->GetComponent<WindowShop>()) {
                windowShop->SetBackWindow(GetGameObject());
            }
            // With too few coins the ledger is left alone: the life stays owed while the player is
            // in the shop.
            WindowBase::Open(shop);
        }
    } else {
        profile.coins -= priceForMoves;
        ledger.GiveBack(profile);
        if (level != nullptr) {
            level->MovesBought(EXTRA_MOVES);
        }
        // One save covers the coins spent and the life returned, so the file cannot hold one
        // without the other. The coin change is queued afterwards.
        ProfileManager::instance().Save();
        DatabaseManager::instance().DeltaEvent(TQD::COINS, -priceForMoves);
    }
    Close();
    PlayButtonSound();
}

// Gives up the level, in two clicks when the loss aversion panel is due: the first swaps the
// panels and returns with settled still false, so moves can still be bought, and the second
// settles the loss.
void WindowOutOfMoves::ContinueClicked()
{
    if (!IsOpen() || settled) {
        return;
    }
    if (showLossAversion) {
        WindowParts::Show(objectivesPanel.Get(), false);
        WindowParts::Show(lossAversion.lossAversionPanel.Get(), true);
        // Cleared so that the next click goes on instead of showing the panel again.
        showLossAversion = false;
        lossAversion.Start();
        PlayButtonSound();
        return;
    }
    settled = true;
    GameController* level = GameController::instance;
    // The stored number stands in when the controller is gone.
    int levelNumber = level != nullptr ? level->levelNumber : failed.levelNumber;
    Profile& profile = ProfileManager::instance().profile;
    if (ledger.Take(profile, levelNumber, ledger.infinityLives, platform::DateTime::Now())) {
        AnalyticsManager::LogOutOfLives(levelNumber);
    }
    MissionsManager::ProcessLevelFailed();
    // Comes after both the ledger and the missions have been updated, so a single save holds both.
    ProfileManager::instance().Save();
    DatabaseManager::instance().ProgressionEvent(TQP::LEVEL, levelNumber);
    if (levelFailedWindow.Get() != nullptr) {
        WindowBase::Open(levelFailedWindow.Get());
    } else {
        // With no failed window set, the player leaves the level directly.
        LevelFlowWindow::LeaveLevel();
    }
    Close();
    PlayButtonSound();
    // Uses the stored numbers throughout, so the report does not depend on the level still being
    // there after the window has closed.
    AnalyticsManager::LogLevelFailed(failed.levelNumber, failed.points, failed.time, failed.stars,
                                     failed.objective1Left, failed.objective2Left, failed.objective3Left,
                                     failed.powerupUsesCount, failed.add5MovesCount, failed.movesSpent);
    if (failed.coinNotCollected) {
        AnalyticsManager::LogCustomCoinNotCollected();
    }
}

// Leaves without settling: the life is neither taken nor given back here.
void WindowOutOfMoves::EditorClicked()
{
    if (!Acts()) {
        return;
    }
    if (Fader* fader = Fader::instance) {
        fader->LoadScene("LevelEditor");
    }
}
