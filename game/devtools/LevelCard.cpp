/*
 * Shows one level as a card: its number, moves, objectives, generated pieces and, on request, a
 * miniature of its board. Create builds the fixed widgets and comes first; Set loads a level and
 * fills them; BuildMiniature then reads that loaded level and runs through once per card. LLTile
 * draws one cell of the miniature and LLMonster fills in the monster standing on it. Update
 * enlarges the miniature while the pointer is held down on the card, and the card's buttons pass
 * it to LevelsList, which does the clipboard and hand work.
 */
#include "game/devtools/LevelCard.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardArt.h"
#include "game/devtools/LevelsList.h"
#include "game/foundation/Library.h"
#include "game/foundation/LevelManager.h"
#include "game/level/ObjectiveIcons.h"

namespace {

using engine::Color;
using engine::GameObject;

constexpr float U = LevelCard::UNIT;
// The miniature's cell pitch at zoom 1, before the board-size factor.
constexpr float CELL = 0.5f * U;
const Color INK = Color::FromBytes(38, 50, 72);

// Positions count from the centre of the parent, so an offset of zero centres the object.
engine::RectTransform* Rect(GameObject* o, engine::Vec2 position, engine::Vec2 size)
{
    auto* r = o->AddComponent<engine::RectTransform>();
    r->Place({0.5f, 0.5f}, position, size);
    return r;
}

engine::Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, engine::Vec2 at, engine::Vec2 size)
{
    GameObject* o = GameObject::Create(name, parent);
    Rect(o, at, size);
    auto* image = o->AddComponent<engine::Image>(sprite);
    // Pictures stay out of pointer hit tests, so they don't get in the way of the buttons.
    image->raycastTarget = false;
    image->preserveAspect = true;
    return image;
}

engine::TextLabel* Text(GameObject* parent, const std::string& name, const std::string& text, engine::Vec2 at, engine::Vec2 size,
                        float fontSize, Color color = INK)
{
    GameObject* o = GameObject::Create(name, parent);
    Rect(o, at, size);
    auto* label = o->AddComponent<engine::TextLabel>(text);
    label->fontSize = fontSize;
    label->color = color;
    label->bold = true;
    label->wrap = false;
    return label;
}

GameObject* CardButton(GameObject* parent, const std::string& name, const std::string& text, const char* sprite,
                       std::function<void()> action)
{
    GameObject* o = GameObject::Create(name, parent);
    // The card's buttons share this one spot at the bottom, so one at a time should be active.
    // Create leaves just the clipboard button on.
    Rect(o, {0, -1.9f * U}, {1.9f * U, 0.42f * U});
    o->AddComponent<engine::Image>(sprite);
    o->AddComponent<engine::Button>()->AddListener(std::move(action));
    Text(o, "Text", text, {0, 0}, {1.9f * U, 0.42f * U}, 0.22f * U, Color::White());
    return o;
}

} // namespace

// ---- LLTile ----

LLTile::LLTile(int x, int y, float tileSize, GameObject* parent) : parent(parent), x(x), y(y), tileSize(tileSize) {}

void LLTile::Build()
{
    // A tile is drawn once: its layer values have to be set before this call, since later changes
    // are not picked up.
    if (updated) {
        return;
    }
    updated = true;
    // x is the column, y the row; the board is centred on its container.
    float local = tileSize * CELL;
    // Row 0 is at the top, hence the minus. With tileSize 1 a cell is 0.5 U wide, so x 2, y 3
    // lands at (1 U, -1.5 U).
    engine::Vec2 at{static_cast<float>(x) * local, -static_cast<float>(y) * local};
    engine::Vec2 size{local, local};
    gameObject = GameObject::Create("Cell", parent);
    Rect(gameObject, at, size);
    auto* base = gameObject->AddComponent<engine::Image>(BoardArt::BaseSprite(y, x));
    base->raycastTarget = false;
    // A cell that is off shows faintly.
    base->color.a = enabled ? 1.0f : 0.5f;
    if (!enabled) {
        return;
    }
    // The layers go under the grid at the cell's own position, not under the cell object. An empty
    // sprite name means there is no picture to add.
    auto layer = [&](const std::string& name, const std::string& sprite) {
        if (!sprite.empty()) {
            Picture(parent, name, sprite, at, size);
        }
    };
    if (gooLevel > 0) layer("Gold", BoardArt::GoldSprite(gooLevel));
    if (greenTile) layer("Green", BoardArt::GreenTileSprite());
    // A negative code has no fixed colour and gets a soft circle. On a monster cell the piece is
    // left out.
    if (chipId != 0 && !monsterTile) layer("Chip", chipId < 0 ? "circle_soft" : BoardArt::PieceSprite(chipId));
    if (chainLevel > 0) layer("Cage", BoardArt::CageSprite(chainLevel));
    if (boxLevel > 0) layer("Ice", BoardArt::IceSprite(boxLevel));
    if (stoneLevel > 0) layer("Stone", BoardArt::StoneSprite(stoneLevel));
    if (grass) layer("Grass", BoardArt::GrassSprite());
    if (creator) layer("Creator", BoardArt::TipArrowSprite());
    if (fruitsCatcher) layer("Catcher", BoardArt::TipArrowSprite());
    if (monsterTile) layer("MonsterCell", BoardArt::MonsterTileSprite());
}

