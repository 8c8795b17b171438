#pragma once
// The match-3 board of a level: the grid of cells and pieces and the board's per-frame loop.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "game/board/BoardSpace.h"
#include "game/board/ChipDestroyer.h"
#include "game/board/Chip.h"
#include "game/board/MatchGroup.h"
#include "game/board/Monster.h"
#include "game/board/IGameController.h"
#include "game/board/Tile.h"
#include "game/board/TilePosition.h"

class BoardEffects;
class LevelDefinition;

namespace engine {
class GameObject;
}

// Responsibility: owns the board's cells and pieces and runs the board's frame (input, motion,
// gravity and refill, and the hooks of matching, specials and after-move checks) without views.
class BoardController {
public:
    // Layer sounds the cells ask for; played through the sound manager when there is one, once a frame.
    enum class BoardSound { GOLD_TILE, ICE, CAGE };

    // A piece of the border frame: which element, at which cell position (may lie one outside).
    struct FrameElement {
        int element = 0;
        int r = 0;
        int c = 0;
        friend bool operator==(const FrameElement&, const FrameElement&) = default;
    };

    // A cell the rules remember across frames; cells are kept by position, never by pointer.
    struct CellRef {
        int r = -1;
        int c = -1;
        bool IsSet() const { return r >= 0 && c >= 0; }
        friend bool operator==(const CellRef&, const CellRef&) = default;
    };

    // Motion constants (shares of a move per 60-fps frame).
    static inline float chipFallStartSpeed = 0.08f;
    static inline float chipFallAccel = 0.003f;
    static inline float chipFallMaxSpeed = 0.25f;
    static inline float chipBounceDistance = 0.15f;
    static inline float chipSwapSpeed = 0.1f;
    static inline float chipFallDelay = 0.2f;

    // The board of the running level, while one exists.
    static BoardController* instance;

    explicit BoardController(IGameController* host = nullptr);
    ~BoardController();
    BoardController(const BoardController&) = delete;
    BoardController& operator=(const BoardController&) = delete;

    void SetHost(IGameController* gameController) { host = gameController; }
    IGameController& Host() const;

    // Construction and loading.
    int Dim() const { return boardDim; }
    void SetDim(int dim);
    void CreateBoard();
    // Builds the board from the level; a level that fails LevelManager::Validate is refused with an
    // error line (false), leaving an empty board.
    bool LoadBoard(const LevelDefinition& definition);
    std::pair<int, int> NormalizedDims() const;
    int ShiftRows() const;
    int ShiftCols() const;
    void CreateFrame();
    void CreateFrameElement(int element, int r, int c);
    void DestroyFrame();
    const std::vector<FrameElement>& FrameElements() const { return frameElements; }
    // Bumped whenever the frame is rebuilt, so that views know to redraw it.
    int FrameRevision() const { return frameRevision; }
    void ComputeCoinsCatchers();

    // The frame. frameTime in seconds; now is the game time in seconds.
    void Update(float frameTime, double now);
    bool Busy() const { return busy; }
    bool TipShowed() const { return tipShowed; }
    bool ShuffledMoreThan10Times() const { return noMovesCounter > 9; }

    // Input: the primary pointer is held (the cell under it is marked through Tile::over).
    void SetPointerHeld(bool held) { pointerHeld = held; }
    bool PointerHeld() const { return pointerHeld; }

    void SwapTiles(Tile& tile1, Tile& tile2);
    void ForceSwap(int r1, int c1, int r2, int c2);
    Tile* SwapingTile1() const { return GetTile(swapingTile1); }
    Tile* SwapingTile2() const { return GetTile(swapingTile2); }
    Tile* OverTile() const { return GetTile(overTile); }
    bool SelectorActive() const { return selectorActive; }
    const BoardVector& SelectorPosition() const { return selectorPosition; }

