// The hand power-ups: choosing the cell, spending the stock, and the one timed runner that carries
// every tool (and the automatic shuffle); the tools' flights and colour changes as records.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/foundation/ChipCodes.h"
#include "game/foundation/Fader.h"
#include "game/foundation/Library.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/SoundManager.h"
#include "game/services/DatabaseManager.h"

namespace {

// Runs the hand tools from the tap to the last effect. CheckHandPowerupsActivation finds the cell,
// UseHandPowerup pays from the stock and a Prepare method sets the timer and counters; from then
// on UpdateHandPowerups decides when to act. Tools that send something across the board add flight
// or colour records, which UpdateToolRecords advances and lands. The two sides meet in
// handPowerupStep and handPowerupStep2: launches and landings count them down, and the tool ends
// only when its count reaches zero. One tool runs at a time, held in handPowerupId, where zero
// means none.
constexpr int HAMMER = 1;
constexpr int SHUFFLER = 2;
constexpr int POWERUPER = 3;
constexpr int CLONNER = 4;
constexpr int RAINBOWER = 5;

// A tool's flight takes ten nominal frames (a step of 0.1).
constexpr float TOOL_FLIGHT_SPEED = 0.1f;
constexpr int COLOUR_CHANGE_MS = 750;

// Unlike the layer test used for grass and thieves, this one counts grass as a cover; chains are
// again left to the caller.
bool Covered(const Tile& t) { return t.boxLevel > 0 || t.jellyBlobLevel > 0 || t.grass || t.monsterTile || t.stoneLevel > 0; }

bool IsHedgehog(int id) { return ChipCodes::Colour(id) == ChipCodes::LAST_COLOUR && id < ChipCodes::RAINBOW; }

void PlaySound(SoundManager::Clip SoundManager::*which, bool priority)
{
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(sound->*which, priority);
    }
}

} // namespace

// Snaps to the target once within 0.0001 of it, so the runners can test for 1.0 directly without
// rounding leaving a record just short of its end.
float BoardController::Advance(float per, float dPer, float speed, float frameTime)
{
    float next = Library::UpdatePer(per, dPer, speed, frameTime);
    return std::abs(dPer - next) < 1e-4f ? dPer : next;
}

// The rules narrow by tool. On a cell with no piece only the hammer works, and only if there is a
// cover or grass to break. The shuffler accepts any cell that holds a piece, covered or not, while
// the three colour tools need an uncovered one.
bool BoardController::CanUseHandPowerupOnTile(int id, const Tile& t) const
{
    const bool colourTool = id == POWERUPER || id == CLONNER || id == RAINBOWER;
    if (!t.chip) {
        return id == HAMMER && (t.grass || t.boxLevel > 0 || t.jellyBlobLevel > 0 || t.stoneLevel > 0);
    }
    if (Covered(t) && colourTool) {
        return false;
    }
    if (t.chainLevel > 0 && id == POWERUPER) {
        return false;
    }
    const int chip = t.chip->id;
    if (chip > 400 && colourTool) {
        return false;
    }
    // A bare fruit piece cannot be hammered; one under a cover can be aimed at, because the blow
    // has the cover to hit.
    if (chip == ChipCodes::FRUITS && id == HAMMER && !(t.boxLevel > 0 || t.jellyBlobLevel > 0 || t.stoneLevel > 0 || t.grass)) {
        return false;
    }
    if (chip > ChipCodes::COIN && id != SHUFFLER) {
        return false;
    }
    if (chip > 100 && id == POWERUPER) {
        return false;
    }
    return !(id == RAINBOWER && IsHedgehog(chip));
}

// Returns true for as long as a valid tool is selected, even on frames where nothing is used, and
// false only when there is none. An id outside 0 to 5 is warned about once and then treated as
// none.
bool BoardController::CheckHandPowerupsActivation()
{
    IGameController& level = Host();
    int id = level.ActiveHandPowerupId();
    if (id < 0 || id > 5) {
        if (!warnedPowerupId) {
            engine::log::Warning("BoardController: selected power-up {} is not one of 1 to 5; taken as none", id);
            warnedPowerupId = true;
        }
        id = 0;
    }
    if (id == 0) {
        return false;
    }
    // With no Fader at all the curtain counts as still, so the tools stay usable.
    const bool curtainMoving = Fader::instance != nullptr && !Fader::instance->FadedOut();
    if (!releasedThisFrame || level.AnyWindowActive() || curtainMoving) {
        return true;
    }
    Tile* chosen = nullptr;
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            Tile* t = GetTile(r, c);
            if (t != nullptr && t->over && !level.LockTile(r, c) && CanUseHandPowerupOnTile(id, *t)) {
                // The scan does not stop at the first hit: if several cells report the pointer
                // over them, the last in row order is used.
                chosen = t;
            }
        }
    }
    if (chosen != nullptr) {
        UseHandPowerup(id, *chosen);
    }
    return true;
}

