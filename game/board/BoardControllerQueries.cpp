// Finisher support and board queries, the destroyed-piece count, idle piece animations and the
// destroy bursts handed to the views.

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/board/BoardEffects.h"
#include "game/foundation/ChipCodes.h"

namespace {

// A plain piece on a cell that nothing covers: where the finisher and boosters may put a special.
bool FreePlainChip(const Tile* t)
{
    return t != nullptr && t->chip && ChipCodes::IsPlain(t->chip->id) && t->boxLevel == 0 && t->jellyBlobLevel == 0
        && t->chainLevel == 0 && t->stoneLevel == 0 && !t->grass && !t->monsterTile;
}

// Ice, jelly, stone, grass and the monster hide a piece from the board's queries; a cage does not.
bool Uncovered(const Tile* t)
{
    return t->boxLevel == 0 && t->jellyBlobLevel == 0 && t->stoneLevel == 0 && !t->grass && !t->monsterTile;
}

// The indices along one axis of the cells containing coordinate u (in cells from the first edge),
// bounds included: two on a boundary, lower first.
int Candidates(float u, int (&out)[2])
{
    float f = std::floor(u);
    if (f == u) {
        out[0] = static_cast<int>(f) - 1;
        out[1] = static_cast<int>(f);
        return 2;
    }
    out[0] = static_cast<int>(f);
    return 1;
}

} // namespace

Tile* BoardController::GetTileInDim(float x, float y) const
{
    // Half a board unit around each centre, whatever the board's scale on screen; the first cell
    // in row-major order wins on a boundary. Only the cells around the point can contain it.
    float half = static_cast<float>(boardDim) / 2.0f;
    // Far outside the board (or not a number) there is no cell; the index arithmetic below must
    // never see such a value.
    if (!(std::fabs(x) <= half + 1.0f) || !(std::fabs(y) <= half + 1.0f)) {
        return nullptr;
    }
    int rows[2];
    int cols[2];
    int nr = Candidates(half - y, rows);
    int nc = Candidates(x + half, cols);
    for (int i = 0; i < nr; ++i) {
        for (int j = 0; j < nc; ++j) {
            if (Tile* t = GetTile(rows[i], cols[j])) {
                return t;
            }
        }
    }
    return nullptr;
}

bool BoardController::IsChipOnBoard(int chipId) const
{
    return std::any_of(grid.begin(), grid.end(), [chipId](const auto& t) { return t && t->chip && t->chip->id == chipId && Uncovered(t.get()); });
}

std::vector<std::optional<TilePosition>> BoardController::GetTilesForFinisher(int count)
{
    const int n = boardDim;
    std::vector<int> marks(static_cast<size_t>(n * n), -1);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            Tile* t = GetTile(r, c);
            if (FreePlainChip(t)) {
                marks[static_cast<size_t>(r * n + c)] = 0;
            } else if (t != nullptr && t->chip && (ChipCodes::IsLiner(t->chip->id) || ChipCodes::IsBomb(t->chip->id)) && t->boxLevel == 0
                && t->jellyBlobLevel == 0 && t->chainLevel == 0 && t->stoneLevel == 0 && !t->grass && !t->monsterTile) {
                marks[static_cast<size_t>(r * n + c)] = ChipCodes::Kind(t->chip->id);
            }
        }
    }
    std::vector<std::optional<TilePosition>> result(static_cast<size_t>(std::max(count, 0)));
    int a = engine::Random::Range(1, 4);
    for (auto& entry : result) {
        a = a >= 3 ? 1 : a + 1;
        for (int attempt = 0; attempt < 50; ++attempt) {
            int r = engine::Random::Range(0, n);
            int c = engine::Random::Range(0, n);
            int& mark = marks[static_cast<size_t>(r * n + c)];
            if (mark == 0) {
                mark = a;
                entry = TilePosition(r, c, GetTile(r, c)->GetPosition(), a);
                break;
            }
        }
    }
    return result;
}

void BoardController::MakePowerupOnChip(int r, int c, int pwp)
{
    Tile* t = GetTile(r, c);
    if (t == nullptr || !t->chip || !ChipCodes::IsPlain(t->chip->id)) {
        return;
    }
    // pwp is the kind of the new piece: a horizontal or vertical line destroyer or a bomb.
    const Chip& old = *t->chip;
    ReplaceChip(*t, ChipCodes::Make(pwp, old.id), old.isMushroom, old.isThief, old.thiefCounter);
}

void BoardController::ChangeChipToRandomPowerup(int r, int c) { MakePowerupOnChip(r, c, engine::Random::Range(ChipCodes::KIND_HORIZONTAL_LINER, ChipCodes::KIND_BOMB + 1));
}

bool BoardController::CanSetPowerupOnTile(int r, int c) const
{
    return r >= 0 && c >= 0 && r < boardDim && c < boardDim && FreePlainChip(GetTile(r, c));
}