    // Grid access; null for a hole or a position outside the grid.
    Tile* GetTile(int r, int c) const;
    Tile* GetTile(const CellRef& cell) const { return GetTile(cell.r, cell.c); }
    std::vector<Tile*> GetBlock(int r, int c) const;
    bool IsChipOnBoard(int chipId) const;
    bool AnyChipIsBusy() const;

    // Gravity and refill.
    void CheckEmptyTiles();
    bool CanGenerateBush();
    bool CanGenerateMushroom();
    void CheckThiefGeneration();
    void EnableControlledCreators() { controlledCreators = true; }
    void AssignCoin() { canGenerateNewCoin = true; }

    // The scene object that carries the board, when there is one; board effects, captions and
    // flights are made its children so that they move and scale with it.
    void SetBoardObject(engine::GameObject* object) { boardObject = object; }
    engine::GameObject* BoardObject() const { return boardObject; }
    // Makes a scene object a child of the board's object, keeping its place on screen; without a
    // board object (headless) nothing happens.
    void PinToBoard(engine::GameObject* object) const;

    // Board placement in the world (set by the board's scene object; identity when headless).
    void SetPlacement(const BoardVector& origin, float scale);
    BoardVector ToWorld(const BoardVector& local) const;
    // The board-local point of a world point (x and y; z passes through).
    BoardVector ToLocal(const BoardVector& world) const;
    float BoardScale() const { return boardScale; }

    // Calls from cells and pieces.
    void ReportObjective(int objective, const BoardVector& worldPosition, int param);
    void MakeCoinsCharger(const BoardVector& localPosition);
    void IncreaseDestroyedChips();
    void HitMonster();
    void PlayChipDestroyParticles(const BoardVector& position, int chipId);
    void PlayDropSound();
    void PlayMatchSound();
    void PlayLockedSound(BoardSound sound);

    // Steps of the frame that later parts of the board fill in.
    void UpdateTip();
    void UpdateDestroyers();
    void UpdateTiles();
    bool AnyDestroyersActive() const;
    bool MonsterAtackInProgress() const;
    bool AnyGrassMakerActive() const;
    bool UpdateHandPowerups();
    bool CheckPowerupsSwap();
    void CheckMatches();
    bool CheckSwapResult();
    void CheckFruitsCatchers();
    void CheckCoinsCatchers();
    void CheckPowerupsGain();
    void CreateCaptionsAndGreenTiles();
    bool CheckHandPowerupsActivation();
    bool CheckThiefsCounters();
    bool CheckMonster();
    bool CheckGrassExpansion();
    bool CheckNoMoves();
    void CheckGlobalCaption();

    // ---- The move network's hooks (BoardControllerNetwork.cpp); developer tools only ----
    // The network sees boards of at most this many cells a side.
    static constexpr int NETWORK_MAX_DIM = 8;
    static constexpr int NETWORK_INPUTS = 384;
    static constexpr int NETWORK_OUTPUTS = 112;
    // The 384 one-hot inputs (colour block, then row, then column); none for a board too large,
    // which is logged once per level.
    std::optional<std::vector<double>> GetNetworkNetInputData();
    // Appends one sample (the board now and the swap of t1 with t2) to StreamingAssets/datasets.txt.
    bool AddNeuralNetworkDataSet(const Tile& t1, const Tile& t2);
    // The move the network ranks index-th (1 = best) as {r1, c1, r2, c2}; none for an index outside
    // 1 to 112 or a board too large.
    std::optional<std::array<int, 4>> GetMoveFromNeuralNet(int index);
    // All 112 moves from rank 1 to 112 by one pass of the network.
    std::optional<std::vector<std::array<int, 4>>> RankedNetworkMoves();
    // The output number of a swap (by the smaller coordinate); none for a pair in neither one row nor one column.
    static std::optional<int> NetworkMoveIndex(int r1, int c1, int r2, int c2);
    // The two cells of an output number 0 to 111, the left or upper first.
    static std::array<int, 4> NetworkMoveCells(int index);

