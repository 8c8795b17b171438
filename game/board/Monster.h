#pragma once
// The board monster: a character over a 2x2 block of cells with health, an attack counter and an
// attack of its kind; a plain object the board owns, shown by MonsterView.

#include <memory>

#include "game/board/BoardSpace.h"
#include "game/board/MonsterAtack.h"

class BoardController;

// Responsibility: the monster's health, counter, attack, hit flash and death as rules without views.
class Monster {
public:
    // Death types: what becomes of the monster's cells.
    static constexpr int DEATH_STAY = 0;
    static constexpr int DEATH_LEAVE_PIECES = 1;
    static constexpr int DEATH_EMPTY_CELLS = 2;
    static constexpr int DEATH_HOLES = 3;
    // The wait before a dying monster (types 1..3) is moved out of sight, in seconds.
    static constexpr double HIDE_TIME = 0.42;

    Monster(BoardController& board, const BoardVector& localPosition);

    void Prepare(MONSTER_TYPE id, int maxHealth, int maxMovesCounter, int deathType);
    void Hit();
    void Kill();
    void DecrementCounter();
    void Atack();

    // The board frame starts: every hit of this frame happens from here on.
    void BeginFrame() { wasAtackedOnActualFrame = false; }
    // The fades, the attack's own frame, the end of an attack (the counter restored) and the hide.
    void Update(float frameTime, double now);

    bool HaveNoHealth() const { return actHealth == 0; }
    bool Killed() const { return killed; }
    int DeathType() const { return deathType; }
    bool CanAtack() const { return actMovesCounter == 0 && actHealth > 0; }
    bool AtackInProgress() const { return atackInProgress; }
    bool Busy() const;

    // What the view reads.
    int Id() const { return static_cast<int>(id); }
    int Health() const { return actHealth; }
    int MaxHealth() const { return maxHealth; }
    int MovesCounter() const { return actMovesCounter; }
    int MaxMovesCounter() const { return maxMovesCounter; }
    float HitPer() const { return hitPer; }
    float DeathPer() const { return deathPer; }
    bool FrameBroked() const { return frameBroked; }
    bool Hidden() const { return hidden; }
    // Bumped by every hit and by every attack's start, so a view knows to show a spark or a bob.
    int Hits() const { return hits; }
    int Atacks() const { return atacks; }
    const BoardVector& LocalPosition() const { return localPosition; }
    IMonsterAtack& Attack() const { return *monsterAtack; }

private:
    BoardController& board;
    BoardVector localPosition;
    MONSTER_TYPE id = MONSTER_TYPE::SNOWMAN;
    int maxHealth = 15;
    int actHealth = 15;
    int maxMovesCounter = 5;
    int actMovesCounter = 5;
    bool atackInProgress = false;
    int deathType = 0;
    float hitPer = 0.0f;
    float hitDPer = 0.0f;
    float deathPer = 0.0f;
    float deathDPer = 0.0f;
    float deathSPer = 0.05f;
    bool frameBroked = false;
    bool wasAtackedOnActualFrame = false;
    bool killed = false;
    std::unique_ptr<IMonsterAtack> monsterAtack;
    double hideAt = -1.0;
    bool hidden = false;
    int hits = 0;
    int atacks = 0;
};
