#pragma once
// The board monster's attacks: projectiles as plain timelines in board space that fly from the
// monster to cells chosen by the board's finders and apply the board's effects when they land.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/board/BoardSpace.h"
#include "game/board/TilePosition.h"
#include "game/foundation/Enumerations.h"

class BoardController;

// How long a projectile stays after its last effect, in seconds: the views make their particles
// and clips this long, and the rules end on these times rather than on any picture.
struct MonsterAtackTimes {
    static constexpr float SNOWBALL_LINGER = 0.5f;
    static constexpr float ROCK_LINGER = 0.5f;
    static constexpr float FIREBALL_LINGER = 0.5f;
    static constexpr float FLOWER_LINGER = 0.4f;
    static constexpr float GNOME_LINGER = 0.4f;
    // After landing: the snowball's and rock's effect, the fireball's readiness, the flower's two steps.
    static constexpr float THROW_EFFECT_DELAY = 0.05f;
    static constexpr float FIREBALL_READY_DELAY = 0.2f;
    static constexpr float FLOWER_ROB_DELAY = 0.316f;
    static constexpr float FLOWER_BUSH_DELAY = 0.75f;
    static constexpr double TORNADO_CONTROL_TIME = 1.3;
    static constexpr double EMPTY_ATACK_TIME = 1.0;
};

// A piece as handed through a target's payload: the code with its mushroom and thief flags.
struct EncodedPiece {
    int code = 0;
    bool isMushroom = false;
    bool isThief = false;
    int thiefCounter = 0;

    static int Encode(int code, bool isMushroom, bool isThief, int thiefCounter);
    static EncodedPiece Decode(int value);
};

// Responsibility: one projectile of an attack, its progress values and the look its view reads.
class MonsterAtackEntity {
public:
    explicit MonsterAtackEntity(MONSTER_TYPE kind) : kind(kind) {}
    virtual ~MonsterAtackEntity() = default;

    // One frame of the projectile; effects on the board go through `board`.
    virtual void Update(BoardController& board, float frameTime) = 0;
    bool Finished() const { return finished; }

    MONSTER_TYPE kind;
    uint64_t serial = 0;
    TilePosition targetTile;
    BoardVector startPosition, endPosition;
    // The look now: board-space position (z -10), scale, rotation about z in degrees, alpha.
    BoardVector position;
    float scaleX = 1.0f, scaleY = 1.0f;
    float rotation = 0.0f;
    float alpha = 1.0f;
    std::array<float, 6> per{};
    float delay = 1.0f;
    int direction = 1;
    bool finished = false;
    // Started its flight (delay over); landed; its particles or trail are on.
    bool flying = false;
    bool landed = false;
    bool particles = false;
    // Seconds since landing (or since the last step's end, where the kind says).
    float sinceLanding = 0.0f;

protected:
    // Waits out the delay; true once it is over (the frame it ends goes on with the flight).
    bool Delay(float frameTime);
};

// Gold piece (gold master) and cage (poacher): an arc of 1.11 s with two turns, the effect at
// landing, then a fade.
class MonsterGoldMasterAtackEntity : public MonsterAtackEntity {
public:
    MonsterGoldMasterAtackEntity() : MonsterAtackEntity(MONSTER_TYPE::GOLD_MASTER) {}
    void Prepare(const TilePosition& target, const BoardVector& start, const BoardVector& end, int delayMs);
    void Update(BoardController& board, float frameTime) override;

protected:
    virtual void Land(BoardController& board);
    bool soundPlayed = false;
};

class MonsterPoacherAtackEntity : public MonsterGoldMasterAtackEntity {
public:
    MonsterPoacherAtackEntity() { kind = MONSTER_TYPE::POACHER; }
    void Prepare(const TilePosition& target, const BoardVector& start, const BoardVector& end, int delayMs, int actChainLevel);
    // The cage level shown: the level the cell will have (1..3).
    int shownCageLevel = 1;

protected:
    void Land(BoardController& board) override;
};

// Snowball (snowman) and rock (golem): 0.67 s, the effect 50 ms after landing.
class MonsterSnowmanAtackEntity : public MonsterAtackEntity {
public:
    MonsterSnowmanAtackEntity() : MonsterAtackEntity(MONSTER_TYPE::SNOWMAN) {}
    void Prepare(const TilePosition& target, const BoardVector& start, const BoardVector& end, int delayMs);
    void Update(BoardController& board, float frameTime) override;
    bool effectDone = false;

protected:
    virtual void Effect(BoardController& board);
    float arc = 2.0f;
    float linger = MonsterAtackTimes::SNOWBALL_LINGER;
};

