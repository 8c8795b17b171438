/*
 * Shows the board's destroyers and break effects as scene objects, brought up to date late in the
 * frame. Sync first lets the effect list notice what broke, then builds one object for each record
 * newer than the last one shown; those objects remove themselves on a timer. Destroyers differ:
 * their views are kept in a map by serial, moved on every Sync, and left to fade once the
 * destroyer has gone or no longer has a view. Both kinds of view start from the same particle
 * settings and change what they need.
 */
#include "game/board/BoardEffectsView.h"

#include <algorithm>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/DebrisBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Trail.h"
#include "game/board/BoardController.h"
#include "game/board/ChipDestroyer.h"
#include "game/board/LineChipDestroyerViewScript.h"

namespace {

// Above the pieces and their layers, below the level's flights.
constexpr int EFFECT_ORDER = 40;

engine::Color ColourOf(const engine::art::Rgba& rgba) { return engine::Color::FromBytes(rgba.r, rgba.g, rgba.b, rgba.a); }

// Settings for a single puff: with a rate of 0 and no play on awake, the particles come from an
// explicit Emit call. Callers that want a steady stream must set looping, playOnAwake and rate
// themselves.
engine::ParticleSettings BurstSettings()
{
    engine::ParticleSettings s;
    s.looping = false;
    s.playOnAwake = false;
    s.duration = 0.6f;
    s.rate = 0.0f;
    s.lifetimeMin = 0.35f;
    s.lifetimeMax = 0.7f;
    s.speedMin = 1.2f;
    s.speedMax = 3.0f;
    s.sizeMin = 0.1f;
    s.sizeMax = 0.22f;
    s.endSize = 0.3f;
    s.gravity = 0.25f;
    s.shape = engine::EmitterShape::CIRCLE;
    s.shapeRadius = 0.15f;
    s.spread = 180.0f;
    s.sortingOrder = EFFECT_ORDER;
    return s;
}

} // namespace

void BoardEffectsView::SetBoard(BoardController* rules)
{
    // The new effects attach to the board before the assignment destroys the old ones. With the
    // same board passed twice this still works, because the old destructor leaves a pointer that
    // is no longer its own.
    effects = rules != nullptr ? std::make_unique<BoardEffects>(*rules) : nullptr;
    // Ids start again from 1 in a new BoardEffects, so a mark kept from the old one would hide its
    // first effects.
    shownEffect = 0;
}

void BoardEffectsView::OnDestroy()
{
    // Destroying the effects also clears the board's pointer to them, if the board is still there
    // and they are the ones attached.
    effects.reset();
}

void BoardEffectsView::LateUpdate() { Sync(engine::Time::DeltaTime()); }

engine::GameObject* BoardEffectsView::Make(const std::string& name, float x, float y, float z)
{
    engine::GameObject* object = engine::GameObject::Create(name, GetGameObject());
    object->GetTransform().SetLocalPosition({x, y, z});
    return object;
}

