#pragma once
// LevelsStats: the level statistics table (levelsStats.csv) and the name tables it is made of.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class LevelDefinition;

// Responsibility: turns levels into the designers' statistics lines and writes the table.
namespace LevelsStats {

inline constexpr std::string_view HEADER = "Number;Dim;Moves;Objectives;Monster;OnBoard;Generate;NewPowerup;Tutorial";
inline constexpr std::string_view FILE_NAME = "levelsStats.csv";

std::string ObjectiveIdToString(int id);
std::string MonsterIdToString(int id);
// The power-up a level makes available ("HAMMER" ...), else one space.
std::string CheckPowerupOnLevel(int level);
// The tutorial a level teaches ("Basics" ...), else one space.
std::string CheckTutorialOnLevel(int level);
// The names as emoji, and every "," as a space.
std::string InjectEmoji(std::string text);
std::string InjectEmoji2(std::string text);
// The board's obstacles and pieces: "GOLD_TILES³,ICE,..." before emoji.
std::string OnBoard(const LevelDefinition& level);
// One data line (nine fields, each ended by ";"); a missing level keeps its number and tutorial.
std::string Line(int number, const LevelDefinition* level);

using Loader = std::function<std::optional<LevelDefinition>(int number)>;
// The header and the lines of levels 1 to count, each ended by "\n", in UTF-8 without a mark.
std::string Build(int count, const Loader& load);
// Writes the table of levels 1 to count as the data folder's levelsStats.csv through a safe save;
// on failure the previous file stays and the reason comes back in `error`.
bool Write(const std::filesystem::path& path, int count, const Loader& load, std::string& error);

} // namespace LevelsStats
