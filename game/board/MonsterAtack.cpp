/*
 * Carries a monster's attack from launch to its last effect on the board. The factory picks the
 * attack for a kind; a projectile attack asks the board for target cells, gives each its own
 * projectile with a staggered delay, and updates them all every frame until the last has finished.
 * The projectiles call back into the board as they land, except that fireballs wait for one
 * another, stolen pieces leave the board at launch, and the tornado acts by the clock. Prepare has
 * to run before a projectile's first Update, since it sets the path and the delay step. Progress
 * counters in per advance by steps counted in sixtieths of a second.
 */
#include "game/board/MonsterAtack.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/board/BoardController.h"
#include "game/foundation/Library.h"
#include "game/foundation/SoundManager.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// Replaces the z of every start and end point, so a projectile keeps one depth for its whole
// flight, whatever z the cell or the monster has.
constexpr float DEPTH = -10.0f;

// A hair short of the target counts as there, so that waits of whole frames end when they should.
float Advance(float per, float dPer, float step, float frameTime)
{
    const float next = Library::UpdatePer(per, dPer, step, frameTime);
    // Returning the target itself lets callers test for the end with a plain >= 1.0f; a sum such
    // as 0.99995 would otherwise cost one more frame.
    return std::abs(dPer - next) < 1e-4f ? dPer : next;
}

// The same tolerance for seconds summed from frame times: 0.05 s is three frames at 60 per second,
// and their float sum may fall just short of it.
bool Reached(float seconds, float wait) { return seconds >= wait - 1e-4f; }

// Turns a delay into the step for per[0]. The first projectile of a volley has a delay of 0, which
// is raised to 1 ms so that the step is never computed from a zero duration.
float DelayStep(int delayMs) { return Library::TimeToPerStep(std::max(delayMs, 1), 60.0f); }

BoardVector Lerp(const BoardVector& a, const BoardVector& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

void PlayCharger()
{
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(sound->finisherCharger, false);
    }
}

} // namespace

// Packs a piece into one int for a target's param. A thief with code 12 and counter 3 becomes
// 200000 + 30000 + 12 = 230012. With both flags set, or neither, the bare code is returned and the
// flags are not carried.
int EncodedPiece::Encode(int code, bool isMushroom, bool isThief, int thiefCounter)
{
    if (isMushroom && !isThief) {
        return code + 100000;
    }
    if (isThief && !isMushroom) {
        // The clamp keeps the counter to one decimal digit, so a counter of 12 comes back as 9.
        // Codes have to stay below 10000 here, or they would run into that digit.
        return code + 200000 + 10000 * std::clamp(thiefCounter, 0, 9);
    }
    return code;
}

EncodedPiece EncodedPiece::Decode(int value)
{
    EncodedPiece p;
    // The larger range is tested first, because a thief's value is also above 100000. For 230012
    // the remainder by 200000 is 30012, which gives counter 3, and the remainder by 10000 gives
    // code 12.
    if (value > 200000) {
        p.isThief = true;
        p.thiefCounter = (value % 200000) / 10000;
        p.code = value % 10000;
    } else if (value > 100000) {
        p.isMushroom = true;
        p.code = value - 100000;
    } else {
        p.code = value;
    }
    return p;
}

// Once per[0] is full this returns true on every later call, so an Update can use it as a gate at
// its top. The frame that completes the delay also makes the first step of the flight.
bool MonsterAtackEntity::Delay(float frameTime)
{
    if (per[0] < 1.0f) {
        per[0] = Advance(per[0], 1.0f, delay, frameTime);
        if (per[0] < 1.0f) {
            return false;
        }
    }
    flying = true;
    return true;
}

// ---- gold piece and cage

void MonsterGoldMasterAtackEntity::Prepare(const TilePosition& target, const BoardVector& start, const BoardVector& end, int delayMs)
{
    targetTile = target;
    startPosition = {start.x, start.y - 0.25f, DEPTH};
    endPosition = {end.x, end.y, DEPTH};
    position = startPosition;
    scaleX = scaleY = 0.0f;
    // The sign of the spin: a target to the right turns the piece from 0 to -720 degrees, any
    // other to +720.
    direction = startPosition.x < endPosition.x ? -1 : 1;
    delay = DelayStep(delayMs);
}

