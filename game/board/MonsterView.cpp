/*
 * Draws the board monster and its flying attacks by copying the state of the rules into scene
 * objects, without changing the monster or its attack. LateUpdate calls Sync, which handles the
 * monster first and then the projectiles. Scene objects are built when their rules object first
 * appears and are updated from it on later calls. One-time effects such as bursts, sparks and
 * animation changes come from comparing the rules' flags and counters with the "shown" members, so
 * those members must change together with the effect they guard.
 */
#include "game/board/MonsterView.h"

#include <cmath>
#include <set>

#include "engine/anim/CharacterAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Trail.h"
#include "engine/text/TextLabel.h"
#include "game/board/BoardArt.h"
#include "game/board/BoardController.h"
#include "game/board/Monster.h"
#include "game/board/MonsterAtack.h"

namespace {

// The base layer of the monster; its parts use offsets from 0 to 7, so they reach 47 and stay
// below the shots at 70 and their particles at 69.
constexpr int ORDER = 40;
constexpr int SHOT_ORDER = 70;
// The monster picture's size over its block of two by two cells.
constexpr float BODY_SCALE = 1.55f;

// The position is local to the parent, so a child follows its parent's movement, scale and
// rotation.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name, float x, float y, float z = 0.0f)
{
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->GetTransform().SetLocalPosition({x, y, z});
    return o;
}

engine::SpriteRenderer* Sprite(engine::GameObject* o, const std::string& sprite, int order)
{
    auto* r = o->AddComponent<engine::SpriteRenderer>(sprite);
    r->sortingOrder = order;
    return r;
}

// The text starts empty and is filled in by SyncMonster. The order puts it over the bar fill and
// the badge, both at ORDER + 5.
engine::TextLabel* Label(engine::GameObject* o, float size, engine::Color colour)
{
    auto* l = o->AddComponent<engine::TextLabel>("");
    l->fontSize = size;
    l->bold = true;
    l->color = colour;
    l->outlineWidth = 0.14f;
    l->sortingOrder = ORDER + 6;
    return l;
}

// Soft particles for a projectile's trail or a burst; the lifetime stays within the linger times
// of the rules, so nothing is left when the attack ends.
engine::ParticleSettings Puff(engine::Color a, engine::Color b, float speed, float life)
{
    // The defaults describe a steady stream. Callers that want a single burst turn off looping,
    // set the rate to 0 and call Emit themselves.
    engine::ParticleSettings s;
    s.looping = true;
    s.duration = 1.0f;
    s.lifetimeMin = life * 0.6f;
    s.lifetimeMax = life;
    s.speedMin = speed * 0.4f;
    s.speedMax = speed;
    s.sizeMin = 0.08f;
    s.sizeMax = 0.18f;
    s.colourMode = engine::ParticleColourMode::RANDOM_BETWEEN_TWO;
    s.colourA = a;
    s.colourB = b;
    s.endSize = 0.3f;
    s.rate = 30.0f;
    s.shape = engine::EmitterShape::CIRCLE;
    s.shapeRadius = 0.12f;
    s.spread = 180.0f;
    s.sortingOrder = SHOT_ORDER - 1;
    return s;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// A projectile

void MonsterAtackEntityView::Build(const MonsterAtackEntity& e, engine::GameObject* board)
{
    boardObject = board;
    kind = static_cast<int>(e.kind);
    engine::GameObject* o = GetGameObject();
    std::string sprite;
    switch (e.kind) {
    // The casts here and in Sync rely on the kind matching the entity's real class; a new kind
    // with its own data needs its own case.
    case MONSTER_TYPE::POACHER:
        sprite = BoardArt::MonsterProjectileSprite(kind, static_cast<const MonsterPoacherAtackEntity&>(e).shownCageLevel);
        break;
    case MONSTER_TYPE::ROBBER: {
        // A picture of the stolen piece, nothing more.
        const EncodedPiece& p = static_cast<const MonsterRobberAtackEntity&>(e).piece;
        sprite = BoardArt::ChipSprite(p.code, p.isMushroom, p.isThief);
        break;
    }
    default: sprite = BoardArt::MonsterProjectileSprite(kind); break;
    }
    // The body is drawn by the projectile's own object, so the scale and rotation set in Sync also
    // reach the "Extra" child, while the body's colour does not.
    body = Sprite(o, sprite, SHOT_ORDER);
    engine::Color a = engine::Color::White();
    engine::Color b = engine::Color::White();
    float speed = 0.4f;
    switch (e.kind) {
    case MONSTER_TYPE::VOLCANO: {
        a = engine::Color::FromBytes(255, 180, 40);
        b = engine::Color::FromBytes(230, 60, 20);
        auto* trail = o->AddComponent<engine::Trail>();
        trail->startColor = engine::Color::FromBytes(255, 150, 40, 200);
        trail->endColor = engine::Color::FromBytes(230, 40, 10, 0);
        trail->startWidth = 0.35f;
        break;
    }
    case MONSTER_TYPE::SNOWMAN:
        a = engine::Color::FromBytes(255, 255, 255);
        b = engine::Color::FromBytes(180, 220, 255);
        break;
    case MONSTER_TYPE::GOLEM:
        a = engine::Color::FromBytes(170, 150, 130);
        b = engine::Color::FromBytes(110, 96, 84);
        break;
    case MONSTER_TYPE::GNOME:
        a = engine::Color::FromBytes(255, 240, 150);
        b = engine::Color::FromBytes(200, 160, 255);
        speed = 0.2f;
        break;
    case MONSTER_TYPE::TORNADO: {
        a = engine::Color::FromBytes(200, 230, 255);
        b = engine::Color::FromBytes(140, 190, 230);
        auto* trail = o->AddComponent<engine::Trail>();
        trail->startColor = engine::Color::FromBytes(170, 210, 240, 148);
        trail->endColor = engine::Color::FromBytes(170, 210, 240, 0);
        trail->startWidth = 0.5f;
        trail->time = 0.5f;
        break;
    }
    default: break;
    }
    // These are the same five kinds that choose colours above; a kind added to one place needs
    // adding to the other, or it gets white puffs or none.
    const bool withParticles = e.kind == MONSTER_TYPE::VOLCANO || e.kind == MONSTER_TYPE::SNOWMAN
        || e.kind == MONSTER_TYPE::GOLEM || e.kind == MONSTER_TYPE::GNOME || e.kind == MONSTER_TYPE::TORNADO;
    if (withParticles) {
        engine::ParticleSettings s = Puff(a, b, speed, 0.45f);
        // Sync starts and stops the stream from the entity's particles flag, so it must not start
        // by itself.
        s.playOnAwake = false;
        particles = o->AddComponent<engine::ParticleSystem>(s);
    }
    // The second picture waits inactive until Sync needs it: when the seed has landed, or while
    // the gnome carries a piece. The gnome's piece is chosen there too.
    if (e.kind == MONSTER_TYPE::FLOWER || e.kind == MONSTER_TYPE::GNOME) {
        engine::GameObject* child = Child(o, "Extra", 0.0f, e.kind == MONSTER_TYPE::GNOME ? 0.3f : 0.0f, -0.1f);
        extra = Sprite(child, e.kind == MONSTER_TYPE::FLOWER ? BoardArt::MonsterProjectileSprite(7, 1) : "", SHOT_ORDER + 1);
        child->SetActive(false);
    }
    // Places and styles the new view at once, so it does not show a frame with default values; a
    // frame time of 0 leaves spin unchanged.
    Sync(e, 0.0f);
}

// The burst hangs from the board object, so hiding or retiring the projectile does not cut it
// short. Copying the local position works because the projectile has that same parent. A speed of
// 0.6 becomes a top speed of 1.8, and the object is destroyed after 0.6, past the longest particle
// life of 0.45.
void MonsterAtackEntityView::Burst(int count, engine::Color a, engine::Color b, float speed)
{
    const engine::Vec3 at = GetGameObject()->GetTransform().LocalPosition();
    engine::GameObject* burst = Child(boardObject, "MonsterBurst", at.x, at.y, -10.5f);
    engine::ParticleSettings s = Puff(a, b, speed * 3.0f, 0.45f);
    s.looping = false;
    s.rate = 0.0f;
    s.gravity = 0.05f;
    burst->AddComponent<engine::ParticleSystem>(s)->Emit(count);
    engine::Destroy(burst, 0.6f);
}

// Starts from the entity's own scale, alpha and rotation, lets each kind override some of them,
// and applies the result once at the end. Only spin and the two shown flags carry over between
// calls.
void MonsterAtackEntityView::Sync(const MonsterAtackEntity& e, float frameTime)
{
    engine::Transform& t = GetGameObject()->GetTransform();
    t.SetLocalPosition({e.position.x, e.position.y, e.position.z});
    float sx = e.scaleX;
    float sy = e.scaleY;
    float alpha = e.alpha;
    float rotation = e.rotation;
    // A projectile that is not flying is hidden, except the robber's, which stays active
    // throughout.
    GetGameObject()->SetActive(e.flying || e.kind == MONSTER_TYPE::ROBBER);
    // Play and Stop are called only when the stream differs from the flag, not on every frame.
    if (particles != nullptr) {
        if (e.particles && !particles->IsPlaying()) {
            particles->Play();
        } else if (!e.particles && particles->IsPlaying()) {
            particles->Stop();
        }
    }
    switch (e.kind) {
    case MONSTER_TYPE::SNOWMAN:
    case MONSTER_TYPE::GOLEM:
        sx = sy = 0.8f;
        // The landed state lasts over several frames, so the flag limits the burst to the first of
        // them.
        if (e.landed && !landedShown) {
            landedShown = true;
            const bool snow = e.kind == MONSTER_TYPE::SNOWMAN;
            Burst(14, snow ? engine::Color::White() : engine::Color::FromBytes(170, 150, 130),
                snow ? engine::Color::FromBytes(170, 210, 255) : engine::Color::FromBytes(120, 100, 90), 0.6f);
        }
        // Fades out after landing: a sinceLanding of 0.06 gives 1 - 0.4 = 0.6, and from 0.15 on
        // the body is invisible.
        alpha = e.landed ? std::max(0.0f, 1.0f - e.sinceLanding / 0.15f) : 1.0f;
        break;
    case MONSTER_TYPE::VOLCANO: {
        const auto& fireball = static_cast<const MonsterVolcanoAtackEntity&>(e);
        // On its cell the fire flickers until every target burns at once.
        spin += frameTime;
        // After landing the size swings between 0.77 and 0.93; in flight it stays at 0.8.
        sx = sy = fireball.landed ? 0.85f + 0.08f * std::sin(spin * 25.0f) : 0.8f;
        if (fireball.burned && !effectShown) {
            effectShown = true;
            Burst(18, engine::Color::FromBytes(255, 200, 60), engine::Color::FromBytes(240, 70, 20), 0.8f);
        }
        // The fade counts from the burning, not the landing, so a fireball that waits on its cell
        // stays fully visible. A sinceBurn of 0.05 gives 0.75.
        alpha = fireball.burned ? std::max(0.0f, 1.0f - fireball.sinceBurn / 0.2f) : 1.0f;
        break;
    }
    case MONSTER_TYPE::FLOWER: {
        const auto& seed = static_cast<const MonsterFlowerAtackEntity&>(e);
        if (seed.landed && extra != nullptr) {
            // The seed opens into a flower over the cell, which becomes the bush.
            extra->GetGameObject()->SetActive(true);
            // The flower grows to its full scale of 1.1 over 0.3: at a sinceLanding of 0.15, open
            // is 0.5 and the scale 0.55.
            const float open = std::min(1.0f, seed.sinceLanding / 0.3f);
            // Stays opaque until planted, then fades over 0.3 counted from the bush delay: 0.15
            // past that delay gives an alpha of 0.5.
            const float out = seed.planted ? std::max(0.0f, 1.0f - (seed.sinceLanding - MonsterAtackTimes::FLOWER_BUSH_DELAY) / 0.3f) : 1.0f;
            extra->GetGameObject()->GetTransform().SetLocalScale({open * 1.1f, open * 1.1f, 1.0f});
            extra->color = engine::Color::White().WithAlpha(out);
            // Hides the seed's own picture only. The rotation is cleared because the flower is a
            // child and would tilt with it.
            alpha = 0.0f;
            rotation = 0.0f;
        }
        break;
    }
    case MONSTER_TYPE::GNOME: {
        const auto& gnome = static_cast<const MonsterGnomeAtackEntity&>(e);
        sx = sy = 0.8f;
        if (extra != nullptr) {
            const bool carrying = gnome.Carrying();
            // The piece is looked up only while no picture is set, so this happens when carrying
            // starts rather than on each frame.
            if (carrying && extra->sprite.empty()) {
                extra->SetSprite(BoardArt::ChipSprite(gnome.carried.code, gnome.carried.isMushroom, gnome.carried.isThief));
                extra->GetGameObject()->GetTransform().SetLocalScale({0.7f, 0.7f, 1.0f});
            }
            extra->GetGameObject()->SetActive(carrying);
        }
        // Only the gnome's body fades; the carried piece is switched on and off by Carrying()
        // alone.
        alpha = gnome.landed ? std::max(0.0f, 1.0f - gnome.sinceLanding / MonsterAtackTimes::GNOME_LINGER) : 1.0f;
        break;
    }
    case MONSTER_TYPE::TORNADO:
        // Here spin is an angle, while for the fireball it is the phase of a sine. A view keeps
        // one kind for life, so the two uses never mix. A frame time of 0.02 adds 10.8.
        spin += frameTime * 540.0f;
        rotation = -spin;
        for (auto* trail : GetGameObject()->GetComponentsInChildren<engine::Trail>()) {
            // 148 is the trail's starting alpha from Build, so the two must change together. As
            // per[4] goes from 0 to 1 the alpha falls to 0; at 0.5 it is 74 of 255.
            trail->startColor = trail->startColor.WithAlpha((1.0f - e.per[4]) * 148.0f / 255.0f);
        }
        break;
    default: break;
    }
    t.SetLocalScale({sx, sy, 1.0f});
    t.SetLocalRotation(rotation);
    if (body != nullptr) {
        body->color = engine::Color::White().WithAlpha(std::clamp(alpha, 0.0f, 1.0f));
    }
}

// The pictures vanish at once, but the object lives 0.5 longer, more than the 0.45 a trail
// particle can last. The caller drops its pointer right after this, so no Sync follows.
void MonsterAtackEntityView::Retire()
{
    if (particles != nullptr) {
        particles->Stop();
    }
    if (body != nullptr) {
        body->color = engine::Color::White().WithAlpha(0.0f);
    }
    if (extra != nullptr) {
        extra->GetGameObject()->SetActive(false);
    }
    engine::Destroy(GetGameObject(), 0.5f);
}

// ---------------------------------------------------------------------------------------------
// The monster

void MonsterView::LateUpdate() { Sync(engine::Time::DeltaTime()); }

// Needs a board with a monster, which SyncMonster checks first. It runs whenever root is null, and
// sets every part pointer that SyncMonster then uses without a null check.
void MonsterView::Build()
{
    const Monster& m = *board->monsterScript;
    const BoardVector& at = m.LocalPosition();
    root = Child(GetGameObject(), "Monster", at.x, at.y, at.z);
    Sprite(Child(root, "Plate", 0, 0, 0.2f), BoardArt::MonsterPlateSprite(), ORDER);
    frameNormal = Child(root, "FrameNormal", 0, 0, 0.1f);
    Sprite(frameNormal, BoardArt::MonsterFrameSprite(false), ORDER + 1);
    frameBroken = Child(root, "FrameBroken", 0, 0, 0.1f);
    Sprite(frameBroken, BoardArt::MonsterFrameSprite(true), ORDER + 1);
    frameBroken->SetActive(false);
    // The hit and death copies are children of the body, so they share its scale and stay lined up
    // with it.
    engine::GameObject* body = Child(root, "Body", 0, 0.1f, 0.0f);
    body->GetTransform().SetLocalScale({BODY_SCALE, BODY_SCALE, 1.0f});
    normalSprite = Sprite(body, BoardArt::MonsterSprite(m.Id()), ORDER + 2);
    animator = body->AddComponent<engine::CharacterAnimator>();
    animator->SetAnimationLength("idle", 2.4f);
    animator->SetAnimationLength("bob", 0.5f);
    animator->SetAnimationLength("look", 1.2f);
    animator->SetAnimation(0, "idle", true);
    // The hit flash: a reddish copy over the monster; the death overlay: a dark copy.
    hitSprite = Sprite(Child(body, "Hit", 0, 0, -0.01f), BoardArt::MonsterSprite(m.Id()), ORDER + 3);
    // Both overlays start at alpha 0; SyncMonster changes just the alpha and keeps the tint chosen
    // here.
    hitSprite->color = engine::Color::FromBytes(255, 90, 90, 0);
    deathSprite = Sprite(Child(body, "Death", 0, 0, -0.02f), BoardArt::MonsterSprite(m.Id()), ORDER + 3);
    deathSprite->color = engine::Color::FromBytes(40, 30, 50, 0);
    dizzy = Child(root, "Dizzy", 0, 0.75f, -0.05f);
    Sprite(dizzy, BoardArt::MonsterDizzySprite(), ORDER + 5);
    dizzy->SetActive(false);
    // Health: a bar and its number along the bottom; moves to the next attack in a badge.
    engine::GameObject* bar = Child(root, "HealthBar", 0, -0.82f, -0.05f);
    bar->GetTransform().SetLocalScale({1.5f, 1.2f, 1.0f});
    Sprite(bar, BoardArt::MonsterBarSprite(false), ORDER + 4);
    barFill = Child(bar, "Fill", 0, 0, -0.01f);
    Sprite(barFill, BoardArt::MonsterBarSprite(true), ORDER + 5);
    // The number is a child of root, not of the bar, whose uneven scale of 1.5 by 1.2 would
    // stretch the text.
    hpText = Label(Child(root, "Health", 0, -0.82f, -0.1f), 0.3f, engine::Color::White());
    engine::GameObject* badge = Child(root, "Counter", 0.78f, 0.78f, -0.1f);
    badge->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    Sprite(badge, BoardArt::MonsterBadgeSprite(), ORDER + 5);
    counterText = Label(Child(badge, "Moves", 0, 0, -0.01f), 0.62f, engine::Color::White());
    engine::ParticleSettings spark = Puff(engine::Color::FromBytes(255, 240, 140), engine::Color::FromBytes(255, 150, 60), 1.2f, 0.4f);
    spark.looping = false;
    spark.rate = 0.0f;
    spark.playOnAwake = false;
    spark.sprite = BoardArt::SparkleSprite();
    spark.sizeMin = 0.25f;
    spark.sizeMax = 0.4f;
    spark.sortingOrder = ORDER + 7;
    hitParticles = Child(root, "HitParticles", 0, 0.2f, -0.2f)->AddComponent<engine::ParticleSystem>(spark);
    // Starts from the current counts, so hits and attacks from before the view was built are not
    // replayed as sparks or bobs.
    shownHits = m.Hits();
    shownAtacks = m.Atacks();
}

// Does nothing until SetBoard has given it a board. The art is registered ahead of both passes,
// since either one may create sprites.
void MonsterView::Sync(float frameTime)
{
    if (board == nullptr) {
        return;
    }
    BoardArt::Register();
    SyncMonster(frameTime);
    SyncProjectiles(frameTime);
}

void MonsterView::SyncMonster(float frameTime)
{
    if (!board->monsterScript) {
        // Clearing root lets a later monster be built anew. The other part pointers are not used
        // again until Build has replaced them.
        if (root != nullptr) {
            engine::Destroy(root);
            root = nullptr;
        }
        return;
    }
    if (root == nullptr) {
        Build();
    }
    const Monster& m = *board->monsterScript;
    root->SetActive(!m.Hidden());
    hpText->text = m.Health() > 0 ? std::to_string(m.Health()) : "";
    counterText->text = std::to_string(m.MovesCounter());
    // A maximum health of 0 gives an empty bar instead of a division by zero.
    const float fill = m.MaxHealth() > 0 ? static_cast<float>(m.Health()) / static_cast<float>(m.MaxHealth()) : 0.0f;
    barFill->GetTransform().SetLocalScale({fill, 1.0f, 1.0f});
    // Shifts the shrunken fill so that its left edge stays put. For a centred sprite one unit
    // wide, a fill of 0.4 moves to -0.3 and covers -0.5 to -0.1.
    barFill->GetTransform().SetLocalPosition({-0.5f * (1.0f - fill), 0.0f, -0.01f});
    frameNormal->SetActive(!m.FrameBroked());
    frameBroken->SetActive(m.FrameBroked());
    hitSprite->color = hitSprite->color.WithAlpha(m.HitPer() * 0.75f);
    // Only a monster that stays on the board after death darkens; the other death types get the
    // puff below.
    if (m.DeathType() == Monster::DEATH_STAY) {
        deathSprite->color = deathSprite->color.WithAlpha(m.DeathPer() * 0.6f);
    }
    // Catches up on hits that came between two frames: going from 3 to 5 gives two bursts of six
    // sparks.
    for (; shownHits < m.Hits(); ++shownHits) {
        // One spark per hit, turned by a cosmetic draw.
        hitParticles->GetGameObject()->GetTransform().SetLocalRotation(static_cast<float>(board->cosmeticRandom.Range(-45, 45)));
        hitParticles->Emit(6);
    }
    // Happens once: the picture turns grey, the dizzy sign appears and the looping "look" replaces
    // "idle".
    if (m.HaveNoHealth() && !shownDefeated) {
        shownDefeated = true;
        normalSprite->color = engine::Color::FromBytes(150, 150, 160);
        dizzy->SetActive(true);
        animator->SetAnimation(0, "look", true);
    }
    if (m.Killed() && !shownKilled) {
        shownKilled = true;
        if (m.DeathType() != Monster::DEATH_STAY) {
            // The destroy puff, left on the board for its five seconds.
            engine::GameObject* puff = Child(GetGameObject(), "MonsterDestroy", m.LocalPosition().x, m.LocalPosition().y, -50.0f);
            engine::ParticleSettings s = Puff(engine::Color::FromBytes(255, 255, 255), engine::Color::FromBytes(220, 200, 255), 2.0f, 0.9f);
            s.looping = false;
            s.rate = 0.0f;
            s.sizeMin = 0.3f;
            s.sizeMax = 0.6f;
            s.shapeRadius = 0.6f;
            puff->AddComponent<engine::ParticleSystem>(s)->Emit(40);
            engine::Destroy(puff, 5.0f);
        }
    }
    // Unlike the hits, several attacks between two frames give a single bob, because the counter
    // jumps straight to the new value. "idle" is queued to follow it.
    if (shownAtacks < m.Atacks()) {
        shownAtacks = m.Atacks();
        animator->SetAnimation(0, "bob", false);
        animator->AddAnimation(0, "idle", true);
    }
    // Now and then it looks around while it waits.
    lookTimer -= frameTime;
    // The timer restarts even when the look is skipped, so a look missed during an attack is not
    // made up as soon as the attack ends.
    if (lookTimer <= 0.0f) {
        lookTimer = static_cast<float>(board->cosmeticRandom.Range(4, 9));
        if (!m.HaveNoHealth() && !m.AtackInProgress()) {
            animator->SetAnimation(0, "look", false);
            animator->AddAnimation(0, "idle", true);
        }
    }
}

// Matches views to entities by serial number. With views 1 and 2 and live entities 2 and 3, view 1
// retires, view 2 is updated and view 3 is built.
void MonsterView::SyncProjectiles(float frameTime)
{
    // Holds borrowed pointers for this call only. Without a monster the map stays empty, so all
    // remaining views retire.
    std::map<uint64_t, const MonsterAtackEntity*> live;
    if (board->monsterScript) {
        for (const auto& e : board->monsterScript->Attack().Entities()) {
            live.emplace(e->serial, e.get());
        }
    }
    for (auto it = projectiles.begin(); it != projectiles.end();) {
        if (!live.contains(it->first)) {
            it->second->Retire();
            // Erasing returns the next valid iterator, which is why the loop header does not
            // advance.
            it = projectiles.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [serial, entity] : live) {
        auto it = projectiles.find(serial);
        if (it == projectiles.end()) {
            // The same object serves as parent and as the board object given to Build; Burst
            // depends on this for its position.
            engine::GameObject* o = Child(GetGameObject(), "MonsterShot", entity->position.x, entity->position.y, entity->position.z);
            auto* view = o->AddComponent<MonsterAtackEntityView>();
            view->Build(*entity, GetGameObject());
            projectiles.emplace(serial, view);
            // Build has already synced the new view, so it is not synced again in this frame.
            continue;
        }
        it->second->Sync(*entity, frameTime);
    }
}