void BoardController::UseHandPowerup(int id, Tile& tile)
{
    IGameController& level = Host();
    ProfileManager& profiles = ProfileManager::instance();
    std::vector<int>& stock = profiles.profile.powerups;
    // Ids start at 1 and the stock at 0, so tool 3 uses entry 2. An id of 0 would wrap to a huge
    // index, which the size test below refuses.
    const size_t slot = static_cast<size_t>(id - 1);
    // A backend merge may have spent the last one while the tool was selected: nothing is applied.
    if (slot >= stock.size() || stock[slot] <= 0) {
        engine::log::Info("BoardController: power-up {} used with none in stock; nothing applied", id);
        level.UpdatePowerupButtons();
        level.DeselectPowerupButtons();
        return;
    }
    // The stock is lowered and saved before any effect is set up, so the profile already shows the
    // tool as spent while it runs.
    --stock[slot];
    profiles.Save();
    forceTipAfterBadMovesCounter = 0;
    level.LongMoveTipTime();
    level.UpdatePowerupButtons();
    level.DeselectPowerupButtons();
    level.SetTutorialFlagPowerupUsed();
    level.IncreasePowerupUses();
    level.LogPowerupUse(id);
    handPowerupId = id;
    handPowerupTile = {tile.r, tile.c};
    // The tool changes the pieces, so an earlier answer on whether moves remain no longer holds.
    needCheckNoMoves = true;
    handPowerupPer = 0.0f;
    handPowerupDPer = 1.0f;
    // The event codes run one ahead of the tool ids, for example 2 for the hammer, so TQD and
    // these ids have to be renumbered together.
    DatabaseManager::instance().DeltaEvent(static_cast<TQD>(id + 1), -1);
    switch (id) {
    case HAMMER: PrepareHammer(); break;
    case SHUFFLER: PrepareShuffler(); break;
    case POWERUPER: PreparePoweruper(); break;
    case CLONNER: PrepareClonner(); break;
    default: PrepareRainbower(); break;
    }
}

void BoardController::ResetHandPowerup()
{
    // A zero id is what makes UpdateHandPowerups idle. The position list is not cleared here,
    // which is why PrepareClonner empties it before use.
    handPowerupId = 0;
    handPowerupTile = {};
}

void BoardController::EndHandPowerup() { ResetHandPowerup(); }

void BoardController::PrepareHammer() { handPowerupSpeed = Library::TimeToPerStep(100, 60.0f); }

void BoardController::PreparePoweruper()
{
    handPowerupSpeed = Library::TimeToPerStep(100, 60.0f);
    // Two flights to launch and two landings to wait for; the second counter keeps the tool alive
    // after the last launch.
    handPowerupStep = 2;
    handPowerupStep2 = 2;
}

void BoardController::PrepareRainbower()
{
    handPowerupSpeed = Library::TimeToPerStep(100, 60.0f);
    handPowerupStep = 1;
    handPowerupStep2 = 1;
}

void BoardController::PrepareClonner()
{
    handPowerupPositions.clear();
    Tile* target = GetTile(handPowerupTile);
    handPowerupTarget = target != nullptr && target->chip ? target->chip->id : 0;
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            Tile* t = GetTile(r, c);
            if (t == nullptr || t == target || Covered(*t) || !t->chip || !ChipCodes::IsPlain(t->chip->id)
                || t->chip->id > ChipCodes::LAST_ANIMAL_COLOUR || t->chip->id == handPowerupTarget) {
                continue;
            }
            // Each suitable plain piece has a 30 in 100 chance, so the number converted varies and
            // can be zero; in that case the tool ends after its first wait.
            if (engine::Random::Range(0, 100) < 30) {
                handPowerupPositions.push_back({r, c});
            }
        }
    }
    // Counts conversions not yet landed, not launches: ClonnerEntityOnFinish lowers it.
    handPowerupStep = static_cast<int>(handPowerupPositions.size());
    handPowerupSpeed = Library::TimeToPerStep(175, 60.0f);
}