// Runs three counters after the delay: per[1] is the flight (67 steps of 0.015, about 1.11 s),
// per[3] the growth from nothing (about 0.57 s), and per[2] the fade after landing (16 steps,
// about 0.27 s). The projectile finishes when the fade is full.
void MonsterGoldMasterAtackEntity::Update(BoardController& board, float frameTime)
{
    if (finished || !Delay(frameTime)) {
        return;
    }
    if (!soundPlayed && per[1] > 0.2f) {
        soundPlayed = true;
        PlayCharger();
    }
    // Read before per[1] advances, so the fade begins one frame after the landing and the landing
    // frame is still drawn at full alpha.
    const bool wasLanded = per[1] >= 1.0f;
    per[1] = Advance(per[1], 1.0f, 0.015f, frameTime);
    per[3] = Advance(per[3], 1.0f, 0.03f, frameTime);
    if (wasLanded) {
        per[2] = Advance(per[2], 1.0f, 0.065f, frameTime);
    }
    position = Lerp(startPosition, endPosition, per[1]);
    // The sine lifts the straight line into an arc: 3 units at half way, and practically nothing
    // at either end, so the piece still meets its target.
    position.y += 3.0f * std::sin(PI * per[1]);
    scaleX = scaleY = per[3];
    rotation = per[1] * 720.0f * static_cast<float>(direction);
    if (per[1] >= 1.0f) {
        // per[1] stays at 1 during the fade, so this flag is what keeps the board's effect to a
        // single call.
        if (!landed) {
            landed = true;
            Land(board);
        }
        alpha = 1.0f - per[2];
    }
    if (per[2] >= 1.0f) {
        finished = true;
    }
}

// The one step that differs between the gold piece and the cage; the poacher's projectile
// overrides it and shares the rest of the flight.
void MonsterGoldMasterAtackEntity::Land(BoardController& board) { board.GiltTile(targetTile.r, targetTile.c); }

void MonsterPoacherAtackEntity::Prepare(const TilePosition& target, const BoardVector& start, const BoardVector& end,
    int delayMs, int actChainLevel)
{
    MonsterGoldMasterAtackEntity::Prepare(target, start, end, delayMs);
    // The landing raises the cell by one level, so the flying cage already shows the next one:
    // level 0 shows 1, level 1 shows 2, and level 3 stays at 3.
    shownCageLevel = std::clamp(actChainLevel + 1, 1, 3);
}

void MonsterPoacherAtackEntity::Land(BoardController& board) { board.CageTile(targetTile.r, targetTile.c); }

// ---- snowball and rock

void MonsterSnowmanAtackEntity::Prepare(const TilePosition& target, const BoardVector& start, const BoardVector& end, int delayMs)
{
    targetTile = target;
    startPosition = {start.x, start.y + 0.25f, DEPTH};
    endPosition = {end.x, end.y, DEPTH};
    position = startPosition;
    delay = DelayStep(delayMs);
}

// Flies for 40 steps of 0.025, about 0.67 s, then counts seconds from the landing. The effect
// comes at 0.05 s and the end at 0.05 + linger, so 0.55 s with a linger of 0.5.
void MonsterSnowmanAtackEntity::Update(BoardController& board, float frameTime)
{
    if (finished || !Delay(frameTime)) {
        return;
    }
    if (landed) {
        sinceLanding += frameTime;
        if (!effectDone && Reached(sinceLanding, MonsterAtackTimes::THROW_EFFECT_DELAY)) {
            effectDone = true;
            Effect(board);
        }
        // Asks for effectDone as well as the time, so the projectile cannot finish before its
        // effect. One long frame may pass both waits and then does both, in this order.
        if (effectDone && Reached(sinceLanding, MonsterAtackTimes::THROW_EFFECT_DELAY + linger)) {
            finished = true;
        }
        return;
    }
    particles = true;
    per[1] = Advance(per[1], 1.0f, 0.025f, frameTime);
    position = Lerp(startPosition, endPosition, per[1]);
    position.y += arc * std::sin(PI * per[1]);
    if (per[1] >= 1.0f) {
        landed = true;
        particles = false;
    }
}

void MonsterSnowmanAtackEntity::Effect(BoardController& board) { board.FrozeTile(targetTile.r, targetTile.c); }

