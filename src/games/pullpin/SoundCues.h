#pragma once
// Sound effects of the pull-the-pin items. Levels also run without a sound system (headless play,
// tests); then these play nothing.
#include "audio/SoundIDs.h"

namespace PullThePinGame {

void PlaySound(ExSoundIDs id);
// One of the ids from..to, both included.
void PlayRandomSound(ExSoundIDs from, ExSoundIDs to);

}  // namespace PullThePinGame
