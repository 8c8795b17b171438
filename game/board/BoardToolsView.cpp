/*
 * Mirrors the board's tool and after-move records as scene objects, in one pass late in the frame.
 * Flights, colour changes and grass growths share one pattern: collect the serials present now,
 * create or move a view for each, then retire views whose serial is missing. The hint arrow
 * instead follows a single optional record, and the hammer a counter whose change means a new
 * blow. The views hold no pointers to the records, so the board is free to drop a record between
 * two passes.
 */
#include "game/board/BoardToolsView.h"

#include <cmath>
#include <numbers>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Trail.h"
#include "game/board/BoardArt.h"
#include "game/board/BoardController.h"
#include "game/board/ChipChanger.h"
#include "game/board/GrassMaker.h"

namespace {

// The sorting base for these views. Offsets stack them from the arrow at 60 through the hammer's
// sparks, the hammer and the flight glow up to the stolen move's label at 64.
constexpr int ORDER = 60;
// How far flights bend: a tool's flight up, a stolen move to the thief's own side.
constexpr float ARC = 0.75f;

// A straight line from one point to the other plus half a sine wave in y, so both ends are met and
// the bend is greatest halfway. From (0, 0) to (4, 0) at per 0.5 with direction 1 the result is
// (2, 0.75); direction -1 gives (2, -0.75).
engine::Vec3 OnArc(const BoardVector& from, const BoardVector& to, float per, float direction)
{
    const float pi = std::numbers::pi_v<float>;
    return {from.x + (to.x - from.x) * per, from.y + (to.y - from.y) * per + std::sin(pi * per) * ARC * direction,
        from.z + (to.z - from.z) * per};
}

// Stops a flight's sparks and lets them fade for a second before the object goes.
void Retire(engine::GameObject* object)
{
    for (auto* p : object->GetComponentsInChildren<engine::ParticleSystem>()) {
        p->Stop();
    }
    engine::Destroy(object, 1.0f);
}

} // namespace

void BoardToolsView::LateUpdate() { Sync(engine::Time::DeltaTime()); }

engine::GameObject* BoardToolsView::Make(const std::string& name, float x, float y, float z)
{
    engine::GameObject* object = engine::GameObject::Create(name, GetGameObject());
    object->GetTransform().SetLocalPosition({x, y, z});
    return object;
}

void BoardToolsView::Sync(float frameTime)
{
    // SetBoard may be given null, and the steps below use the board without testing it again.
    if (board == nullptr) {
        return;
    }
    // This comes before the steps because they take their sprites from BoardArt.
    BoardArt::Register();
    SyncTip(frameTime);
    SyncHammer();
    SyncFlights();
    SyncChangers();
    SyncGrass();
}

void BoardToolsView::SyncTip(float frameTime)
{
    // With no tip the arrow goes at once, and the pointer is cleared so that the next tip builds a
    // new one.
    const auto& tip = board->Tip();
    if (!tip) {
        if (arrow != nullptr) {
            engine::Destroy(arrow);
            arrow = nullptr;
        }
        return;
    }
    // A hint that turns from horizontal to vertical, or back, gets a new arrow, and its pulse
    // starts again from normal size.
    if (arrow == nullptr || arrowHorizontal != tip->horizontal) {
        if (arrow != nullptr) {
            engine::Destroy(arrow);
        }
        arrow = Make("TipArrow", tip->position.x, tip->position.y, tip->position.z);
        arrow->AddComponent<engine::SpriteRenderer>(BoardArt::TipArrowSprite())->sortingOrder = ORDER;
        arrow->GetTransform().SetLocalRotation(tip->horizontal ? 0.0f : 90.0f);
        arrowHorizontal = tip->horizontal;
        pulse = 0.0f;
    }
    // A slow pulse draws the eye without hiding the pieces.
    pulse += frameTime;
    // The size swings between 0.88 and 1.12, 1.2 times a second; the first peak comes about 0.21 s
    // after the arrow appears.
    const float s = 1.0f + 0.12f * std::sin(pulse * 2.0f * std::numbers::pi_v<float> * 1.2f);
    arrow->GetTransform().SetLocalScale({s, s, 1.0f});
}