void MonsterGolemAtackEntity::Effect(BoardController& board) { board.StoneTile(targetTile.r, targetTile.c); }

// ---- fireball

void MonsterVolcanoAtackEntity::Prepare(const TilePosition& target, const BoardVector& start, const BoardVector& end, int delayMs)
{
    targetTile = target;
    startPosition = {start.x, start.y + 0.25f, DEPTH};
    endPosition = {end.x, end.y, DEPTH};
    position = startPosition;
    delay = DelayStep(delayMs);
}

// Leaves the board alone: after landing it only counts the time that RedyToBurnChip reads. It then
// waits, however long that takes, until the attack calls StopBurnParticles; from there it lingers
// 0.5 s and finishes.
void MonsterVolcanoAtackEntity::Update(BoardController&, float frameTime)
{
    if (finished || !Delay(frameTime)) {
        return;
    }
    if (burned) {
        sinceBurn += frameTime;
        finished = Reached(sinceBurn, MonsterAtackTimes::FIREBALL_LINGER);
        return;
    }
    if (landed) {
        sinceLanding += frameTime;
        return;
    }
    particles = true;
    per[1] = Advance(per[1], 1.0f, 0.025f, frameTime);
    position = Lerp(startPosition, endPosition, per[1]);
    position.y += 3.0f * std::sin(PI * per[1]);
    if (per[1] >= 1.0f) {
        landed = true;
        particles = false;
    }
}

// ---- seed

void MonsterFlowerAtackEntity::Prepare(const TilePosition& target, const BoardVector& start, const BoardVector& end, int delayMs)
{
    targetTile = target;
    startPosition = {start.x, start.y + 0.25f, DEPTH};
    endPosition = {end.x, end.y, DEPTH};
    position = startPosition;
    scaleX = scaleY = 0.0f;
    direction = startPosition.x < endPosition.x ? -1 : 1;
    delay = DelayStep(delayMs);
}

void MonsterFlowerAtackEntity::Update(BoardController& board, float frameTime)
{
    if (finished || !Delay(frameTime)) {
        return;
    }
    if (landed) {
        sinceLanding += frameTime;
        if (!robbed && Reached(sinceLanding, MonsterAtackTimes::FLOWER_ROB_DELAY)) {
            robbed = true;
            board.RobTile(targetTile.r, targetTile.c);
        }
        // Each step requires the one before it, so a frame long enough to pass all the waits still
        // clears the cell before it plants the bush.
        if (robbed && !planted && Reached(sinceLanding, MonsterAtackTimes::FLOWER_BUSH_DELAY)) {
            planted = true;
            board.FlowerTile(targetTile.r, targetTile.c);
        }
        if (planted && Reached(sinceLanding, MonsterAtackTimes::FLOWER_BUSH_DELAY + MonsterAtackTimes::FLOWER_LINGER)) {
            finished = true;
        }
        return;
    }
    per[1] = Advance(per[1], 1.0f, 0.025f, frameTime);
    per[3] = Advance(per[3], 1.0f, 0.03f, frameTime);
    position = Lerp(startPosition, endPosition, per[1]);
    position.y += 2.0f * std::sin(PI * per[1]);
    scaleX = scaleY = per[3];
    rotation = per[1] * 720.0f * static_cast<float>(direction);
    if (per[1] >= 1.0f) {
        landed = true;
    }
}

// ---- stolen piece

void MonsterRobberAtackEntity::Prepare(const BoardVector& start, const BoardVector& end, int delayMs)
{
    startPosition = {start.x, start.y, DEPTH};
    endPosition = {end.x, end.y + 0.25f, DEPTH};
    position = startPosition;
    // The control point: the midpoint of the way to the monster, pushed sideways by the whole
    // length of that way, to the right of the direction of travel.
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A piece that starts exactly at the monster has no direction, and the zero avoids a division
    // by zero. For a way from (0,0) to (4,0) the length is 4, nx is 1 and ny is 0, so the control
    // point is (2,-4).
    const float nx = length > 0.0f ? dx / length : 0.0f;
    const float ny = length > 0.0f ? dy / length : 0.0f;
    midPosition = {(start.x + end.x) / 2.0f + ny * length, (start.y + end.y) / 2.0f - nx * length, DEPTH};
    delay = DelayStep(delayMs);
}