class MonsterGolemAtackEntity : public MonsterSnowmanAtackEntity {
public:
    MonsterGolemAtackEntity()
    {
        kind = MONSTER_TYPE::GOLEM;
        linger = MonsterAtackTimes::ROCK_LINGER;
    }

protected:
    void Effect(BoardController& board) override;
};

// Fireball (volcano): lands, is ready 200 ms later; the attack burns all targets at once.
class MonsterVolcanoAtackEntity : public MonsterAtackEntity {
public:
    MonsterVolcanoAtackEntity() : MonsterAtackEntity(MONSTER_TYPE::VOLCANO) {}
    void Prepare(const TilePosition& target, const BoardVector& start, const BoardVector& end, int delayMs);
    void Update(BoardController& board, float frameTime) override;
    bool RedyToBurnChip() const { return landed && sinceLanding >= MonsterAtackTimes::FIREBALL_READY_DELAY - 1e-4f; }
    void StopBurnParticles() { burned = true; }
    bool burned = false;
    float sinceBurn = 0.0f;
};

// Seed (flower): lands, the bush opens; the piece goes at 316 ms and the bush is planted at 750 ms.
class MonsterFlowerAtackEntity : public MonsterAtackEntity {
public:
    MonsterFlowerAtackEntity() : MonsterAtackEntity(MONSTER_TYPE::FLOWER) {}
    void Prepare(const TilePosition& target, const BoardVector& start, const BoardVector& end, int delayMs);
    void Update(BoardController& board, float frameTime) override;
    bool robbed = false;
    bool planted = false;
};

// A stolen piece (robber): a copy of the piece flying a Bezier curve to the monster.
class MonsterRobberAtackEntity : public MonsterAtackEntity {
public:
    MonsterRobberAtackEntity() : MonsterAtackEntity(MONSTER_TYPE::ROBBER) {}
    void Prepare(const BoardVector& start, const BoardVector& end, int delayMs);
    void Update(BoardController& board, float frameTime) override;
    EncodedPiece piece;
    BoardVector midPosition;
};

// A gnome: walks to a cell, picks its piece up, carries it to the partner cell and sets it there.
class MonsterGnomeAtackEntity : public MonsterAtackEntity {
public:
    MonsterGnomeAtackEntity() : MonsterAtackEntity(MONSTER_TYPE::GNOME) {}
    void Prepare(const BoardVector& gnomePosition, const TilePosition& startTile, const TilePosition& endTile,
        int delayMs, int direction, int atacksCount);
    void Update(BoardController& board, float frameTime) override;
    void CreatePhantom(int id);
    bool Carrying() const { return step == 2; }

    BoardVector gnomePosition;
    TilePosition startTilePosition, endTilePosition;
    int step = 0;
    float speed = 0.01f;
    EncodedPiece carried;

private:
    bool soundPlayed = false;
};

// A whirl (tornado): circles in toward the centre of the board and fades after 2.5 s.
class MonsterTornadoAtackEntity : public MonsterAtackEntity {
public:
    MonsterTornadoAtackEntity() : MonsterAtackEntity(MONSTER_TYPE::TORNADO) {}
    void Prepare(const BoardVector& start, int delayMs, float radius);
    void Update(BoardController& board, float frameTime) override;
    float r = 2.5f;
};

// Responsibility: what the monster sees of an attack: start it, and whether it is over.
class IMonsterAtack {
public:
    virtual ~IMonsterAtack() = default;
    virtual bool Finished() const = 0;
    virtual void Atack(const BoardVector& startPosition) = 0;
    // The attack's frame (its projectiles included); `now` is the game time in seconds.
    virtual void Update(float frameTime, double now) = 0;
    virtual int Kind() const = 0;
    // The projectiles under way, for the views.
    const std::vector<std::unique_ptr<MonsterAtackEntity>>& Entities() const { return entities; }

protected:
    std::vector<std::unique_ptr<MonsterAtackEntity>> entities;
};