// Returns true on every frame a tool is running, including the one on which it ends.
bool BoardController::UpdateHandPowerups()
{
    if (handPowerupId <= 0) {
        return false;
    }
    handPowerupPer = Advance(handPowerupPer, handPowerupDPer, handPowerupSpeed, frameTime);
    const bool waitOver = handPowerupPer >= 1.0f;
    switch (handPowerupId) {
    case HAMMER:
        if (waitOver) {
            UseHammer();
            EndHandPowerup();
        }
        break;
    case SHUFFLER:
        if (waitOver) {
            // This is the only way the shuffle ends, so UseShuffler has to shorten the list as it
            // goes.
            if (handPowerupPositions.size() < 2) {
                EndHandPowerup();
                break;
            }
            handPowerupSpeed = Library::TimeToPerStep(5, 60.0f);
            handPowerupPer = 0.0f;
            UseShuffler();
        }
        break;
    case POWERUPER:
        // After the second launch handPowerupStep is zero and nothing more is sent, while the case
        // keeps waiting for the landings.
        if (waitOver && handPowerupStep > 0) {
            MakePoweruperEntity();
            handPowerupPer = 0.0f;
            handPowerupSpeed = Library::TimeToPerStep(250, 60.0f);
        }
        if (handPowerupStep2 <= 0) {
            EndHandPowerup();
        }
        break;
    case CLONNER:
        if (waitOver) {
            if (!handPowerupPositions.empty()) {
                CellRef cell = handPowerupPositions.back();
                handPowerupPositions.pop_back();
                MakeClonnerEntity(cell.r, cell.c);
                if (handPowerupPositions.empty()) {
                    // Cells go out 175 ms apart, then comes one longer wait. With three cells the
                    // last starts at about 525 ms and, taking 750 ms, lands well within the 1500
                    // ms pause.
                    handPowerupSpeed = Library::TimeToPerStep(1500, 60.0f);
                }
                handPowerupPer = 0.0f;
            } else if (handPowerupStep <= 0) {
                EndHandPowerup();
            }
        }
        break;
    default:
        if (waitOver && handPowerupStep > 0) {
            MakeRainbowerEntity();
        }
        if (handPowerupStep2 <= 0) {
            EndHandPowerup();
        }
        break;
    }
    return true;
}

void BoardController::UseHammer()
{
    Tile* t = GetTile(handPowerupTile);
    if (t == nullptr) {
        return;
    }
    const int r = t->r;
    const int c = t->c;
    if (t->chip && !t->chip->IsDestroing() && t->CanDestroyChip()) {
        const int id = t->chip->id;
        // A special piece is fired before it is destroyed, while its id and cell are still there
        // to act on.
        if (id > 100 && id < 450) {
            ActivatePowerup(r, c, id, ChipCodes::RAINBOW_STRIKES_RANDOM_THIRD, false);
        }
        if (t->chainLevel < 1) {
            // A fired rainbow takes care of itself.
            if (t->chip && !ChipCodes::IsRainbow(t->chip->id)) {
                t->DestroyChip();
            }
            t->DestroyGoo();
        } else {
            // A chained piece survives the blow; only the chain is hit.
            t->DestroyChain();
        }
    }
    // Covers are hit after the piece has been dealt with, so a cover broken by this blow does not
    // expose the piece to the same blow. On a monster cell only the monster is hit.
    if (!t->monsterTile) {
        t->DestroyBox();
        t->DestroyStone();
        t->DestroyJellyBlob(-1);
        t->DestroyGrass();
    }
    t->HitMonsterTile();
    ++hammerBlows;
    hammerCell = {r, c};
    PlaySound(&SoundManager::pwpHammer, true);
}

void BoardController::MakePoweruperEntity()
{
    const int r = handPowerupTile.r;
    const int c = handPowerupTile.c;
    // The counter tells the launches apart: at 2 the bomb goes to the chosen cell, at 1 a line
    // destroyer goes to a free neighbour or, failing that, elsewhere.
    if (handPowerupStep == 2) {
        LaunchToolFlight(r, c, ChipCodes::KIND_BOMB, false);
        return;
    }
    // Up, left, down, right.
    static constexpr int NR[4] = {-1, 0, 1, 0};
    static constexpr int NC[4] = {0, -1, 0, 1};
    std::vector<CellRef> listed;
    for (int k = 0; k < 4; ++k) {
        if (CanSetPowerupOnTile(r + NR[k], c + NC[k])) {
            listed.push_back({r + NR[k], c + NC[k]});
        }
    }
    CellRef target;
    if (!listed.empty()) {
        target = listed[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(listed.size())))];
    } else if (auto elsewhere = GetRandomTileWithNoPowerup(r, c)) {
        target = {elsewhere->r, elsewhere->c};
    } else {
        // With nowhere to send the second piece, its launch and its landing are both written off,
        // or the tool would wait for a landing that never comes.
        --handPowerupStep;
        --handPowerupStep2;
        return;
    }
    // The upper bound is left out of the draw, as in the index draw above, so no second bomb is
    // made.
    const int kind = engine::Random::Range(ChipCodes::KIND_HORIZONTAL_LINER, ChipCodes::KIND_BOMB);
    LaunchToolFlight(target.r, target.c, kind, false);
}