// The flight takes 50 steps of 0.02, about 0.83 s. The piece was taken from the board at launch,
// so arrival changes only the projectile.
void MonsterRobberAtackEntity::Update(BoardController&, float frameTime)
{
    if (finished || !Delay(frameTime)) {
        return;
    }
    per[2] = Advance(per[2], 1.0f, 0.02f, frameTime);
    // The shrink begins in the last quarter: 13 steps of 0.08 fill it by the time the flight ends.
    if (per[2] > 0.75f) {
        per[3] = Advance(per[3], 1.0f, 0.08f, frameTime);
    }
    per[4] = Advance(per[4], 1.0f, 0.02f, frameTime);
    position.x = Library::UpdateBezier(startPosition.x, endPosition.x, midPosition.x, per[2]);
    position.y = Library::UpdateBezier(startPosition.y, endPosition.y, midPosition.y, per[2]);
    // The sine swells the piece to 1.75 times its size at half way; with the shrink full and the
    // sine back near 0 at the end, it vanishes into the monster.
    scaleX = scaleY = (1.0f - per[3]) + 0.75f * std::sin(PI * per[4]);
    finished = per[2] >= 1.0f;
}

// ---- gnome

void MonsterGnomeAtackEntity::Prepare(const BoardVector& gnome, const TilePosition& startTile, const TilePosition& endTile,
    int delayMs, int dir, int atacksCount)
{
    gnomePosition = {gnome.x, gnome.y, DEPTH};
    position = gnomePosition;
    startTilePosition = startTile;
    startTilePosition.position.z = DEPTH;
    endTilePosition = endTile;
    endTilePosition.position.z = DEPTH;
    targetTile = startTile;
    direction = dir;
    // The step goes from 0.01 to 0.0135 after the first attack, so one leg of the walk takes about
    // 1.23 s instead of 1.67 s.
    if (atacksCount > 0) {
        speed = 0.0135f;
    }
    delay = DelayStep(delayMs);
}

void MonsterGnomeAtackEntity::CreatePhantom(int id) { carried = EncodedPiece::Decode(id); }

// A small state machine: 0 waits, 1 walks to the piece, 2 carries it, 3 lingers, 4 is done. One
// call handles one step, so even a very long frame cannot skip the pick-up. It does not use Delay,
// because per[0] is reset and used again for the wait and both legs.
void MonsterGnomeAtackEntity::Update(BoardController& board, float frameTime)
{
    switch (step) {
    case 0:
        per[0] = Advance(per[0], 1.0f, delay, frameTime);
        if (per[0] >= 1.0f) {
            per[0] = 0.0f;
            particles = true;
            flying = true;
            step = 1;
        }
        break;
    case 1: {
        per[0] = Advance(per[0], 1.0f, speed, frameTime);
        if (!soundPlayed && per[0] > 0.05f) {
            soundPlayed = true;
            PlayCharger();
        }
        const float t = per[0];
        position = Lerp(gnomePosition, startTilePosition.position, t);
        position.x += 0.2f * std::sin(4.0f * PI * t);
        position.y -= 2.0f * std::sin(PI * t);
        if (t >= 1.0f) {
            // The carried piece comes from the param stored at launch, not from the cell, so
            // taking it off the board first loses nothing.
            board.RobTile(startTilePosition.r, startTilePosition.c);
            CreatePhantom(startTilePosition.param);
            per[0] = 0.0f;
            step = 2;
        }
        break;
    }
    case 2: {
        per[0] = Advance(per[0], 1.0f, speed, frameTime);
        const float t = per[0];
        position = Lerp(startTilePosition.position, endTilePosition.position, t);
        // The wide bow has opposite signs for the two gnomes of a pair, so they pass on different
        // sides; the smaller sine adds two full sways per leg.
        position.x += static_cast<float>(direction) * std::sin(PI * t) + 0.2f * std::sin(4.0f * PI * t);
        if (t >= 1.0f) {
            board.SetChip(endTilePosition.r, endTilePosition.c, carried.code, carried.isMushroom, carried.isThief,
                carried.thiefCounter);
            particles = false;
            landed = true;
            step = 3;
        }
        break;
    }
    case 3:
        sinceLanding += frameTime;
        if (Reached(sinceLanding, MonsterAtackTimes::GNOME_LINGER)) {
            finished = true;
            step = 4;
        }
        break;
    default: break;
    }
}

