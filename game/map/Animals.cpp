/*
 * Turns an animal's id into its name, emoji, tint and sprite. An id leads to a name through one
 * table, and the name leads to a look through a second, so ids that share a name share the whole
 * look without further entries. Emoji and Tint make this two-step search separately and each has
 * its own fallback, which lets an unknown id still be drawn. Sprite builds on Emoji alone and
 * registers the picture when it is first asked for; the tint is not part of it, and the caller
 * applies it when drawing, as Animal::BuildView does.
 */
#include "game/map/Animals.h"

#include <set>

#include "engine/art/ArtCatalogue.h"
#include "engine/art/SpriteRecipe.h"

namespace {

// One row's picture and colour, filled by position, so the order of the fields matters to the
// table below. The three colour parts must stay within 0 to 255, because Tint narrows them to a
// byte: 256 would become 0.
struct Look {
    const char* emoji;
    int r, g, b;
};

// By name, so repeated names share a picture.
const std::map<std::string, Look>& Looks()
{
    // Built on the first call and kept for the rest of the run. The keys must match the names in
    // Animals::names letter for letter, blanks included: "Clownfish" without its trailing blank
    // would not be found, and ids 22 and 85 would fall back to the paw. A name may have only one
    // row, since the map keeps a single entry per key.
    static const std::map<std::string, Look> looks = {
        {"Shark", {"\xF0\x9F\xA6\x88", 255, 255, 255}},
        {"Octopus", {"\xF0\x9F\x90\x99", 255, 255, 255}},
        {"Turtle", {"\xF0\x9F\x90\xA2", 255, 255, 255}},
        {"Crab", {"\xF0\x9F\xA6\x80", 255, 255, 255}},
        {"Hippo", {"\xF0\x9F\xA6\x9B", 255, 255, 255}},
        {"Sloth", {"\xF0\x9F\xA6\xA5", 255, 255, 255}},
        {"Parrot", {"\xF0\x9F\xA6\x9C", 255, 255, 255}},
        {"Toucan", {"\xF0\x9F\x90\xA6", 255, 170, 60}},
        {"Cockatoo", {"\xF0\x9F\xA6\x9C", 255, 250, 225}},
        {"Crocodile", {"\xF0\x9F\x90\x8A", 255, 255, 255}},
        {"Anaconda", {"\xF0\x9F\x90\x8D", 150, 170, 90}},
        {"Frog", {"\xF0\x9F\x90\xB8", 255, 255, 255}},
        {"Seal", {"\xF0\x9F\xA6\xAD", 255, 255, 255}},
        {"Penguin", {"\xF0\x9F\x90\xA7", 255, 255, 255}},
        {"Polar Bear", {"\xF0\x9F\x90\xBB\xE2\x80\x8D\xE2\x9D\x84\xEF\xB8\x8F", 255, 255, 255}},
        {"Flamingo", {"\xF0\x9F\xA6\xA9", 255, 255, 255}},
        {"Mouse", {"\xF0\x9F\x90\xAD", 255, 255, 255}},
        {"Lion", {"\xF0\x9F\xA6\x81", 255, 255, 255}},
        {"Camel", {"\xF0\x9F\x90\xAB", 255, 255, 255}},
        {"Koala", {"\xF0\x9F\x90\xA8", 255, 255, 255}},
        {"Jellyfish", {"\xF0\x9F\xAA\xBC", 255, 255, 255}},
        {"Clownfish ", {"\xF0\x9F\x90\xA0", 255, 255, 255}},
        {"Blowfish", {"\xF0\x9F\x90\xA1", 255, 255, 255}},
        {"Dolphin", {"\xF0\x9F\x90\xAC", 255, 255, 255}},
        {"Pony", {"\xF0\x9F\x90\xB4", 255, 255, 255}},
        {"Dragon", {"\xF0\x9F\x90\x89", 255, 255, 255}},
        {"Griffin", {"\xF0\x9F\xA6\x85", 255, 205, 110}},
        {"Unicorn", {"\xF0\x9F\xA6\x84", 255, 255, 255}},
        {"Komodo Dragon", {"\xF0\x9F\xA6\x8E", 190, 160, 120}},
        {"Monkey", {"\xF0\x9F\x90\x92", 255, 255, 255}},
        {"Hermit Crab", {"\xF0\x9F\x90\x9A", 255, 255, 255}},
        {"Cuttlefish", {"\xF0\x9F\xA6\x91", 255, 255, 255}},
        {"Tiger", {"\xF0\x9F\x90\x85", 255, 255, 255}},
        {"Crane", {"\xF0\x9F\xA6\xA2", 235, 240, 255}},
        {"Panda", {"\xF0\x9F\x90\xBC", 255, 255, 255}},
        {"Treeshrew", {"\xF0\x9F\x90\xBF\xEF\xB8\x8F", 200, 170, 150}},
        {"Rabbit", {"\xF0\x9F\x90\x87", 255, 255, 255}},
        {"Eagle", {"\xF0\x9F\xA6\x85", 255, 255, 255}},
        {"Goat", {"\xF0\x9F\x90\x90", 255, 255, 255}},
        {"Wolf", {"\xF0\x9F\x90\xBA", 255, 255, 255}},
        {"Fox", {"\xF0\x9F\xA6\x8A", 255, 255, 255}},
        {"Squirrel", {"\xF0\x9F\x90\xBF\xEF\xB8\x8F", 255, 255, 255}},
        {"Hedgehog", {"\xF0\x9F\xA6\x94", 255, 255, 255}},
        {"Snail", {"\xF0\x9F\x90\x8C", 255, 255, 255}},
        {"White Ibis", {"\xF0\x9F\xA6\xA9", 250, 250, 250}},
        {"Scarab", {"\xF0\x9F\xAA\xB2", 255, 255, 255}},
        {"Cat", {"\xF0\x9F\x90\x88", 255, 255, 255}},
        {"Cobra", {"\xF0\x9F\x90\x8D", 230, 200, 120}},
        {"Rattlesnake", {"\xF0\x9F\x90\x8D", 200, 150, 100}},
        {"Tortoise", {"\xF0\x9F\x90\xA2", 200, 170, 110}},
        {"Coyote", {"\xF0\x9F\x90\xBA", 220, 170, 120}},
        {"Bald Eagle", {"\xF0\x9F\xA6\x85", 255, 255, 255}},
        {"Jaguar", {"\xF0\x9F\x90\x86", 255, 255, 255}},
        {"Glass Frog", {"\xF0\x9F\x90\xB8", 200, 255, 200}},
        {"Iguana", {"\xF0\x9F\xA6\x8E", 255, 255, 255}},
        {"Anteater", {"\xF0\x9F\xA6\xA1", 200, 170, 140}},
        {"Armadillo", {"\xF0\x9F\xA6\x94", 210, 190, 170}},
        {"Otter", {"\xF0\x9F\xA6\xA6", 255, 255, 255}},
        {"Macaw", {"\xF0\x9F\xA6\x9C", 120, 170, 255}},
        {"Quetzal", {"\xF0\x9F\xA6\x9C", 120, 230, 140}},
        {"Vulture", {"\xF0\x9F\xA6\x85", 140, 120, 120}},
        {"Hyena", {"\xF0\x9F\x90\x95", 220, 190, 130}},
        {"Spider", {"\xF0\x9F\x95\xB7\xEF\xB8\x8F", 255, 255, 255}},
        {"Bison", {"\xF0\x9F\xA6\xAC", 255, 255, 255}},
        {"Black Bear", {"\xF0\x9F\x90\xBB", 110, 100, 100}},
        {"Fennec Fox", {"\xF0\x9F\xA6\x8A", 255, 225, 180}},
        {"Scorpion", {"\xF0\x9F\xA6\x82", 255, 255, 255}},
        {"Jerboa", {"\xF0\x9F\x90\x81", 235, 200, 150}},
        {"Dama Gazelle", {"\xF0\x9F\xA6\x8C", 255, 255, 255}},
        {"Wallaby", {"\xF0\x9F\xA6\x98", 255, 255, 255}},
        {"Emu", {"\xF0\x9F\x90\xA6", 170, 140, 110}},
        {"Platypus", {"\xF0\x9F\xA6\xAB", 180, 160, 150}},
        {"Puma", {"\xF0\x9F\x90\x86", 235, 205, 150}},
        {"Blue Flamingo", {"\xF0\x9F\xA6\xA9", 150, 190, 255}},
        {"Turaco", {"\xF0\x9F\x90\xA6", 120, 220, 120}},
        {"Uakari", {"\xF0\x9F\x90\x92", 255, 150, 130}},
        {"Poison Frog", {"\xF0\x9F\x90\xB8", 120, 160, 255}},
    };
    // Handing out a reference to the one static map lets callers compare an iterator from one call
    // with the end() of another.
    return looks;
}

} // namespace