void BoardController::MakeRainbowerEntity() { LaunchToolFlight(handPowerupTile.r, handPowerupTile.c, 0, true); }

void BoardController::LaunchToolFlight(int r, int c, int pwp, bool rainbower)
{
    // Launches are counted here for both tools, landings in the two finish methods.
    --handPowerupStep;
    ToolFlight flight;
    flight.r = r;
    flight.c = c;
    flight.pwp = pwp;
    flight.rainbower = rainbower;
    BoardVector button = ToLocal(Host().GetPowerupButtonPosition(rainbower ? RAINBOWER : POWERUPER));
    flight.from = {button.x, button.y, -50.0f};
    Tile* t = GetTile(r, c);
    BoardVector to = t != nullptr ? t->GetPosition() : BoardSpace::CellCenter(r, c, boardDim);
    flight.to = {to.x, to.y, -50.0f};
    flight.serial = ++recordSerial;
    toolFlights.push_back(flight);
}

void BoardController::PoweruperEntityOnFinish(int r, int c, int pwp)
{
    // A kind of zero asks for a random special piece instead of a given one.
    if (pwp != 0) {
        MakePowerupOnChip(r, c, pwp);
    } else {
        ChangeChipToRandomPowerup(r, c);
    }
    --handPowerupStep2;
}

void BoardController::RainbowerEntityOnFinish(int r, int c, int /*pwp*/)
{
    if (Tile* t = GetTile(r, c)) {
        ReplaceChip(*t, ChipCodes::RAINBOW, false, false, 0);
    }
    // Lowered even if the cell no longer exists; UpdateHandPowerups ends the tool on this counter
    // alone.
    --handPowerupStep2;
}

void BoardController::MakeClonnerEntity(int r, int c)
{
    ColourChange change;
    change.r = r;
    change.c = c;
    Tile* t = GetTile(r, c);
    // Both colours are fixed now for the record; the piece itself keeps its old colour until
    // ClonnerEntityOnFinish.
    change.colour1 = t != nullptr && t->chip ? ChipCodes::Colour(t->chip->id) : 0;
    change.colour2 = ChipCodes::Colour(handPowerupTarget);
    change.serial = ++recordSerial;
    colourChanges.push_back(change);
    PlaySound(&SoundManager::pwpClonner, false);
}

void BoardController::ClonnerEntityOnFinish(int r, int c)
{
    Tile* t = GetTile(r, c);
    if (t != nullptr && t->chip) {
        // The colour from the target; thief and mushroom stay with the cell's own piece.
        const Chip& old = *t->chip;
        // Only the colour part of the target's id is used, so a special target spreads its colour,
        // not its power.
        ReplaceChip(*t, ChipCodes::Colour(handPowerupTarget), old.isMushroom, old.isThief, old.thiefCounter);
    }
    --handPowerupStep;
}

void BoardController::UpdateToolRecords()
{
    // Each record lands once, in the order it was made; callbacks may add records for later frames.
    for (size_t i = 0; i < toolFlights.size();) {
        ToolFlight& f = toolFlights[i];
        f.per = Advance(f.per, 1.0f, TOOL_FLIGHT_SPEED, frameTime);
        if (f.per < 1.0f) {
            ++i;
            continue;
        }
        // The copy outlives the erase, and the record is already out of the list when the callback
        // runs, so a callback that adds a record cannot disturb it.
        ToolFlight landed = f;
        toolFlights.erase(toolFlights.begin() + static_cast<std::ptrdiff_t>(i));
        if (landed.rainbower) {
            RainbowerEntityOnFinish(landed.r, landed.c, landed.pwp);
        } else {
            PoweruperEntityOnFinish(landed.r, landed.c, landed.pwp);
        }
    }
    const float changeStep = Library::TimeToPerStep(COLOUR_CHANGE_MS, 60.0f);
    for (size_t i = 0; i < colourChanges.size();) {
        ColourChange& ch = colourChanges[i];
        ch.per = Advance(ch.per, 1.0f, changeStep, frameTime);
        if (ch.per < 1.0f) {
            ++i;
            continue;
        }
        ColourChange landed = ch;
        colourChanges.erase(colourChanges.begin() + static_cast<std::ptrdiff_t>(i));
        ClonnerEntityOnFinish(landed.r, landed.c);
    }
    UpdateGrassAndThiefRecords();
}
