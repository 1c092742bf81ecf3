#pragma once
// Sound effects of the mini-games by id. Levels also run without a sound system (headless play,
// tests); then these play nothing.
#include "audio/SoundIDs.h"

namespace BaseGame {

void PlaySound(ExSoundIDs id);
// One of the ids from..to, both included.
void PlayRandomSound(ExSoundIDs from, ExSoundIDs to);

}  // namespace BaseGame