// ---- whirl

void MonsterTornadoAtackEntity::Prepare(const BoardVector& start, int delayMs, float radius)
{
    startPosition = {start.x, start.y, DEPTH};
    position = startPosition;
    r = radius;
    // per[2] times pi is the angle on the circle. It starts at 0.6 for each 200 ms of delay. It
    // then grows by about 1.2 a second, so a whirl starting 200 ms later stays about 0.36 ahead,
    // or 65 degrees, which spreads the five out.
    per[2] = static_cast<float>(delayMs) / 1000.0f * 3.0f;
    alpha = 0.0f;
    delay = DelayStep(delayMs);
}

// Moves only the picture; the attack itself applies the effect. per[3] is the 2.5 s life that the
// particle stop, the fade-out and the end are measured against.
void MonsterTornadoAtackEntity::Update(BoardController&, float frameTime)
{
    if (finished || !Delay(frameTime)) {
        return;
    }
    if (!landed) {
        particles = true;
    }
    per[1] = Advance(per[1], 1.0f, 0.015f, frameTime);
    // The target of 100 is far beyond what the angle can reach within 2.5 s, so the turning never
    // stops early.
    per[2] = Advance(per[2], 100.0f, 0.02f, frameTime);
    per[3] = Advance(per[3], 1.0f, Library::TimeToPerStep(2500, 60.0f), frameTime);
    // 0.85 of 2500 ms leaves 375 ms, exactly the length of the fade-out, so alpha reaches 0 as the
    // life ends.
    if (per[3] > 0.85f) {
        per[4] = Advance(per[4], 1.0f, Library::TimeToPerStep(375, 60.0f), frameTime);
    }
    per[5] = Advance(per[5], 1.0f, Library::TimeToPerStep(200, 60.0f), frameTime);
    alpha = per[5] * (1.0f - per[4]);
    // While per[1] runs from 0 to 1 the start point's share shrinks and the circle's radius grows
    // from 0 to r, so the whirl leaves the monster and ends up circling the origin of board space.
    position.x = startPosition.x * (1.0f - per[1]) + std::cos(PI * per[2]) * per[1] * r;
    position.y = startPosition.y * (1.0f - per[1]) + std::sin(PI * per[2]) * per[1] * r;
    if (per[3] >= 0.65f && !landed) {
        // The particles stop; `landed` marks it for the view.
        landed = true;
        particles = false;
    }
    finished = per[3] >= 1.0f;
}

// ---- attacks

void MonsterProjectileAtack::Add(std::unique_ptr<MonsterAtackEntity> entity)
{
    // The counter belongs to the board, so numbering continues across attacks and a new projectile
    // does not repeat a number already given out.
    entity->serial = ++board.monsterEntitySerial;
    entities.push_back(std::move(entity));
}

// The flag is raised before Launch. If no projectile is added, the attack still counts as running
// until the next Update finds the empty list complete and ends it.
void MonsterProjectileAtack::Atack(const BoardVector& startPosition)
{
    atackInProgress = true;
    entities.clear();
    Launch(startPosition);
}

void MonsterProjectileAtack::Update(float frameTime, double gameTime)
{
    now = gameTime;
    if (!atackInProgress) {
        return;
    }
    // In target order, so that a long frame applies the effects in that order too.
    for (auto& entity : entities) {
        entity->Update(board, frameTime);
    }
    // Runs after all projectiles have moved and before the finish test, so a step that waits for
    // the whole volley sees this frame's positions and can still act on the list.
    AfterProjectiles();
    const bool allFinished = std::all_of(entities.begin(), entities.end(), [](const auto& e) { return e->Finished(); });
    if (allFinished) {
        entities.clear();
        atackInProgress = false;
    }
}

void MonsterGoldMasterAtack::Launch(const BoardVector& start)
{
    const std::vector<TilePosition> targets = board.GetTilesToGlit(5);
    for (size_t k = 0; k < targets.size(); ++k) {
        auto e = std::make_unique<MonsterGoldMasterAtackEntity>();
        e->Prepare(targets[k], start, targets[k].position, 200 * static_cast<int>(k));
        Add(std::move(e));
    }
}

