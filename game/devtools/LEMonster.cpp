/*
 * Builds the editor's monster marker and turns clicks on its small buttons into changed values.
 * Register stores a factory that makes an inactive object with a picture, two labels, the buttons
 * and a closed choice panel, and the button handlers call back into the component. Changes to
 * health, moves and death type end in Edited, which redraws the numbers and tells the level editor
 * if there is one. Setting just the kind or block, through the short Prepare or UpdatePosition,
 * sends no such notice.
 */
#include "game/devtools/LEMonster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "game/board/BoardArt.h"
#include "game/devtools/EditorArt.h"
#include "game/devtools/EditorWorldButton.h"
#include "game/devtools/LevelEditor.h"

namespace {

constexpr const char* DEATH_TYPES[4] = {"STAY", "LEVE CHIPS", "EMPTY TILES", "LEAVE HOLE"};

engine::TextLabel* WorldLabel(engine::GameObject* parent, const char* name, float x, float y, engine::Color color)
{
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->GetTransform().SetLocalPosition({x, y, -0.2f});
    auto* label = o->AddComponent<engine::TextLabel>();
    label->fontSize = 0.34f;
    label->bold = true;
    label->color = color;
    label->outlineWidth = 0.12f;
    return label;
}

} // namespace

void LEMonster::Register()
{
    engine::Resources::RegisterTemplate(TEMPLATE, [] {
        // Local units are cells: the marker stands at the centre of its 2 x 2 block.
        engine::GameObject* root = engine::GameObject::Create("Monster");
        root->SetActive(false);
        auto* m = root->AddComponent<LEMonster>();
        // Kinds start at 1 and the list at 0, so kind k is entry k - 1. Prepare relies on this,
        // and entry 2 used below fits the default id of 3.
        for (int kind = 1; kind <= BoardArt::MONSTER_KINDS; ++kind) {
            m->monsterSprites.push_back(BoardArt::MonsterSprite(kind));
        }
        engine::GameObject* picture = engine::GameObject::Create("Picture", root);
        picture->GetTransform().SetLocalPosition({0, 0.05f, 0});
        m->normalSprite = picture->AddComponent<engine::SpriteRenderer>(m->monsterSprites[2]);
        m->normalSprite->size = {1.5f, 1.5f};
        m->hpText = WorldLabel(root, "Health", -0.55f, 0.72f, engine::Color::FromBytes(255, 110, 110));
        m->counterText = WorldLabel(root, "Moves", 0.55f, 0.72f, engine::Color::FromBytes(120, 200, 255));

        // The handlers keep a plain pointer to the component made in this run of the factory, so a
        // marker needs its own run for its buttons to act on itself.
        LEMonster* self = m;
        EditorWorldButton::Create(root, "HealthDown", "-", -0.8f, -0.42f, -0.5f, 0.34f, 0.3f, [self] { self->DecrementHealth(); });
        EditorWorldButton::Create(root, "HealthUp", "+", -0.42f, -0.42f, -0.5f, 0.34f, 0.3f, [self] { self->IncrementHealth(); });
        EditorWorldButton::Create(root, "MovesDown", "-", 0.42f, -0.42f, -0.5f, 0.34f, 0.3f, [self] { self->DecrementMoves(); });
        EditorWorldButton::Create(root, "MovesUp", "+", 0.8f, -0.42f, -0.5f, 0.34f, 0.3f, [self] { self->IncrementMoves(); });
        EditorWorldButton::Create(root, "Remove", "X", 0.82f, 0.82f, -0.5f, 0.3f, 0.3f, [self] { self->Remove(); });
        m->deathTypeButton =
            EditorWorldButton::Create(root, "DeathType", DEATH_TYPES[0], 0, -0.8f, -0.5f, 1.7f, 0.3f, [self] {
                self->DeathTypeClicked();
            })->GetGameObject();
        m->deathTypePanel = engine::GameObject::Create("DeathTypePanel", root);
        m->deathTypePanel->GetTransform().SetLocalPosition({0, 0, -0.6f});
        // The choices hang below the main button at -0.8: type 0 is at y -1.15 and type 3 at -1.15
        // - 0.96 = -2.11.
        for (int type = 0; type < 4; ++type) {
            m->deathTypeToggle[static_cast<size_t>(type)] =
                EditorWorldButton::Create(m->deathTypePanel, std::string("Choice") + std::to_string(type), DEATH_TYPES[type],
                                          0, -1.15f - 0.32f * static_cast<float>(type), 0, 1.7f, 0.3f,
                                          [self, type] { self->ChangeDeathType(type); })
                    ->GetGameObject();
        }
        m->deathTypePanel->SetActive(false);
        return root;
    });
}