    // ---- Moves: the search, the hint and the shuffle (BoardControllerMoves.cpp) ----
    // A productive swap: X at (r1, c1) moves to its neighbour N at (r2, c2); a special pair fires
    // specials rather than lining up three.
    struct Move {
        int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        bool specialPair = false;
        friend bool operator==(const Move&, const Move&) = default;
    };
    // Every productive swap in search order: the special pairs first (when asked for), then the
    // sixteen patterns of every cell and direction; a swap productive from both sides stands twice.
    std::vector<Move> ListMoves(bool withSpecialPairs);
    // One pattern swap drawn uniformly (the moving piece's cell first); none when no swap lines up three.
    std::optional<std::array<TilePosition, 2>> GetTipPositions();
    std::optional<std::array<TilePosition, 2>> GetTipPositions(engine::RandomGenerator& random);
    // The autoplay's move: a hint swap from the rule generator, else the first special pair.
    std::optional<std::array<TilePosition, 2>> GetAutoplayMove();
    // Every pattern swap {r, c, r of the neighbour, c of the neighbour}, in search order.
    std::vector<std::array<int, 4>> ProductiveSwaps();
    // Shows a hint: the arrow half way between the cells, the plain pieces jumping.
    void ShowTip();
    // The hint's arrow while shown: half way between the two cells, horizontal or vertical.
    struct TipArrow {
        BoardVector position;
        bool horizontal = true;
    };
    const std::optional<TipArrow>& Tip() const { return tip; }
    void Shuffle();
    void PrepareShuffler();
    void UseShuffler();
    bool WillBeMatchWhenSwapThisTiles(const CellRef& pos1, const CellRef& pos2);
    bool CheckShufflerMatchInPosition(int r, int c) const;
    void SwapTilesShuffle(Tile& tile1, Tile& tile2);
    int NoMovesCounter() const { return noMovesCounter; }

    // ---- Hand power-ups (BoardControllerHandPowerups.cpp) ----
    // The pointer was released this frame (set by the board's behaviour; consumed by the frame).
    void SetPointerReleased(bool released) { pointerReleased = released; }
    // Whether a tool (1 hammer, 2 shuffler, 3 poweruper, 4 clonner, 5 rainbower) may go on the cell.
    bool CanUseHandPowerupOnTile(int id, const Tile& tile) const;
    void ResetHandPowerup();
    void PrepareHammer();
    void PreparePoweruper();
    void PrepareRainbower();
    void PrepareClonner();
    void UseHammer();
    void MakePoweruperEntity();
    void MakeClonnerEntity(int r, int c);
    void MakeRainbowerEntity();
    void PoweruperEntityOnFinish(int r, int c, int pwp);
    void RainbowerEntityOnFinish(int r, int c, int pwp);
    void ClonnerEntityOnFinish(int r, int c);
    int HandPowerupId() const { return handPowerupId; }

    // A flight from a power-up button to a cell (the poweruper's and the rainbower's): lands after
    // ten nominal frames. `from` and `to` are board-local.
    struct ToolFlight {
        int r = 0, c = 0, pwp = 0;
        bool rainbower = false;
        BoardVector from, to;
        float per = 0.0f;
        uint64_t serial = 0;
    };
    // A clonner's colour change on a cell: lands at 750 ms.
    struct ColourChange {
        int r = 0, c = 0;
        int colour1 = 0, colour2 = 0;
        float per = 0.0f;
        uint64_t serial = 0;
    };
    const std::vector<ToolFlight>& ToolFlights() const { return toolFlights; }
    const std::vector<ColourChange>& ColourChanges() const { return colourChanges; }
    // Bumped by every hammer blow, so that a view knows to show one.
    int HammerBlows() const { return hammerBlows; }
    CellRef HammerCell() const { return hammerCell; }