// Responsibility: the stand-in attack, which only waits a second.
class MonsterAtackEmpty : public IMonsterAtack {
public:
    bool Finished() const override { return now > startTime + MonsterAtackTimes::EMPTY_ATACK_TIME; }
    void Atack(const BoardVector&) override { startTime = now; }
    void Update(float, double gameTime) override { now = gameTime; }
    int Kind() const override { return 0; }

private:
    double startTime = -1000.0;
    double now = 0.0;
};

// Responsibility: the shared pattern of the projectile attacks: start the projectiles, run them,
// end when every one has finished.
class MonsterProjectileAtack : public IMonsterAtack {
public:
    explicit MonsterProjectileAtack(BoardController& board) : board(board) {}
    bool Finished() const override { return !atackInProgress; }
    void Atack(const BoardVector& startPosition) override;
    void Update(float frameTime, double now) override;

protected:
    virtual void Launch(const BoardVector& startPosition) = 0;
    virtual void AfterProjectiles() {}
    void Add(std::unique_ptr<MonsterAtackEntity> entity);

    BoardController& board;
    bool atackInProgress = false;
    double now = 0.0;
};

class MonsterGoldMasterAtack : public MonsterProjectileAtack {
public:
    using MonsterProjectileAtack::MonsterProjectileAtack;
    int Kind() const override { return static_cast<int>(MONSTER_TYPE::GOLD_MASTER); }

protected:
    void Launch(const BoardVector& startPosition) override;
};

class MonsterPoacherAtack : public MonsterProjectileAtack {
public:
    using MonsterProjectileAtack::MonsterProjectileAtack;
    int Kind() const override { return static_cast<int>(MONSTER_TYPE::POACHER); }

protected:
    void Launch(const BoardVector& startPosition) override;
};

class MonsterSnowmanAtack : public MonsterProjectileAtack {
public:
    using MonsterProjectileAtack::MonsterProjectileAtack;
    int Kind() const override { return static_cast<int>(MONSTER_TYPE::SNOWMAN); }

protected:
    void Launch(const BoardVector& startPosition) override;
};

class MonsterGolemAtack : public MonsterProjectileAtack {
public:
    using MonsterProjectileAtack::MonsterProjectileAtack;
    int Kind() const override { return static_cast<int>(MONSTER_TYPE::GOLEM); }

protected:
    void Launch(const BoardVector& startPosition) override;
};

class MonsterVolcanoAtack : public MonsterProjectileAtack {
public:
    using MonsterProjectileAtack::MonsterProjectileAtack;
    int Kind() const override { return static_cast<int>(MONSTER_TYPE::VOLCANO); }
    bool chipsBurned = false;

protected:
    void Launch(const BoardVector& startPosition) override;
    void AfterProjectiles() override;
};

class MonsterFlowerAtack : public MonsterProjectileAtack {
public:
    using MonsterProjectileAtack::MonsterProjectileAtack;
    int Kind() const override { return static_cast<int>(MONSTER_TYPE::FLOWER); }

protected:
    void Launch(const BoardVector& startPosition) override;
};

class MonsterRobberAtack : public MonsterProjectileAtack {
public:
    using MonsterProjectileAtack::MonsterProjectileAtack;
    int Kind() const override { return static_cast<int>(MONSTER_TYPE::ROBBER); }

protected:
    void Launch(const BoardVector& startPosition) override;
};

class MonsterGnomeAtack : public MonsterProjectileAtack {
public:
    using MonsterProjectileAtack::MonsterProjectileAtack;
    int Kind() const override { return static_cast<int>(MONSTER_TYPE::GNOME); }
    // Attacks of this level that had pairs; from the first on, gnomes walk faster.
    int atacksCount = 0;

protected:
    void Launch(const BoardVector& startPosition) override;
};

// Responsibility: the tornado: five whirls, the board's shuffle at 1.3 s while they fly on.
class MonsterTornadoAtack : public IMonsterAtack {
public:
    explicit MonsterTornadoAtack(BoardController& board) : board(board) {}
    bool Finished() const override { return !atackInProgress; }
    void Atack(const BoardVector& startPosition) override;
    void Update(float frameTime, double now) override;
    int Kind() const override { return static_cast<int>(MONSTER_TYPE::TORNADO); }

private:
    BoardController& board;
    bool atackInProgress = false;
    double atackTime = 0.0;
    double now = 0.0;
};

// Responsibility: makes the attack of a monster kind; the empty attack for any other value.
class MonsterAtackFactory {
public:
    static std::unique_ptr<IMonsterAtack> GetAtack(MONSTER_TYPE id, BoardController& board);
};