// Animal::Pay stores these ids in the player's profile, so an id has to keep its animal; giving it
// another name would change pictures already taken. A new name also needs a row in Looks(), or it
// is drawn as an untinted paw. The table is filled during static initialisation, so the lookups
// below are meant for code that runs after that.
const std::map<int, std::string> Animals::names = {
    {1, "Shark"}, {2, "Octopus"}, {3, "Turtle"}, {4, "Crab"},
    {5, "Hippo"}, {6, "Sloth"}, {7, "Parrot"}, {8, "Toucan"},
    {9, "Cockatoo"}, {10, "Crocodile"}, {11, "Anaconda"}, {12, "Frog"},
    {13, "Seal"}, {14, "Penguin"}, {15, "Polar Bear"}, {16, "Flamingo"},
    {17, "Mouse"}, {18, "Lion"}, {19, "Camel"}, {20, "Koala"},
    {21, "Jellyfish"}, {22, "Clownfish "}, {23, "Blowfish"}, {24, "Dolphin"},
    {25, "Pony"}, {26, "Dragon"}, {27, "Griffin"}, {28, "Unicorn"},
    {29, "Komodo Dragon"}, {30, "Monkey"}, {31, "Hermit Crab"}, {32, "Cuttlefish"},
    {33, "Tiger"}, {34, "Crane"}, {35, "Panda"}, {36, "Treeshrew"},
    {37, "Rabbit"}, {38, "Eagle"}, {39, "Goat"}, {40, "Wolf"},
    {41, "Fox"}, {42, "Squirrel"}, {43, "Hedgehog"}, {44, "Snail"},
    {45, "White Ibis"}, {46, "Scarab"}, {47, "Cat"}, {48, "Cobra"},
    {49, "Rattlesnake"}, {50, "Tortoise"}, {51, "Coyote"}, {52, "Bald Eagle"},
    {53, "Jaguar"}, {54, "Glass Frog"}, {55, "Iguana"}, {56, "Anteater"},
    {57, "Armadillo"}, {58, "Otter"}, {59, "Macaw"}, {60, "Quetzal"},
    {61, "Vulture"}, {62, "Hyena"}, {63, "Spider"}, {64, "Bison"},
    {65, "Black Bear"}, {66, "Fennec Fox"}, {67, "Scorpion"}, {68, "Jerboa"},
    {69, "Dama Gazelle"}, {70, "Wallaby"}, {71, "Emu"}, {72, "Platypus"},
    {73, "Puma"}, {74, "Blue Flamingo"}, {75, "Turaco"}, {76, "Uakari"},
    {77, "Poison Frog"}, {78, "Seal"}, {79, "Penguin"}, {80, "Hippo"},
    {81, "Lion"}, {82, "Camel"}, {83, "Mouse"}, {84, "Jellyfish"},
    {85, "Clownfish "}, {86, "Blowfish"}, {87, "Dolphin"}, {88, "Pony"},
    {89, "Dragon"}, {90, "Crab"}, {91, "Komodo Dragon"}, {92, "Monkey"},
    {93, "Hermit Crab"}, {94, "Cuttlefish"}, {95, "Panda"}, {96, "Rabbit"},
    {97, "Eagle"}, {98, "Goat"}, {99, "Wolf"}, {100, "Fox"},
    {101, "Squirrel"}, {102, "Snail"}, {103, "Hedgehog"}, {104, "White Ibis"},
    {105, "Scarab"}, {106, "Cat"}, {107, "Cobra"}, {108, "Bald Eagle"},
    {109, "Jaguar"}, {110, "Glass Frog"}, {111, "Iguana"}, {112, "Anteater"},
    {113, "Otter"}, {114, "Macaw"},
};