    // ---- Grass and thieves (BoardControllerGrassThieves.cpp) ----
    bool CanMakeGrassOnTile(int r, int c) const;
    // How many cells grow for a grass-to-free ratio and a draw of 1 to 999.
    static int GrassGrowthCount(double ratio, int draw);
    void AddGrassPosition(int r, int c, int dir);
    void GrassMakerOnHalf();
    void GrassMakerOnFinish(int r, int c);
    void ForceGrassOnPositions(int r1, int c1, int d1, int r2, int c2, int d2);
    void ThiefChargerOnEnd(int r, int c);
    // A growth of grass into a cell: half way at 500 ms, done at 1000 ms; `leaves` of the 13 shown.
    struct GrassGrowth {
        int r = 0, c = 0, dir = 0;
        float per = 0.0f;
        int leaves = 0;
        bool halfDone = false;
        uint64_t serial = 0;
    };
    // A stolen move's flight from the moves counter to a thief: waits, steals, flies 50 nominal frames.
    struct ThiefFlight {
        int r = 0, c = 0;
        BoardVector from, to;
        float delayStep = 0.0f;
        std::array<float, 3> per{0.0f, 0.0f, 1.0f};
        bool startFly = false;
        float direction = -1.0f;
        uint64_t serial = 0;
    };
    const std::vector<GrassGrowth>& GrassGrowths() const { return grassGrowths; }
    const std::vector<ThiefFlight>& ThiefFlights() const { return thiefFlights; }
    // The arc side of the next thief's flights, flipped after each thief; process-wide.
    static inline int thiefChargerDir = -1;
    // The leaf order of a growth by direction (0 left, 1 right, 2 above, 3 below of the source).
    static const std::array<std::array<int, 13>, 4>& GrassLeafOrder();

    std::vector<std::array<int, 3>> grassesPositions;
    int grassMakersCount = 0;
    bool forceGrassOnPositions = false;
    std::array<std::array<int, 3>, 2> forcedGrassPositions{};
    int stolenMovesCounter = 0;
    void CheckSwap();
    bool FitsNetwork();
    bool networkRefusalLogged = false;

    // Board state (fields named as the design names them).
    int boardDim = 8;
    std::vector<std::unique_ptr<Tile>> grid;
    std::vector<std::vector<int>> matchTable, tempTable, tempTable2, tempTable3, tempTable4, tempTable5,
        tempTable6, tempTable7, powerupTable, shufflerGrid;
    std::vector<int> availableChips;

    bool busy = true;
    CellRef overTile;
    bool overLock = false;
    bool selectorActive = false;
    BoardVector selectorPosition{0.0f, 0.0f, -2.0f};
    CellRef swapingTile1, swapingTile2;
    int sr1 = -1, sc1 = -1, sr2 = -1, sc2 = -1;
    int matches = 0;
    int fruitsDrop = 0;
    int destroyedChips = 0;
    bool lockNextGlobalCaption = false;
    bool tipShowed = false;
    int noMovesCounter = 0;
    bool needCheckNoMoves = false;
    // When the last landing sound played; per board, so that one board cannot silence the next.
    double dropSoundTime = -1000.0;

    bool controlledCreators = false;
    bool generateFruits = false;
    int newFruitsToGenerate = 0;
    bool canGenerateNewFruit = false;
    bool canGenerateNewCoin = false;
    bool generateBush = false;
    float bushPropability = 0.0f;
    bool generateMushrooms = false;
    float mushroomsPropability = 0.0f;
    bool generateThiefs = false;
    float thiefsPropability = 0.0f;
    int thiefsMax = 0;
    int thiefsInterval = 0;
    int thiefGenerationInterval = 0;
    bool canGenerateNewThief = false;

    bool haveMonster = false;
    std::array<int, 6> monsterParams{};