// ---- LLMonster ----

std::string LLMonster::DeathTypeText(int deathType)
{
    // The texts match DEATH_TYPES of the editor's marker, number by number. An unknown type gives
    // an empty string, and Build then leaves the label as it was.
    switch (deathType) {
    case 0: return "STAY";
    case 1: return "LEVE CHIPS";
    case 2: return "EMPTY TILES";
    case 3: return "LEAVE HOLE";
    default: return {};
    }
}

void LLMonster::Build(int id, int health, int moves, int death)
{
    // The parts are optional: one that was not attached is skipped, so the caller assigns the
    // pointers before calling Build.
    if (normalSprite != nullptr) {
        normalSprite->sprite = BoardArt::MonsterSprite(id);
    }
    if (counterText != nullptr) {
        counterText->SetText(std::to_string(moves));
    }
    if (hpText != nullptr) {
        hpText->SetText(std::to_string(health));
    }
    if (std::string text = DeathTypeText(death); !text.empty() && deathType != nullptr) {
        deathType->SetText(text);
    }
}

// ---- LevelCard ----

int LevelCard::ObjectiveSpriteIndex(int id)
{
    // Results from 0 up are places in NcSprites. The negative ones are signals for Set: -2 hides
    // the holder, -1 takes the picture and count from the level's monster, and -3 marks an unknown
    // code, whose icon stays as it is.
    if (id == 0) {
        return -2;
    }
    if (id >= 1 && id <= 7) {
        return id;
    }
    switch (id) {
    case 1001: return 0;
    case 1002: return 8;
    case 501: return 9;
    case 451: return 10;
    case 1003: return 11;
    case 1004: return 12;
    case 1006: return 13;
    case 1005: return -1;
    default: return -3;
    }
}

const std::array<std::string, 14>& LevelCard::NcSprites()
{
    // The table is filled on the first call and shared by later ones.
    static const std::array<std::string, 14> sprites = [] {
        std::array<std::string, 14> s{};
        // The order has to match ObjectiveSpriteIndex: 501 stands at place 9 here and is mapped to
        // 9 there. Moving an entry in one place alone would show the wrong icon.
        const std::array<int, 14> ids{1001, 1, 2, 3, 4, 5, 6, 7, 1002, 501, 451, 1003, 1004, 1006};
        for (size_t i = 0; i < ids.size(); ++i) {
            int index = ObjectiveIcons::WindowIndex(ids[i]);
            s[i] = index >= 0 ? ObjectiveIcons::WindowSprites()[static_cast<size_t>(index)] : std::string();
        }
        // Place 0 is the star whatever the lookup gave. The colours and place 13 fall back to
        // board pictures just where the lookup left them empty.
        s[0] = "star";
        for (int colour = 1; colour <= 7; ++colour) {
            if (s[static_cast<size_t>(colour)].empty()) {
                s[static_cast<size_t>(colour)] = BoardArt::PieceSprite(colour);
            }
        }
        if (s[13].empty()) {
            s[13] = BoardArt::GreenTileSprite();
        }
        return s;
    }();
    return sprites;
}

std::vector<float> LevelCard::HolderPlaces(int shown)
{
    // Places are in units of U. A count other than 1 or 2 gets three columns; for a count of 0 Set
    // reads none of them.
    if (shown == 1) {
        return {0.0f};
    }
    if (shown == 2) {
        return {-0.95f, 0.95f};
    }
    return {-1.0f, 0.0f, 1.0f};
}