engine::GameObject* BoardEffectsView::MakeDestroyerView(const ChipDestroyer& d)
{
    const BoardVector& p = d.ViewPosition();
    engine::GameObject* object = Make("Destroyer", p.x, p.y, p.z);
    auto* glow = object->AddComponent<engine::SpriteRenderer>("particle");
    glow->sortingOrder = EFFECT_ORDER + 1;
    // The puff becomes a steady stream here, used by the line and default kinds. The block kind
    // ignores it and takes a fresh puff of its own.
    engine::ParticleSettings s = BurstSettings();
    s.looping = true;
    s.playOnAwake = true;
    s.rate = 60.0f;
    s.speedMin = 0.2f;
    s.speedMax = 0.8f;
    s.lifetimeMin = 0.2f;
    s.lifetimeMax = 0.45f;
    s.gravity = 0.0f;
    switch (d.GetKind()) {
    case ChipDestroyer::Kind::LINE: {
        glow->size = {0.5f, 0.5f};
        auto* trail = object->AddComponent<engine::Trail>();
        trail->time = 0.25f;
        trail->startWidth = 0.45f;
        object->AddComponent<engine::ParticleSystem>(s);
        auto* view = object->AddComponent<LineChipDestroyerViewScript>();
        view->SetParticlesColor(d.ParticlesColour());
        // When there is no colour for this value, the glow keeps the one its renderer started
        // with.
        if (auto rgba = ChipDestroyEffect::ColourOf(d.ParticlesColour())) {
            glow->color = ColourOf(*rgba);
        }
        break;
    }
    case ChipDestroyer::Kind::BLOCK: {
        // The blast grows to its 3 x 3 block by the time it hits and fades out over its view's life.
        glow->size = {0.3f, 0.3f};
        // This colour's alpha lasts only until the first Sync pass over the view, which sets it
        // from the blast's progress.
        glow->color = engine::Color(1.0f, 0.85f, 0.4f, 0.9f);
        engine::ParticleSettings b = BurstSettings();
        b.colourMode = engine::ParticleColourMode::RANDOM_BETWEEN_TWO;
        b.colourA = engine::Color(1.0f, 0.9f, 0.4f);
        b.colourB = engine::Color(1.0f, 0.45f, 0.15f);
        b.speedMax = 4.0f;
        auto* particles = object->AddComponent<engine::ParticleSystem>(b);
        particles->Emit(40);
        break;
    }
    // Any kind other than a line or a block gets the two-coloured bolt.
    default: {
        glow->size = {0.35f, 0.35f};
        glow->color = engine::Color(1.0f, 1.0f, 1.0f, 0.95f);
        auto* trail = object->AddComponent<engine::Trail>();
        trail->time = 0.2f;
        trail->startWidth = 0.25f;
        trail->SetColors(engine::Color(1.0f, 0.5f, 1.0f, 0.9f), engine::Color(0.4f, 0.8f, 1.0f, 0.0f));
        s.colourMode = engine::ParticleColourMode::RANDOM_BETWEEN_TWO;
        s.colourA = engine::Color(1.0f, 0.4f, 0.9f);
        s.colourB = engine::Color(0.4f, 0.9f, 1.0f);
        object->AddComponent<engine::ParticleSystem>(s);
        object->AddComponent<ChipDestroyerViewScript>();
        break;
    }
    }
    return object;
}

void BoardEffectsView::ShowEffect(const BoardEffects::Effect& e)
{
    using Type = BoardEffects::Type;
    // The small step in z puts the effect nearer the viewer than the position it was given.
    engine::GameObject* object = Make("Effect", e.position.x, e.position.y, e.position.z - 0.1f);
    // The removal is set up right away, with the same lifetime as the record, so nothing here has
    // to remember the object or match it to its record later.
    engine::Destroy(object, BoardEffects::LIFETIME);
    engine::ParticleSettings s = BurstSettings();
    // The pieces are children of the effect object and go when it goes. Their forces, torque and
    // gravity were drawn when the effect was recorded, so this step adds no randomness of its own.
    auto fragments = [&](const std::vector<FragmentBody>& bodies, engine::Color colour) {
        for (const FragmentBody& body : bodies) {
            engine::GameObject* piece = engine::GameObject::Create("Fragment", object);
            piece->GetTransform().SetLocalPosition({body.localX, body.localY, 0.0f});
            auto* sprite = piece->AddComponent<engine::SpriteRenderer>("particle");
            sprite->size = {0.22f, 0.22f};
            sprite->color = colour;
            sprite->sortingOrder = EFFECT_ORDER;
            auto* debris = piece->AddComponent<engine::DebrisBody>();
            // The pushes are in the templates' units; a heavier body turns them into a short hop.
            debris->motion.mass = 40.0f;
            debris->motion.gravityScale = 0.35f * body.gravityScale;
            debris->motion.lifetime = BoardEffects::LIFETIME;
            debris->AddForce({body.forceX, body.forceY});
            debris->AddTorque(body.torque * 10.0f);
        }
    };
    switch (e.type) {
    case Type::CHIP_BURST:
        // The burst has a start colour only if SetColor gave it one, which is tried for coloured
        // pieces. Others get a mix of pale yellow and violet.
        if (e.burst.startColour) {
            s.colourA = ColourOf(*e.burst.startColour);
        } else {
            s.colourMode = engine::ParticleColourMode::RANDOM_BETWEEN_TWO;
            s.colourA = engine::Color(1.0f, 0.95f, 0.6f);
            s.colourB = engine::Color(0.7f, 0.5f, 1.0f);
        }
        object->AddComponent<engine::ParticleSystem>(s)->Emit(16);
        break;
    case Type::BUSH_BURST:
        s.colourMode = engine::ParticleColourMode::RANDOM_BETWEEN_TWO;
        s.colourA = engine::Color::FromBytes(84, 170, 60);
        s.colourB = engine::Color::FromBytes(150, 210, 90);
        // Higher bushes throw more leaves: level 1 emits 12 particles and level 3 emits 20.
        object->AddComponent<engine::ParticleSystem>(s)->Emit(8 + 4 * e.level);
        break;
    case Type::JELLY:
        s.colourMode = engine::ParticleColourMode::RANDOM_BETWEEN_TWO;
        s.colourA = ColourOf(e.jelly.firstColour);
        s.colourB = ColourOf(e.jelly.secondColour);
        object->AddComponent<engine::ParticleSystem>(s)->Emit(18);
        break;
    case Type::GOLD: fragments(e.gold.bodies, engine::Color::FromBytes(250, 200, 60)); break;
    case Type::ICE: fragments(e.ice.bodies, engine::Color::FromBytes(200, 235, 255)); break;
    case Type::GRASS: fragments(e.grass.bodies, engine::Color::FromBytes(90, 170, 70)); break;
    case Type::CAGE:
    case Type::STONE:
        s.colourA = e.type == Type::CAGE ? engine::Color::FromBytes(170, 170, 180) : engine::Color::FromBytes(140, 130, 120);
        object->AddComponent<engine::ParticleSystem>(s)->Emit(10);
        break;
    }
}