void BoardToolsView::SyncHammer()
{
    // The board counts its blows, and a count different from the one last shown means a new blow.
    // Several blows between two passes make one view, at the cell the board reports now.
    if (board->HammerBlows() == shownHammerBlows) {
        return;
    }
    shownHammerBlows = board->HammerBlows();
    const BoardController::CellRef cell = board->HammerCell();
    const BoardVector at = BoardSpace::CellCenter(cell.r, cell.c, board->Dim(), -12.0f);
    engine::GameObject* blow = Make("HammerBlow", at.x + 0.2f, at.y + 0.25f, at.z);
    blow->AddComponent<engine::SpriteRenderer>(BoardArt::HammerSprite())->sortingOrder = ORDER + 2;
    blow->GetTransform().SetLocalRotation(35.0f);
    blow->GetTransform().SetLocalScale({1.2f, 1.2f, 1.0f});
    engine::ParticleSettings s;
    s.looping = false;
    s.playOnAwake = false;
    // With no rate and no looping, the sparks come from the single Emit below.
    s.rate = 0.0f;
    s.lifetimeMin = 0.2f;
    s.lifetimeMax = 0.45f;
    s.speedMin = 1.5f;
    s.speedMax = 3.5f;
    s.sizeMin = 0.08f;
    s.sizeMax = 0.18f;
    s.shape = engine::EmitterShape::CIRCLE;
    s.spread = 180.0f;
    s.colourMode = engine::ParticleColourMode::RANDOM_BETWEEN_TWO;
    s.colourA = engine::Color(1.0f, 0.95f, 0.7f);
    s.colourB = engine::Color(1.0f, 0.75f, 0.3f);
    s.sortingOrder = ORDER + 1;
    engine::GameObject* burst = Make("HammerBurst", at.x, at.y, at.z);
    burst->AddComponent<engine::ParticleSystem>(s)->Emit(18);
    // The hammer goes quickly, while the burst stays for a second, longer than the 0.45 s its
    // sparks can live.
    engine::Destroy(blow, 0.35f);
    engine::Destroy(burst, 1.0f);
}

