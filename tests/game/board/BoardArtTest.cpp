/*
 * Checks that the sprite named for each piece code exists in the art catalogue and shows the right
 * animal. The first test goes from a colour to its sprite, to the catalogue recipe and to the
 * first emoji in it, then compares that with fixed emoji. The second sweeps a range of codes for
 * missing or extra sprites.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/art/ArtCatalogue.h"
#include "engine/art/SpriteRecipe.h"
#include "game/board/BoardArt.h"
#include "game/foundation/ChipCodes.h"

namespace {

// The animal pictured on a piece's sprite.
std::string AnimalOf(const std::string& sprite)
{
    const engine::art::SpriteRecipe* recipe = engine::art::ArtCatalogue::Find(sprite);
    // An unregistered sprite gives an empty string, which the caller's ASSERT_FALSE reports
    // instead of a null dereference.
    if (recipe == nullptr) {
        return {};
    }
    for (const auto& layer : recipe->layers) {
        if (layer.kind == engine::art::LayerKind::EMOJI) {
            return layer.emoji; // the first picture is the animal; a mushroom badge comes after it
        }
    }
    return {};
}

const std::string BIRD = "\xF0\x9F\x90\xA5";
const std::string TIGER = "\xF0\x9F\x90\xAF";
const std::string BUTTERFLY = "\xF0\x9F\xA6\x8B";
const std::string OCTOPUS = "\xF0\x9F\x90\x99";
const std::string FROG = "\xF0\x9F\x90\xB8";
const std::string HEDGEHOG = "\xF0\x9F\xA6\x94";

// The texts name the animals by colour; every picture of a colour must show the animal they name.
TEST(BoardArtTest, EachColourShowsTheAnimalTheTextsNameInEverySetAndKind)
{
    // Indexed by colour - 1, so colour 1 is BIRD and colour 7 is HEDGEHOG. The empty fourth entry
    // is not compared, because colour 4 takes its own branch.
    const std::string named[7] = {BIRD, TIGER, BUTTERFLY, "", OCTOPUS, FROG, HEDGEHOG};
    for (int colour = 1; colour <= 7; ++colour) {
        const std::string animal = AnimalOf(BoardArt::PieceSprite(colour));
        ASSERT_FALSE(animal.empty()) << colour;
        if (colour == 4) {
            // Violet: an animal of its own, none that a mission or tutorial counts.
            for (const std::string& other : {BIRD, TIGER, BUTTERFLY, OCTOPUS, FROG, HEDGEHOG}) {
                EXPECT_NE(animal, other);
            }
        } else {
            EXPECT_EQ(animal, named[colour - 1]) << colour;
        }
        for (int code : {ChipCodes::HorizontalLiner(colour), ChipCodes::VerticalLiner(colour), ChipCodes::Bomb(colour)}) {
            EXPECT_EQ(AnimalOf(BoardArt::PieceSprite(code)), animal) << code;
        }
        if (ChipCodes::IsAnimalColour(colour)) {
            // The combined code and the separate flags are two routes to one sprite, and both must
            // give the same name.
            EXPECT_EQ(BoardArt::PieceSprite(ChipCodes::MushroomCode(colour)), BoardArt::ChipSprite(colour, true, false));
            EXPECT_EQ(BoardArt::PieceSprite(ChipCodes::ThiefCode(colour)), BoardArt::ChipSprite(colour, false, true));
            EXPECT_EQ(AnimalOf(BoardArt::PieceSprite(ChipCodes::MushroomCode(colour))), animal);
        }
    }
}

TEST(BoardArtTest, EveryPieceCodeHasOneRegisteredPictureAndNothingElseHasOne)
{
    int pictured = 0;
    // The sweep starts below zero, so invalid codes are tried as well as valid ones.
    for (int code = -1; code <= 900; ++code) {
        const std::string sprite = BoardArt::PieceSprite(code);
        const bool piece = ChipCodes::IsValid(code) || ChipCodes::IsMushroomCode(code) || ChipCodes::IsThiefCode(code);
        EXPECT_EQ(!sprite.empty(), piece) << code;
        if (!sprite.empty()) {
            EXPECT_NE(engine::art::ArtCatalogue::Find(sprite), nullptr) << sprite;
            ++pictured;
        }
    }
    // The sum is 46. A change to the set of valid codes has to change it too.
    EXPECT_EQ(pictured, 7 * 4 + 1 + 3 + 2 + 6 + 6);
}

} // namespace