LevelCard* LevelCard::Create(GameObject* parent)
{
    GameObject* o = GameObject::Create("LevelCard", parent);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->Place({0.5f, 0.5f}, {0, 0}, {WIDTH * U, HEIGHT * U}, {0.0f, 0.5f});
    auto* back = o->AddComponent<engine::Image>("panel");
    back->color = Color::FromBytes(250, 246, 236);
    auto* card = o->AddComponent<LevelCard>();
    card->rect = rect;
    // Children are laid out from the card's centre.
    GameObject* inner = GameObject::Create("Inner", o);
    Rect(inner, {0, 0}, {WIDTH * U, HEIGHT * U});
    card->headerText = Text(inner, "Header", "Level", {0, 1.9f * U}, {2.8f * U, 0.4f * U}, 0.3f * U);
    card->boardContainer = GameObject::Create("Board", inner);
    Rect(card->boardContainer, {0, 0.55f * U}, {0, 0});
    // The same 0.6 that Update computes as the resting scale when per is 0, so change both
    // together or the miniature will jump on the first press.
    card->boardContainer->GetTransform().SetLocalScale({0.6f, 0.6f, 1});
    card->moves = Text(inner, "Moves", "", {0, -0.8f * U}, {2.8f * U, 0.3f * U}, 0.22f * U);
    for (size_t i = 0; i < 3; ++i) {
        GameObject* holder = GameObject::Create("Objective" + std::to_string(i + 1), inner);
        // The holders start at -U, 0 and U, which are the places HolderPlaces gives for three, so
        // Set has to move them just when fewer are shown.
        Rect(holder, {(static_cast<float>(i) - 1.0f) * U, -1.2f * U}, {0.9f * U, 0.4f * U});
        card->objectivesIcons[i] = Picture(holder, "Icon", "circle", {-0.2f * U, 0}, {0.36f * U, 0.36f * U});
        card->objectivesCounters[i] = Text(holder, "Count", "", {0.22f * U, 0}, {0.5f * U, 0.36f * U}, 0.2f * U);
    }
    card->availableChipsRow = GameObject::Create("Generated", inner);
    Rect(card->availableChipsRow, {0, -1.55f * U}, {0, 0});
    // The row is laid out in its own units (icons 0.6 apart), drawn at 0.6 of the card's.
    card->availableChipsRow->GetTransform().SetLocalScale({0.6f, 0.6f, 1});
    // Set switches these on by position: places 0 to 5 are colours 1 to 6, then come bush, fruits,
    // mushrooms and thieves. A new picture needs its condition there at the same place.
    const std::array<std::string, 10> generated{BoardArt::PieceSprite(1), BoardArt::PieceSprite(2), BoardArt::PieceSprite(3),
                                                BoardArt::PieceSprite(4), BoardArt::PieceSprite(5), BoardArt::PieceSprite(6),
                                                BoardArt::PieceSprite(451), BoardArt::PieceSprite(501),
                                                BoardArt::ChipSprite(801, true, false), BoardArt::ChipSprite(811, false, true)};
    for (size_t i = 0; i < generated.size(); ++i) {
        card->availableChips[i] = Picture(card->availableChipsRow, "Chip" + std::to_string(i), generated[i], {0, 0},
                                          {0.5f * U, 0.5f * U})
                                      ->GetGameObject();
    }
    // The handlers hold a Ref and look the card up on each click, so a click that arrives after
    // the card is destroyed does nothing. The member function pointer lets the buttons share one
    // wrapper.
    engine::Ref<LevelCard> ref(card);
    auto call = [ref](void (LevelCard::*f)()) {
        return [ref, f] {
            if (LevelCard* c = ref.Get()) {
                (c->*f)();
            }
        };
    };
    card->addToClipboardButton = CardButton(inner, "ClipboardButton", "To clipboard", "button_blue", call(&LevelCard::PinToClipboard));
    card->addToHandButton = CardButton(inner, "HandButton", "Take", "button_green", call(&LevelCard::PinToHand));
    card->addToListButton = CardButton(inner, "ListButton", "Put before", "button_orange", call(&LevelCard::PinHandCardToList));
    card->cancelHandButton = CardButton(inner, "CancelButton", "Cancel", "button_red", call(&LevelCard::CancelHand));
    card->addToHandButton->SetActive(false);
    card->addToListButton->SetActive(false);
    card->cancelHandButton->SetActive(false);
    return card;
}