void LEMonster::Awake() { ShowValues(); }

void LEMonster::ShowValues()
{
    if (counterText != nullptr) {
        counterText->text = std::to_string(moves);
    }
    if (hpText != nullptr) {
        hpText->text = std::to_string(health);
    }
}

void LEMonster::Prepare(int kind, int row, int column)
{
    id = kind;
    r = row;
    c = column;
    if (normalSprite != nullptr) {
        // Kind 3 takes entry 2. A kind outside the list gets the placeholder picture, but id keeps
        // the given number, so GetParams still returns it.
        if (kind >= 1 && kind <= static_cast<int>(monsterSprites.size())) {
            normalSprite->sprite = monsterSprites[static_cast<size_t>(kind - 1)];
        } else {
            engine::log::Warning("Level editor: no picture for monster kind {}; shown as a placeholder", kind);
            normalSprite->sprite = EditorArt::UNKNOWN;
        }
    }
}

void LEMonster::Prepare(int kind, int row, int column, int hp, int attackMoves, int death)
{
    Prepare(kind, row, column);
    health = hp;
    moves = attackMoves;
    ShowValues();
    // Comes last because it ends in Edited, which reports to the level editor; by then the kind,
    // block, health and moves are already stored.
    ChangeDeathType(death);
}

void LEMonster::UpdatePosition(int row, int column)
{
    r = row;
    c = column;
}

void LEMonster::IncrementHealth()
{
    ++health;
    Edited();
}

void LEMonster::DecrementHealth()
{
    --health;
    Edited();
}

void LEMonster::IncrementMoves()
{
    ++moves;
    Edited();
}

void LEMonster::DecrementMoves()
{
    --moves;
    Edited();
}

void LEMonster::DeathTypeClicked()
{
    if (deathTypePanel != nullptr) {
        deathTypePanel->SetActive(!deathTypePanel->ActiveSelf());
    }
}

void LEMonster::ChangeDeathType(int type)
{
    deathType = type;
    if (type >= 0 && type < 4) {
        // The caption is copied from the matching choice, so type 2 makes the main button read
        // EMPTY TILES. A type outside 0 to 3 shows a question mark, while deathType keeps the
        // number.
        engine::TextLabel* choice = EditorWorldButton::LabelOf(deathTypeToggle[static_cast<size_t>(type)]);
        if (engine::TextLabel* label = EditorWorldButton::LabelOf(deathTypeButton); label != nullptr && choice != nullptr) {
            label->text = choice->text;
        }
    } else if (engine::TextLabel* label = EditorWorldButton::LabelOf(deathTypeButton)) {
        label->text = "?";
    }
    // Making a choice also closes the panel, and so does loading values through the long Prepare.
    if (deathTypePanel != nullptr) {
        deathTypePanel->SetActive(false);
    }
    Edited();
}

void LEMonster::Edited()
{
    ShowValues();
    if (LevelEditor::instance != nullptr) {
        LevelEditor::instance->MonsterEdited();
    }
}

void LEMonster::Remove()
{
    // Removal is left to the level editor; without one the click does nothing.
    if (LevelEditor::instance != nullptr) {
        LevelEditor::instance->DestroyMonster();
    }
}