    // ---- The monster (BoardControllerMonster.cpp) ----
    // The monster while one stands on the board (haveMonster); released when it leaves.
    std::unique_ptr<Monster> monsterScript;
    // Serials of the monster's projectiles, so that views can tell them apart.
    uint64_t monsterEntitySerial = 0;
    // Puts the monster of the level on its block; done by LoadBoard.
    void PlaceMonster();
    // Target finders of the attacks: cells in drawing order.
    std::vector<TilePosition> GetTilesToGlit(int count);
    std::vector<TilePosition> GetTilesToFroze(int count);
    std::vector<TilePosition> GetTilesToStone(int count);
    std::vector<TilePosition> GetTilesToCage(int count);
    std::vector<TilePosition> GetTilesToFlower(int count);
    std::vector<TilePosition> GetTilesToBurnFlower(int count);
    std::vector<TilePosition> GetTilesToRob(int count);
    std::vector<TilePosition> GetTilesToSwapFruits();
    // Effects of the attacks on one cell; a missing cell is skipped.
    void GiltTile(int r, int c);
    void FrozeTile(int r, int c);
    void CageTile(int r, int c);
    void StoneTile(int r, int c);
    void BurnChip(int r, int c);
    void RobTile(int r, int c);
    void FlowerTile(int r, int c);
    void SetChip(int r, int c, int id, bool isMushroom, bool isThief, int thiefCounter);
    void TornadoEffect();
    // The board's game time of the current frame.
    double Now() const { return now; }

    // ---- Matching, special pieces, destroyers, finisher queries and effects ----
    // (defined in BoardControllerMatching.cpp, BoardControllerPowerups.cpp, BoardControllerQueries.cpp)

    // The estimate of a skipped finisher: points, specials fired, rainbows fired, pieces per colour.
    struct SkipFinisherEstimate {
        int points = 0;
        int specials = 0;
        int rainbows = 0;
        std::array<int, 6> chipsPerColour{};
    };

    void ActivatePowerup(int r, int c, int id, int id2, bool forceGreener);
    void CheckGreenTilesAfterRainbowSwap(int r, int c);
    void CheckPowerupsGainAfterRainbowSwap(int r, int c);
    void CheckMatchGroup(int r, int c, int id);
    int GetGreenTilesCount() const;
    BoardVector GetCoinPosition() const;

    std::vector<std::optional<TilePosition>> GetTilesForFinisher(int count);
    void MakePowerupOnChip(int r, int c, int pwp);
    void ChangeChipToRandomPowerup(int r, int c);
    bool CanSetPowerupOnTile(int r, int c) const;
    std::optional<TilePosition> GetRandomTileWithNoPowerup(int ro, int co);
    void ActivateAllPowerups();
    bool AnyPowerupOnBoard() const;
    SkipFinisherEstimate CalculatePointsAfterSkipFinisher(int moves) const;
    // The cell under a board-space point; null over a hole or outside the board.
    Tile* GetTileInDim(float x, float y) const;

    int AnimateChipsAfterBusy();
    void AnimateChipsBlink(int count);
    // Pieces that may look around or blink.
    std::vector<Tile*> AnimationCandidates() const;

    // Removes the cell's piece at once and puts a new one in its place, at rest.
    void ReplaceChip(Tile& tile, int id, bool mushroom, bool thief, int thiefCounter);
    // The counters that a move spends; the monster and the thieves fill them in.
    void DecraseMonsterMoves();
    void DecraseThiefsMoves();
    float FrameTime() const { return frameTime; }

    std::vector<std::unique_ptr<ChipDestroyer>> destroyers;
    std::vector<MatchGroup> matchGroups;
    MatchGroup* lastMatchGroup = nullptr;
    int forceTipAfterBadMovesCounter = 0;
    // Coins collected by the last CheckCoinsCatchers; like fruits, they keep the frame busy.
    int coinsDrop = 0;
    bool needCheckGrasses = false;
    bool needCheckThiefsCounters = false;
    // The views' effects, when the board is shown; the rules never read them.
    BoardEffects* effects = nullptr;
    // Draws that only change the look (which piece looks around); never the game's own generator.
    engine::RandomGenerator cosmeticRandom{0x5eed0f1a3e11ULL};

    // ---- end of matching and specials ----