void BoardEffectsView::Sync(float frameTime)
{
    // The effects can outlive the board. After BoardGone their board pointer is null, and nothing
    // below may be read.
    if (!effects || effects->Board() == nullptr) {
        return;
    }
    BoardController* board = effects->Board();
    // Updating before the list is read lets a layer that broke in this frame show in this frame.
    effects->Update(frameTime);
    for (const BoardEffects::Effect& e : effects->Effects()) {
        // Records are appended with rising ids and removal keeps their order, so one number is
        // enough to tell the new ones from those already shown.
        if (e.id > shownEffect) {
            ShowEffect(e);
            shownEffect = e.id;
        }
    }

    std::set<long> alive;
    for (const auto& d : board->destroyers) {
        // A destroyer without a view is left out of the alive set, so a view it had before is
        // retired below just as if the destroyer had gone.
        if (!d->HasView()) {
            continue;
        }
        alive.insert(d->serial);
        // Looking up a new serial inserts a null entry, and the reference lets the new object be
        // stored straight into the map.
        engine::GameObject*& object = destroyerViews[d->serial];
        if (object == nullptr) {
            object = MakeDestroyerView(*d);
        }
        const BoardVector& p = d->ViewPosition();
        object->GetTransform().SetLocalPosition({p.x, p.y, p.z});
        if (d->GetKind() == ChipDestroyer::Kind::BLOCK) {
            // The glow's side goes from 0.3 to 3 cells: per[0] at 0.5 gives 0.3 + 2.7 * 0.5 =
            // 1.65. The cap keeps it at 3 if per[0] runs past 1. The alpha falls from 0.55 to 0 as
            // per[2] goes from 0 to 1.
            float grow = std::min(1.0f, d->per[0]);
            float size = 0.3f + 2.7f * grow;
            auto* glow = object->GetComponent<engine::SpriteRenderer>();
            glow->size = {size, size};
            glow->color.a = 0.55f * (1.0f - d->per[2]);
        }
        // Block views are built without this script, hence the null test.
        if (auto* view = object->GetComponent<ChipDestroyerViewScript>(); view != nullptr && !d->ParticlesPlaying()) {
            view->StopParticles();
        }
    }
    // Views of finished destroyers fade out: particles stop and the trail shrinks into its end.
    for (auto it = destroyerViews.begin(); it != destroyerViews.end();) {
        if (alive.count(it->first) != 0) {
            ++it;
            continue;
        }
        engine::GameObject* object = it->second;
        if (auto* view = object->GetComponent<ChipDestroyerViewScript>()) {
            view->StopParticles();
        }
        if (auto* glow = object->GetComponent<engine::SpriteRenderer>()) {
            glow->color.a = 0.0f;
        }
        // The object lives on for half a second, but its map entry goes now, so later passes don't
        // touch it again. The erase returns the next entry, which is why this path has no
        // increment.
        engine::Destroy(object, 0.5f);
        it = destroyerViews.erase(it);
    }
}