void BoardToolsView::SyncFlights()
{
    std::set<uint64_t> live;
    for (const auto& f : board->ToolFlights()) {
        live.insert(f.serial);
        // The first lookup of a serial inserts a null entry, which marks the flight as new; later
        // passes find the object there and just move it.
        engine::GameObject*& object = toolFlights[f.serial];
        if (object == nullptr) {
            object = Make("ToolFlight", f.from.x, f.from.y, f.from.z);
            auto* glow = object->AddComponent<engine::SpriteRenderer>(BoardArt::ToolGlowSprite());
            glow->sortingOrder = ORDER + 3;
            glow->size = {0.6f, 0.6f};
            auto* trail = object->AddComponent<engine::Trail>();
            trail->time = 0.25f;
            trail->startWidth = 0.3f;
            trail->SetColors(engine::Color(1.0f, 0.95f, 0.7f, 0.9f), engine::Color(1.0f, 0.6f, 0.2f, 0.0f));
            engine::ParticleSettings s;
            s.looping = true;
            s.rate = 40.0f;
            s.lifetimeMin = 0.2f;
            s.lifetimeMax = 0.4f;
            s.speedMin = 0.2f;
            s.speedMax = 0.7f;
            s.sizeMin = 0.05f;
            s.sizeMax = 0.12f;
            s.shape = engine::EmitterShape::CIRCLE;
            s.spread = 180.0f;
            s.colourA = engine::Color(1.0f, 0.9f, 0.5f);
            s.sortingOrder = ORDER + 2;
            object->AddComponent<engine::ParticleSystem>(s);
        }
        // Tool flights bend upwards whatever way they go, as the direction is fixed at 1.
        object->GetTransform().SetLocalPosition(OnArc(f.from, f.to, f.per, 1.0f));
    }
    for (auto it = toolFlights.begin(); it != toolFlights.end();) {
        if (live.contains(it->first)) {
            ++it;
            continue;
        }
        // The entry is erased while the object is still fading, so it stays where it last was and
        // is not retired twice.
        Retire(it->second);
        it = toolFlights.erase(it);
    }

    // The set is used again for the stolen moves. Without clearing it, a tool flight's serial
    // could keep alive a thief view with the same number.
    live.clear();
    for (const auto& f : board->ThiefFlights()) {
        live.insert(f.serial);
        // The pair holds the moving object and its label. The label is a child, so it needs no
        // move or removal of its own.
        auto& [object, label] = thiefFlights[f.serial];
        if (object == nullptr) {
            object = Make("ThiefCharger", f.from.x, f.from.y, f.from.z);
            label = engine::GameObject::Create("Label", object);
            label->AddComponent<engine::SpriteRenderer>(BoardArt::StolenMoveSprite())->sortingOrder = ORDER + 4;
            label->GetTransform().SetLocalScale({0.8f, 0.8f, 1.0f});
            label->SetActive(false);
        }
        {
            // The "-1" shows once the move is taken and shrinks away over the last tenth of the flight.
            label->SetActive(f.startFly);
            // The scale follows per[2]: 1 gives the full 0.8 and 0.5 gives 0.4.
            label->GetTransform().SetLocalScale({0.8f * f.per[2], 0.8f * f.per[2], 1.0f});
        }
        // The flight's progress is per[1], apart from the label's per[2], and the record's own
        // direction chooses the side it bends to.
        object->GetTransform().SetLocalPosition(OnArc(f.from, f.to, f.per[1], f.direction));
    }
    for (auto it = thiefFlights.begin(); it != thiefFlights.end();) {
        if (live.contains(it->first)) {
            ++it;
            continue;
        }
        Retire(it->second.first);
        it = thiefFlights.erase(it);
    }
}

void BoardToolsView::SyncChangers()
{
    std::set<uint64_t> live;
    for (const auto& ch : board->ColourChanges()) {
        live.insert(ch.serial);
        // The map keeps the script rather than its object, since the script is what gets the
        // progress; the object is reached through it at removal.
        ChipChanger*& changer = changers[ch.serial];
        if (changer == nullptr) {
            const BoardVector at = BoardSpace::CellCenter(ch.r, ch.c, board->Dim(), -10.0f);
            changer = Make("ChipChanger", at.x, at.y, at.z)->AddComponent<ChipChanger>();
            changer->Initialize(ch.r, ch.c, ch.serial, ch.colour1, ch.colour2);
        }
        changer->Sync(ch.per);
    }
    for (auto it = changers.begin(); it != changers.end();) {
        if (!live.contains(it->first)) {
            // A changer whose record has gone gets an empty progress on every pass until it says
            // it has finished. Its removal can therefore come later than the end of the record.
            it->second->Sync(std::nullopt);
            if (it->second->Finished()) {
                engine::Destroy(it->second->GetGameObject());
                it = changers.erase(it);
                continue;
            }
        }
        ++it;
    }
}

void BoardToolsView::SyncGrass()
{
    std::set<uint64_t> live;
    for (const auto& g : board->GrassGrowths()) {
        live.insert(g.serial);
        GrassMaker*& maker = grassMakers[g.serial];
        if (maker == nullptr) {
            const BoardVector at = BoardSpace::CellCenter(g.r, g.c, board->Dim(), -10.0f);
            maker = Make("GrassMaker", at.x, at.y, at.z)->AddComponent<GrassMaker>();
            maker->Initialize(g.r, g.c, g.dir, g.serial);
        }
        maker->Sync(g.leaves, g.per);
    }
    // Grass makers have no closing stage like the changers: they are destroyed in the first pass
    // that misses their serial.
    for (auto it = grassMakers.begin(); it != grassMakers.end();) {
        if (live.contains(it->first)) {
            ++it;
            continue;
        }
        // The cell shows its grass now.
        engine::Destroy(it->second->GetGameObject());
        it = grassMakers.erase(it);
    }
}