std::optional<TilePosition> BoardController::GetRandomTileWithNoPowerup(int ro, int co)
{
    std::vector<Tile*> free;
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            Tile* t = GetTile(r, c);
            if ((r != ro || c != co) && FreePlainChip(t)) {
                free.push_back(t);
            }
        }
    }
    if (free.empty()) {
        return std::nullopt;
    }
    Tile* t = free[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
    return TilePosition(t->r, t->c, t->GetPosition(), 0);
}

void BoardController::ActivateAllPowerups()
{
    // Liners and bombs fired here are not locked and stay on their cells: their own sweep or
    // blast hits them, sets them off once more and destroys them, so each counts twice, as the
    // skip estimate's 2 x (moves + specials) assumes. A rainbow locks when it fires: once.
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            Tile* t = GetTile(r, c);
            if (t != nullptr && t->chip && t->boxLevel == 0 && t->stoneLevel == 0 && !t->grass && !t->monsterTile
                && ChipCodes::IsSpecial(t->chip->id)) {
                ActivatePowerup(r, c, t->chip->id, ChipCodes::RAINBOW_STRIKES_RANDOM_THIRD, false);
            }
        }
    }
}

bool BoardController::AnyPowerupOnBoard() const
{
    // A locked special has fired already; counting it would keep the finisher firing for ever.
    return std::any_of(grid.begin(), grid.end(), [](const auto& t) {
        return t && t->chip && Uncovered(t.get()) && ChipCodes::IsSpecial(t->chip->id) && !t->chip->lockPowerup;
    });
}

BoardController::SkipFinisherEstimate BoardController::CalculatePointsAfterSkipFinisher(int moves) const
{
    const float d = static_cast<float>(boardDim);
    float s = 0.0f;
    int rainbows = 0;
    int liners = 0;
    int cells = 0;
    for (const auto& t : grid) {
        if (!t) {
            continue;
        }
        ++cells;
        if (!t->chip) {
            continue;
        }
        int id = t->chip->id;
        if (ChipCodes::IsRainbow(id)) {
            s += d * d / 3.0f;
            ++rainbows;
        } else if (ChipCodes::IsLiner(id)) {
            s += d;
            ++liners;
        } else if (ChipCodes::IsBomb(id)) {
            s += 9.0f;
            ++liners;
        }
    }
    const float q = static_cast<float>(moves) / 3.0f;
    const float base = q * 9.0f + (q + q) * d + s;
    const float cover = std::min(static_cast<float>(cells) / (d * d), 1.0f);
    const float size = std::min(d / 9.0f, 1.0f);
    const int colours = static_cast<int>(availableChips.size());
    float colourFactor = 1.0f - 0.025f * static_cast<float>(colours);
    if (generateBush) {
        colourFactor -= 0.05f;
    }
    const float k = controlledCreators ? 0.1875f : 0.25f;
    const float e = base * cover + colourFactor * (size * (cover * (base * k)));

    SkipFinisherEstimate result;
    result.points = static_cast<int>(e * 250.0f);
    result.specials = 2 * (moves + liners);
    result.rainbows = rainbows;
    const int share = colours + (generateBush ? 1 : 0);
    if (share > 0) {
        for (int colour : availableChips) {
            if (ChipCodes::IsAnimalColour(colour)) {
                result.chipsPerColour[static_cast<size_t>(colour - 1)] = static_cast<int>(e / static_cast<float>(share));
            }
        }
    }
    return result;
}

void BoardController::IncreaseDestroyedChips()
{
    ++destroyedChips;
    forceTipAfterBadMovesCounter = 0;
    Host().LongMoveTipTime();
}

void BoardController::PlayChipDestroyParticles(const BoardVector& position, int chipId)
{
    if (effects != nullptr) {
        effects->PlayChipDestroyParticles(position, chipId);
    }
}

std::vector<Tile*> BoardController::AnimationCandidates() const
{
    std::vector<Tile*> list;
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            Tile* t = GetTile(r, c);
            if (t != nullptr && t->chip && ChipCodes::IsAnimalColour(t->chip->id) && !t->chip->isMushroom && !t->chip->isThief
                && t->chainLevel == 0 && Uncovered(t)) {
                list.push_back(t);
            }
        }
    }
    return list;
}

int BoardController::AnimateChipsAfterBusy()
{
    std::vector<Tile*> list = AnimationCandidates();
    if (list.empty()) {
        return 0;
    }
    Tile* t = list[static_cast<size_t>(cosmeticRandom.Range(0, static_cast<int>(list.size())))];
    t->chip->PlaySkeletonAnimationVision();
    return t->chip->id;
}

void BoardController::AnimateChipsBlink(int count)
{
    std::vector<Tile*> list = AnimationCandidates();
    if (static_cast<int>(list.size()) < count) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        size_t pick = static_cast<size_t>(cosmeticRandom.Range(0, static_cast<int>(list.size())));
        list[pick]->chip->PlaySkeletonAnimationBlink();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}
