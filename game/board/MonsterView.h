#pragma once
// The board monster's views: the monster on its plate with its health, counter badge, frames, hit
// sparks and death, and one view per projectile of its attack, following the rules each frame.

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BoardController;
class MonsterAtackEntity;

namespace engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
class TextLabel;
class CharacterAnimator;
} // namespace engine

// Responsibility: shows one projectile (a gold coin, a cage, a snowball, a rock, a fireball, a seed,
// a stolen piece, a gnome or a whirl) where its timeline puts it.
class MonsterAtackEntityView : public engine::Component {
public:
    std::string TypeName() const override { return "MonsterAtackEntityView"; }
    void Build(const MonsterAtackEntity& entity, engine::GameObject* boardObject);
    void Sync(const MonsterAtackEntity& entity, float frameTime);
    // The projectile's timeline is over: its particles fade out and the object goes.
    void Retire();

private:
    void Burst(int count, engine::Color a, engine::Color b, float speed);
    engine::GameObject* boardObject = nullptr;
    engine::SpriteRenderer* body = nullptr;
    engine::SpriteRenderer* extra = nullptr; // the opened flower, the gnome's carried piece
    engine::ParticleSystem* particles = nullptr;
    int kind = 0;
    bool landedShown = false;
    bool effectShown = false;
    float spin = 0.0f;
};

// Responsibility: makes, moves and removes the monster's scene objects late in every frame.
class MonsterView : public engine::Component {
public:
    std::string TypeName() const override { return "MonsterView"; }
    void SetBoard(BoardController* rules) { board = rules; }
    void Sync(float frameTime);

    engine::GameObject* Root() const { return root; }
    size_t ProjectileViewCount() const { return projectiles.size(); }

protected:
    void LateUpdate() override;

private:
    void Build();
    void SyncMonster(float frameTime);
    void SyncProjectiles(float frameTime);

    BoardController* board = nullptr;
    engine::GameObject* root = nullptr;
    engine::GameObject* frameNormal = nullptr;
    engine::GameObject* frameBroken = nullptr;
    engine::GameObject* dizzy = nullptr;
    engine::GameObject* barFill = nullptr;
    engine::SpriteRenderer* normalSprite = nullptr;
    engine::SpriteRenderer* hitSprite = nullptr;
    engine::SpriteRenderer* deathSprite = nullptr;
    engine::TextLabel* hpText = nullptr;
    engine::TextLabel* counterText = nullptr;
    engine::ParticleSystem* hitParticles = nullptr;
    engine::CharacterAnimator* animator = nullptr;
    int shownHits = 0;
    int shownAtacks = 0;
    bool shownKilled = false;
    bool shownDefeated = false;
    float lookTimer = 3.0f;
    std::map<uint64_t, MonsterAtackEntityView*> projectiles;
};