void LevelCard::Set(int id)
{
    levelId = id;
    headerText->SetText("Level " + std::to_string(id));
    std::string name = "level" + std::to_string(id);
    // The resource is checked first, so a number without a level skips loading. An empty result
    // from the load ends in the same "missing" card, with objectives and generated pieces hidden.
    level = engine::Resources::Exists("Levels/" + name) ? LevelManager::LoadLevel(name) : std::nullopt;
    if (!level) {
        moves->SetText("missing");
        for (size_t i = 0; i < 3; ++i) {
            objectivesIcons[i]->GetGameObject()->Parent()->SetActive(false);
        }
        for (GameObject* chip : availableChips) {
            chip->SetActive(false);
        }
        return;
    }
    moves->SetText("Moves: " + std::to_string(level->moves));
    const std::array<const std::vector<int>*, 3> slots{&level->objective1, &level->objective2, &level->objective3};
    std::vector<GameObject*> shown;
    for (size_t i = 0; i < 3; ++i) {
        // A slot holds a code and a count, and a number that is absent reads as 0. {5, 20} shows
        // the picture of colour 5 with 20 beside it; an empty slot becomes code 0 and is hidden.
        int objective = slots[i]->size() > 0 ? (*slots[i])[0] : 0;
        int count = slots[i]->size() > 1 ? (*slots[i])[1] : 0;
        GameObject* holder = objectivesIcons[i]->GetGameObject()->Parent();
        int index = ObjectiveSpriteIndex(objective);
        if (index == -2) {
            holder->SetActive(false);
            continue;
        }
        shown.push_back(holder);
        if (index == -1) {
            // For the monster objective the slot's own count is replaced: entry 0 of the
            // parameters is the kind for the picture, and entry 3 is the health shown as the
            // count.
            objectivesIcons[i]->sprite = BoardArt::MonsterSprite(level->monsterParams[0]);
            count = level->monsterParams[3];
        } else if (index >= 0) {
            objectivesIcons[i]->sprite = NcSprites()[static_cast<size_t>(index)];
        }
        objectivesCounters[i]->SetText(std::to_string(count));
    }
    std::vector<float> places = HolderPlaces(static_cast<int>(shown.size()));
    // Fewer than three close up around the middle: with slots 1 and 3 in use, their holders go to
    // -0.95 U and 0.95 U, leaving no gap for slot 2.
    if (shown.size() < 3) {
        for (size_t i = 0; i < shown.size(); ++i) {
            auto* r = shown[i]->GetComponent<engine::RectTransform>();
            r->anchoredPosition.x = places[i] * U;
        }
    }
    // Generated pieces: the colours in the level, then bush, fruits, mushrooms and thieves.
    int count = 0;
    for (size_t i = 0; i < availableChips.size(); ++i) {
        bool on = false;
        if (i < 6) {
            on = std::find(level->availableChips.begin(), level->availableChips.end(), static_cast<int>(i) + 1) != level->availableChips.end();
        } else {
            on = (i == 6 && level->generateBush) || (i == 7 && level->generateFruits) || (i == 8 && level->generateMushrooms) ||
                 (i == 9 && level->generateThiefs);
        }
        availableChips[i]->SetActive(on);
        if (on) {
            // Hidden pieces take no room, because count grows just for visible ones: with colours
            // 2 and 5 alone, they stand at 0 and 0.6 U.
            availableChips[i]->GetComponent<engine::RectTransform>()->anchoredPosition.x = 0.6f * static_cast<float>(count) * U;
            ++count;
        }
    }
    // Centres the visible icons. Three of them stand at 0, 0.6 U and 1.2 U with their middle at
    // 0.6 U; 0.3 - 0.9 gives -0.6 U, and the last factor turns that into -0.36 U on the card.
    availableChipsRow->GetComponent<engine::RectTransform>()->anchoredPosition.x = (0.3f - 0.3f * static_cast<float>(count)) * U * 0.6f; // in the row's scaled units
}

