/*
 * Pairs a clip pointer with its volume; the clip is not owned.
 */
#include "game/foundation/Music.h"

Music::Music(const engine::audio::AudioClip* musicClip, float musicVolume) : clip(musicClip), volume(musicVolume) {}
