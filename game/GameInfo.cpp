// The game's sources live in its subsystem folders; this file keeps the library non-empty.
namespace game {
int LayerVersion() { return 1; }
} // namespace game