void MonsterPoacherAtack::Launch(const BoardVector& start)
{
    const std::vector<TilePosition> targets = board.GetTilesToCage(5);
    for (size_t k = 0; k < targets.size(); ++k) {
        auto e = std::make_unique<MonsterPoacherAtackEntity>();
        // The stagger is by index, so five targets start at 0, 200, 400, 600 and 800 ms. For cages
        // the target's param holds the cell's present chain level.
        e->Prepare(targets[k], start, targets[k].position, 200 * static_cast<int>(k), targets[k].param);
        Add(std::move(e));
    }
}

void MonsterSnowmanAtack::Launch(const BoardVector& start)
{
    const std::vector<TilePosition> targets = board.GetTilesToFroze(5);
    for (size_t k = 0; k < targets.size(); ++k) {
        auto e = std::make_unique<MonsterSnowmanAtackEntity>();
        e->Prepare(targets[k], start, targets[k].position, 200 * static_cast<int>(k));
        Add(std::move(e));
    }
}

void MonsterGolemAtack::Launch(const BoardVector& start)
{
    const std::vector<TilePosition> targets = board.GetTilesToStone(5);
    for (size_t k = 0; k < targets.size(); ++k) {
        auto e = std::make_unique<MonsterGolemAtackEntity>();
        e->Prepare(targets[k], start, targets[k].position, 200 * static_cast<int>(k));
        Add(std::move(e));
    }
}

void MonsterVolcanoAtack::Launch(const BoardVector& start)
{
    // The attack object may be started again, so the mark of the previous volley has to be cleared
    // or the new one would never burn.
    chipsBurned = false;
    const std::vector<TilePosition> targets = board.GetTilesToBurnFlower(5);
    for (size_t k = 0; k < targets.size(); ++k) {
        auto e = std::make_unique<MonsterVolcanoAtackEntity>();
        e->Prepare(targets[k], start, targets[k].position, 200 * static_cast<int>(k));
        Add(std::move(e));
    }
}

void MonsterVolcanoAtack::AfterProjectiles()
{
    if (chipsBurned) {
        return;
    }
    // The cast relies on Launch adding nothing but fireballs. With five targets the last one
    // starts at 0.8 s, flies 0.67 s and is ready 0.2 s later, so the burn comes at about 1.67 s.
    const bool allReady = std::all_of(entities.begin(), entities.end(), [](const auto& e) {
        return static_cast<const MonsterVolcanoAtackEntity&>(*e).RedyToBurnChip();
    });
    if (!allReady) {
        return;
    }
    // Every target burns in the same frame, once the last fireball is ready.
    chipsBurned = true;
    for (auto& e : entities) {
        auto& fireball = static_cast<MonsterVolcanoAtackEntity&>(*e);
        board.BurnChip(fireball.targetTile.r, fireball.targetTile.c);
        fireball.StopBurnParticles();
    }
}

void MonsterFlowerAtack::Launch(const BoardVector& start)
{
    const std::vector<TilePosition> targets = board.GetTilesToFlower(9);
    for (size_t k = 0; k < targets.size(); ++k) {
        auto e = std::make_unique<MonsterFlowerAtackEntity>();
        e->Prepare(targets[k], start, targets[k].position, 200 * static_cast<int>(k));
        Add(std::move(e));
    }
}

void MonsterRobberAtack::Launch(const BoardVector& start)
{
    const std::vector<TilePosition> targets = board.GetTilesToRob(5);
    for (size_t k = 0; k < targets.size(); ++k) {
        auto e = std::make_unique<MonsterRobberAtackEntity>();
        // Here param is a packed piece. The copy is decoded before the cell is robbed at launch,
        // so the cell is empty while the copy waits and flies.
        e->piece = EncodedPiece::Decode(targets[k].param);
        e->targetTile = targets[k];
        board.RobTile(targets[k].r, targets[k].c);
        // The way runs from the cell to the monster, the reverse of the thrown projectiles.
        e->Prepare(targets[k].position, start, 150 * static_cast<int>(k));
        Add(std::move(e));
    }
}