void LevelCard::BuildMiniature()
{
    // Without a loaded level the flag stays false, so the miniature can still be built after a
    // later Set that succeeds.
    if (miniatureBuilt || !level) {
        return;
    }
    miniatureBuilt = true;
    const int d = level->boardDim;
    // A board of 8 has factor 1 and one of 10 has 0.89. The larger board still comes out wider, 10
    // x 0.89 x 0.5 U = 4.45 U against 4 U.
    float t = 1.0f - 0.055f * static_cast<float>(d - 8);
    // The cells' parent is offset so that the board is centred on the container.
    GameObject* grid = GameObject::Create("Cells", boardContainer);
    float pitch = t * CELL;
    // The grid's origin is the centre of the top left cell. For 8 cells of 0.5 U it is (-1.75 U,
    // 1.75 U), and the last column, 3.5 U further, ends at 1.75 U.
    Rect(grid, {-pitch * static_cast<float>(d) / 2 + pitch / 2, pitch * static_cast<float>(d) / 2 - pitch / 2}, {0, 0});
    for (int r = 0; r < d; ++r) {
        for (int c = 0; c < d; ++c) {
            // The tile takes the column first while the level's accessors take the row first;
            // swapping them would mirror the board along its diagonal.
            auto tile = std::make_unique<LLTile>(c, r, t, grid);
            tile->enabled = level->isTile(r, c);
            tile->creator = level->chipCreator(r, c);
            tile->fruitsCatcher = level->fruitsCatcher(r, c);
            tile->gooLevel = level->gooLevel(r, c);
            tile->chainLevel = level->chainLevel(r, c);
            tile->boxLevel = level->boxLevel(r, c);
            tile->stoneLevel = level->stoneLevel(r, c);
            tile->chipId = level->chipId(r, c);
            tile->grass = level->grass(r, c);
            tile->greenTile = level->greenTile(r, c);
            tile->monsterTile = level->monsterTile(r, c);
            tile->Build();
            tiles.push_back(std::move(tile));
        }
    }
    // The six parameters are kind, row, column, health, moves and death type, the order in which
    // LEMonster::GetParams returns them. A shorter list draws no monster.
    if (level->haveMonster && level->monsterParams.size() >= 6) {
        int r = level->monsterParams[1];
        int c = level->monsterParams[2];
        GameObject* o = GameObject::Create("Monster", grid);
        // Row and column name the top left cell of a 2 x 2 block, so the centre lies half a pitch
        // further right and down: row 2, column 3 gives (3.5, -2.5) pitches.
        Rect(o, {pitch * static_cast<float>(c) + pitch / 2, -pitch * static_cast<float>(r) - pitch / 2}, {2 * pitch, 2 * pitch});
        auto* monster = o->AddComponent<LLMonster>();
        monster->normalSprite = Picture(o, "Picture", "circle", {0, 0}, {2 * pitch, 2 * pitch});
        monster->hpText = Text(o, "Health", "", {0, -pitch * 0.7f}, {2 * pitch, pitch * 0.6f}, pitch * 0.5f, Color::White());
        monster->counterText = Text(o, "Counter", "", {pitch * 0.7f, pitch * 0.7f}, {pitch, pitch * 0.6f}, pitch * 0.5f, Color::White());
        monster->deathType = Text(o, "DeathType", "", {0, pitch * 1.1f}, {3 * pitch, pitch * 0.5f}, pitch * 0.35f, Color::White());
        monster->Build(level->monsterParams[0], level->monsterParams[3], level->monsterParams[4], level->monsterParams[5]);
    }
}

void LevelCard::Update()
{
    engine::Vec2 pointer = engine::Input::PointerPosition();
    over = rect != nullptr && rect->ContainsScreenPoint(pointer);
    // The target is 1 while the pointer is pressed over the card and 0 otherwise, so letting go or
    // leaving the card shrinks the miniature again.
    dPer = engine::Input::GetPointer() && over ? 1.0f : 0.0f;
    if (per != dPer) {
        per = Library::UpdatePer(per, dPer, 0.1f);
        // The scale runs from 0.6 at rest to 1.2 when per reaches 1. Once per equals its target
        // the transform is left alone.
        float s = 0.6f + 0.6f * per;
        boardContainer->GetTransform().SetLocalScale({s, s, 1});
    }
}

void LevelCard::PinToClipboard()
{
    // The list decides whether the clipboard has room; if not, or without a list, the click has no
    // effect.
    if (LevelsList* list = LevelsList::instance; list != nullptr && list->CanAddToClipboard()) {
        list->PinCardToClipboard(this);
    }
}

void LevelCard::PinToHand()
{
    // Taking a card needs an empty hand, and putting one down in PinHandCardToList needs a filled
    // one. Both test the list's state at the click and don't rely on which button is visible.
    if (LevelsList* list = LevelsList::instance; list != nullptr && !list->CardInHand()) {
        list->PinCardToHand(this);
    }
}

void LevelCard::PinHandCardToList()
{
    if (LevelsList* list = LevelsList::instance; list != nullptr && list->CardInHand()) {
        list->PinHandCardToList(this);
    }
}

void LevelCard::CancelHand()
{
    // The comparison lets just the card that is itself in the hand cancel, so another card's
    // button can't drop it.
    if (LevelsList* list = LevelsList::instance; list != nullptr && list->cardInHand == this) {
        list->CancelHand();
    }
}