    // A roll with probability p: 1 always succeeds, else a draw of 1 to 100 against p x 100
    // (single precision, truncated, so 0.53 succeeds on draws up to 52).
    static bool RollSucceeds(float p, int draw);

private:
    // ---- matching and specials ----
    void EndOfMove();
    void FireRainbow(int r, int c, int id2);
    enum class PowerupSound { LINER, BOMB, RAINBOW, BAD_MOVE };
    // Played without priority and locked for the rest of the frame (one sound for many firings).
    void PlayPowerupSound(PowerupSound sound, bool lock);
    // ---- end of matching and specials ----

    static bool Roll(float p);
    // The move search's tables: piece ids of free cells (-1 elsewhere), cages.
    void BuildMoveSearchTables();
    // Whether X's new place after a swap in direction 0 right, 1 left, 2 down, 3 up lines up three.
    bool ProductiveSwap(int r, int c, int direction) const;
    // Calls visit(move) for every productive swap in search order until it returns false.
    template <typename Visit> void VisitMoves(bool withSpecialPairs, Visit&& visit);
    std::optional<std::array<TilePosition, 2>> AsTilePositions(const Move& move) const;
    void StartShuffle();
    void UseHandPowerup(int id, Tile& tile);
    void EndHandPowerup();
    void LaunchToolFlight(int r, int c, int pwp, bool rainbower);
    // The records that advance right after the destroyers: flights, changes, growths, stolen moves.
    void UpdateToolRecords();
    void StartGrassGrowth(int r, int c, int dir);
    void UpdateGrassAndThiefRecords();
    // Advances a progress toward its target; a hair short of it counts as there, so that waits made
    // of whole frames end on the frame they should whatever the rounding.
    static float Advance(float per, float dPer, float speed, float frameTime);

    // Hand power-up runner.
    int handPowerupId = 0;
    float handPowerupPer = 0.0f;
    float handPowerupDPer = 0.0f;
    float handPowerupSpeed = 0.0f;
    CellRef handPowerupTile;
    int handPowerupTarget = 0;
    std::vector<CellRef> handPowerupPositions;
    int handPowerupStep = 0;
    int handPowerupStep2 = 0;
    bool pointerReleased = false;
    bool releasedThisFrame = false;
    bool warnedPowerupId = false;
    std::vector<ToolFlight> toolFlights;
    std::vector<ColourChange> colourChanges;
    std::vector<GrassGrowth> grassGrowths;
    std::vector<ThiefFlight> thiefFlights;
    uint64_t recordSerial = 0;
    int hammerBlows = 0;
    CellRef hammerCell;
    // The hint.
    std::optional<TipArrow> tip;
    std::array<CellRef, 2> tipTab{CellRef{0, 0}, CellRef{0, 0}};

    void MakeCreatorChip(Tile& tile);
    void FillFromAbove(Tile& tile);
    void FillDiagonal(Tile& tile);
    bool DiagonalSourceUsable(int r, int side) const;
    int RandomStartColour(int r, int c, const std::vector<int>& colours);
    int CountSame(int r, int c, int dr, int dc, int id) const;
    void ResetSwapCells();
    std::unique_ptr<Chip> MakeChip(int id, const BoardVector& at, bool mushroom = false, bool thief = false);

    IGameController* host = nullptr;
    engine::GameObject* boardObject = nullptr;
    bool pointerHeld = false;
    std::vector<FrameElement> frameElements;
    int frameRevision = 0;
    BoardVector boardOrigin;
    float boardScale = 1.0f;
    float frameTime = 1.0f / 60.0f;
    double now = 0.0;
    // A cell of the finders: exists, no monster, holds a piece, and is free of every cover.
    bool MonsterTargetFree(const Tile* t) const;
    std::vector<TilePosition> DrawMonsterTargets(std::vector<TilePosition>& candidates, int count);
    template <typename Eligible> std::vector<TilePosition> MonsterCandidates(Eligible&& eligible, bool encoded = false) const;
    void UpdateMonster();
};
