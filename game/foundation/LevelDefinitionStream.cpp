/*
 * Converts levels to and from bytes through a single schema that ties each member name in the
 * stream to a field of LevelDefinition. Read and Write both use it, so the two directions agree on
 * names, order and types without separate code for each. The record library does the actual
 * decoding and encoding; Read only turns its failure into an error text and an empty result.
 */
#include "game/foundation/LevelDefinitionStream.h"

#include "platform/nrbf/Record.h"

namespace {

namespace nrbf = platform::nrbf;

// The schema is built on the first call and shared by all later ones; a function-local static is
// initialised once even when several threads arrive together. The strings are the names used in
// the stream, so they must keep their spelling ("bushPropability") even if a C++ field is renamed.
// Each grid entry points to boardDim for its side, which is why boardDim has to come first. The
// array lengths, 2 and 6, match the default vectors in LevelDefinition and have to change together
// with them.
const nrbf::Schema<LevelDefinition>& Schema()
{
    // Members in resource order. boardDim is bounded before any grid is shaped by it.
    static const auto schema = nrbf::Schema<LevelDefinition>("LevelDefinition")
                                   .Int32("boardDim", &LevelDefinition::boardDim, nrbf::Range{1, 16})
                                   .BooleanGrid("isTile", &LevelDefinition::isTile, &LevelDefinition::boardDim)
                                   .BooleanGrid("chipCreator", &LevelDefinition::chipCreator, &LevelDefinition::boardDim)
                                   .BooleanGrid("fruitsCatcher", &LevelDefinition::fruitsCatcher, &LevelDefinition::boardDim)
                                   .BooleanGrid("grass", &LevelDefinition::grass, &LevelDefinition::boardDim)
                                   .BooleanGrid("monsterTile", &LevelDefinition::monsterTile, &LevelDefinition::boardDim)
                                   .BooleanGrid("greenTile", &LevelDefinition::greenTile, &LevelDefinition::boardDim)
                                   .Int32Grid("chipId", &LevelDefinition::chipId, &LevelDefinition::boardDim)
                                   .Int32Grid("gooLevel", &LevelDefinition::gooLevel, &LevelDefinition::boardDim)
                                   .Int32Grid("boxLevel", &LevelDefinition::boxLevel, &LevelDefinition::boardDim)
                                   .Int32Grid("stoneLevel", &LevelDefinition::stoneLevel, &LevelDefinition::boardDim)
                                   .Int32Grid("chainLevel", &LevelDefinition::chainLevel, &LevelDefinition::boardDim)
                                   .Int32Grid("jellyBlobLevel", &LevelDefinition::jellyBlobLevel, &LevelDefinition::boardDim)
                                   .Int32ListGrid("creatorQueue", &LevelDefinition::creatorQueue, &LevelDefinition::boardDim)
                                   .Int32List("availableChips", &LevelDefinition::availableChips)
                                   .Int32Array("objective1", &LevelDefinition::objective1, 2)
                                   .Int32Array("objective2", &LevelDefinition::objective2, 2)
                                   .Int32Array("objective3", &LevelDefinition::objective3, 2)
                                   .Int32("moves", &LevelDefinition::moves)
                                   .Int32("star1", &LevelDefinition::star1)
                                   .Int32("star2", &LevelDefinition::star2)
                                   .Int32("star3", &LevelDefinition::star3)
                                   .Boolean("shortFinisher", &LevelDefinition::shortFinisher)
                                   .Boolean("generateFruits", &LevelDefinition::generateFruits)
                                   .Boolean("generateBush", &LevelDefinition::generateBush)
                                   .Boolean("generateMushrooms", &LevelDefinition::generateMushrooms)
                                   .Boolean("generateThiefs", &LevelDefinition::generateThiefs)
                                   .Boolean("haveMonster", &LevelDefinition::haveMonster)
                                   .Single("bushPropability", &LevelDefinition::bushPropability)
                                   .Single("mushroomsPropability", &LevelDefinition::mushroomsPropability)
                                   .Single("thiefsPropability", &LevelDefinition::thiefsPropability)
                                   .Int32Array("thiefsParams", &LevelDefinition::thiefsParams, 2)
                                   .Int32Array("monsterParams", &LevelDefinition::monsterParams, 6);
    return schema;
}

} // namespace

std::optional<LevelDefinition> LevelDefinitionStream::Read(const std::vector<uint8_t>& bytes, std::string& error)
{
    // The span only views the caller's vector, so the input is not copied before decoding.
    auto loaded = nrbf::ReadRecord(std::span<const uint8_t>(bytes.data(), bytes.size()), Schema());
    if (!loaded) {
        // `error` is written on this path only; after a success it still holds whatever the caller
        // had in it, so the returned optional is what tells the outcome.
        error = loaded.GetError().ToString();
        return std::nullopt;
    }
    // The record is a member of the local result, which a plain return would copy; the explicit
    // move hands over its grids and lists instead.
    return std::move(loaded->record);
}

std::vector<uint8_t> LevelDefinitionStream::Write(const LevelDefinition& level)
{
    // A field that has no entry in the schema would not be written here, nor restored by Read, so
    // a new member of LevelDefinition needs an entry there as well.
    return nrbf::WriteRecord(level, Schema());
}
