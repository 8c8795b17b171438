#pragma once
// Test support for the picture tests that are looked at by eye: where the pictures go, a drawing
// engine of a given window size on the dummy video driver, the level scene started in it, and the
// last frame saved under the shot's name and orientation.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace gametest {

// $GAME_SHOTS, else the temporary folder. The game's data folder becomes `dataFolderName` in the
// temporary folder, so the pictures never touch a player's saves.
std::filesystem::path ShotsFolder(const std::string& dataFolderName);
// An engine that draws (dummy video driver) into a window of that size, with the presentation systems.
std::unique_ptr<engine::Engine> DrawingEngine(int width, int height);
// Loads the level scene and runs until its level has started (at most 400 frames), then `settle` more.
void StartLevelScene(engine::Engine& engine, int settle);
// Saves the last frame as <name>_portrait.png or <name>_landscape.png in `folder`.
void SaveShot(engine::Engine& engine, const std::string& name, const std::filesystem::path& folder);

} // namespace gametest