std::string Animals::Name(int id)
{
    // The map is const, so it has no operator[] to add a missing id; find leaves the unknown case
    // to be answered with an empty string.
    auto it = names.find(id);
    return it != names.end() ? it->second : std::string();
}

std::string Animals::Emoji(int id)
{
    // The search goes by name, not by id: ids 5 and 80 are both "Hippo" and end at the same row.
    auto look = Looks().find(Name(id));
    return look != Looks().end() ? look->second.emoji : "\xF0\x9F\x90\xBE";
}

// Tells apart animals that share an emoji: Parrot (7) and Macaw (59) have the same picture, but 7
// gets 255, 255, 255 and 59 gets 120, 170, 255.
engine::Color Animals::Tint(int id)
{
    auto look = Looks().find(Name(id));
    if (look == Looks().end()) {
        // White goes with the paw that Emoji returns for the same id, so both fallbacks apply
        // together.
        return engine::Color::White();
    }
    return engine::Color::FromBytes(static_cast<uint8_t>(look->second.r), static_cast<uint8_t>(look->second.g),
                                    static_cast<uint8_t>(look->second.b));
}

std::string Animals::Sprite(int id)
{
    // Remembers, for the whole run, which emojis have been registered. It is keyed by emoji and
    // not by id, because several animals can share one picture.
    static std::set<std::string> made;
    std::string emoji = Emoji(id);
    // The name depends on the emoji alone, so ids 7 and 59 receive the same sprite name and differ
    // only by Tint. Changing this pattern changes the name under which the picture is registered
    // as well as the one returned.
    std::string name = "animal_" + emoji;
    // insert reports true only for an emoji not seen before, so the test and the note are one step
    // and each picture is added to the catalogue once. Later calls just return the name.
    if (made.insert(emoji).second) {
        engine::art::ArtCatalogue::Add(name, engine::art::SpriteRecipe::Emoji(emoji, 160));
    }
    return name;
}