void MonsterGnomeAtack::Launch(const BoardVector& start)
{
    const std::vector<TilePosition> pairs = board.GetTilesToSwapFruits();
    // Cells come as neighbours in the list, two to a swap, so an odd or too short list starts
    // nothing. It also leaves atacksCount as it was, and the next attack keeps the slow pace.
    if (pairs.size() < 2 || pairs.size() % 2 != 0) {
        return;
    }
    // 0.7407407 is 0.01 / 0.0135, the ratio of the two walking steps, so the gap between pairs
    // shrinks with the walk: 1500 ms becomes about 1111 ms.
    const double f = atacksCount <= 0 ? 1.0 : 0.7407407;
    for (size_t k = 0; k * 2 + 1 < pairs.size(); ++k) {
        const TilePosition& fruit = pairs[k * 2];
        const TilePosition& partner = pairs[k * 2 + 1];
        const double t = f * 1500.0 * static_cast<double>(k);
        auto a = std::make_unique<MonsterGnomeAtackEntity>();
        a->Prepare(start, fruit, partner, static_cast<int>(t), 1, atacksCount);
        Add(std::move(a));
        auto b = std::make_unique<MonsterGnomeAtackEntity>();
        // The second gnome makes the opposite trip 200 ms later. A leg takes over a second, so
        // each has emptied its first cell before the other sets a piece there.
        b->Prepare(start, partner, fruit, static_cast<int>(t + 200.0), -1, atacksCount);
        Add(std::move(b));
    }
    ++atacksCount;
}

void MonsterTornadoAtack::Atack(const BoardVector& startPosition)
{
    atackInProgress = true;
    // now was stored by the last Update, so Update has to be called while the attack is idle too;
    // a stale time would bring the effect on too early.
    atackTime = now;
    for (int k = 0; k < 5; ++k) {
        auto whirl = std::make_unique<MonsterTornadoAtackEntity>();
        // The radius only changes the look: the cosmetic generator.
        whirl->Prepare(startPosition, 200 * k, board.cosmeticRandom.Range(2.5f, 3.0f));
        whirl->serial = ++board.monsterEntitySerial;
        entities.push_back(std::move(whirl));
    }
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(sound->tornado, true);
    }
}

// The whirls are moved whether or not the attack is in progress. Finished turns true after 1.3 s,
// but the last whirl starts at 0.8 s and lives 2.5 s, so Update is needed until about 3.3 s for
// them to fade and be removed.
void MonsterTornadoAtack::Update(float frameTime, double gameTime)
{
    now = gameTime;
    for (auto& whirl : entities) {
        whirl->Update(board, frameTime);
    }
    if (atackInProgress && now > atackTime + MonsterAtackTimes::TORNADO_CONTROL_TIME) {
        // Lowered before the call, so the effect runs once and Finished already answers true while
        // the board is being changed.
        atackInProgress = false;
        board.TornadoEffect();
    }
    if (std::all_of(entities.begin(), entities.end(), [](const auto& e) { return e->Finished(); })) {
        entities.clear();
    }
}

// The caller owns the result. Each attack except the empty one keeps a reference to the board, so
// the board must outlive it.
std::unique_ptr<IMonsterAtack> MonsterAtackFactory::GetAtack(MONSTER_TYPE id, BoardController& board)
{
    switch (id) {
    case MONSTER_TYPE::VOLCANO: return std::make_unique<MonsterVolcanoAtack>(board);
    case MONSTER_TYPE::TORNADO: return std::make_unique<MonsterTornadoAtack>(board);
    case MONSTER_TYPE::SNOWMAN: return std::make_unique<MonsterSnowmanAtack>(board);
    case MONSTER_TYPE::GOLD_MASTER: return std::make_unique<MonsterGoldMasterAtack>(board);
    case MONSTER_TYPE::ROBBER: return std::make_unique<MonsterRobberAtack>(board);
    case MONSTER_TYPE::POACHER: return std::make_unique<MonsterPoacherAtack>(board);
    case MONSTER_TYPE::FLOWER: return std::make_unique<MonsterFlowerAtack>(board);
    case MONSTER_TYPE::GOLEM: return std::make_unique<MonsterGolemAtack>(board);
    case MONSTER_TYPE::GNOME: return std::make_unique<MonsterGnomeAtack>(board);
    }
    // Never none: a kind the level check let through still waits a second and changes nothing.
    return std::make_unique<MonsterAtackEmpty>();
}
