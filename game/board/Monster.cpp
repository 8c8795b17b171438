/*
 * Runs a monster's health, move counter, attacks and death. Prepare sets the counters and picks
 * the attack; Hit, Atack and Kill only set targets and flags, which Update then carries forward
 * frame by frame.
 */
#include "game/board/Monster.h"

#include <cmath>

#include "game/board/BoardController.h"
#include "game/foundation/Library.h"
#include "game/foundation/SoundManager.h"

namespace {

// Snaps to the target once within 0.0001, because Update and Busy compare these values exactly.
float Advance(float per, float dPer, float step, float frameTime)
{
    const float next = Library::UpdatePer(per, dPer, step, frameTime);
    return std::abs(dPer - next) < 1e-4f ? dPer : next;
}

} // namespace

// The empty attack lets Update call monsterAtack before Prepare has chosen a real one.
Monster::Monster(BoardController& owner, const BoardVector& at)
    : board(owner), localPosition(at), monsterAtack(std::make_unique<MonsterAtackEmpty>())
{
}

void Monster::Prepare(MONSTER_TYPE kind, int health, int moves, int death)
{
    id = kind;
    maxHealth = health;
    actHealth = health;
    maxMovesCounter = moves;
    actMovesCounter = moves;
    deathType = death;
    monsterAtack = MonsterAtackFactory::GetAtack(kind, board);
}

void Monster::DecrementCounter()
{
    if (actHealth <= 0) {
        return;
    }
    if (actMovesCounter > 0) {
        --actMovesCounter;
    }
}

void Monster::Hit()
{
    // Lets one hit through until the flag is cleared, which Update does not do.
    if (actHealth <= 0 || wasAtackedOnActualFrame) {
        return;
    }
    wasAtackedOnActualFrame = true;
    --actHealth;
    ++hits;
    hitDPer = 1.0f;
    board.Host().CheckObjective(1005, board.ToWorld(localPosition), board.BoardScale(), 0);
    if (actHealth <= 3) {
        frameBroked = true;
    }
}

void Monster::Atack()
{
    // The counter stays at 0 during an attack, so atackInProgress is what stops a second start.
    if (actHealth <= 0 || actMovesCounter > 0 || atackInProgress) {
        return;
    }
    monsterAtack->Atack(localPosition);
    atackInProgress = true;
    ++atacks;
}

void Monster::Kill()
{
    deathDPer = 1.0f;
    deathSPer = 0.02f;
    killed = true;
    if (deathType == DEATH_STAY) {
        return;
    }
    hitDPer = 1.0f;
    deathSPer = 0.015f;
    hideAt = board.Now() + HIDE_TIME;
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(sound->monsterDeath, true);
    }
}

bool Monster::Busy() const
{
    const float limit = deathType == DEATH_STAY ? 0.5f : 1.0f;
    // A monster that stays is busy for only the first half of its death progress, others until its
    // end.
    return atackInProgress || (deathDPer == 1.0f && deathPer < limit - 1e-4f);
}

void Monster::Update(float frameTime, double now)
{
    if (hitPer != hitDPer) {
        hitPer = Advance(hitPer, hitDPer, 0.1f, frameTime);
    }
    // A hit runs up to 1 and then back to 0.
    if (hitPer == 1.0f && hitDPer == 1.0f) {
        hitDPer = 0.0f;
    }
    if (deathPer != deathDPer) {
        deathPer = Advance(deathPer, deathDPer, deathSPer, frameTime);
    }
    monsterAtack->Update(frameTime, now);
    // The end of an attack is seen in the frame it happens; the counter shows 0 until then.
    if (atackInProgress && monsterAtack->Finished()) {
        atackInProgress = false;
        actMovesCounter = maxMovesCounter;
    }
    // A negative hideAt means no hiding is due; Kill sets a time only for monsters that do not
    // stay.
    if (hideAt >= 0.0 && !hidden && now >= hideAt) {
        hidden = true;
    }
}
