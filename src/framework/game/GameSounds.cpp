/*
 * Looks up the sound system afresh on each call, so a request made while there is none is simply
 * dropped.
 */
#include "framework/game/GameSounds.h"

#include "audio/SoundSystem.h"

namespace BaseGame {

void PlaySound(ExSoundIDs id) {
    if (SoundSystem* sounds = SoundSystem::Instance(); sounds) sounds->PlaySFX(id);
}

void PlayRandomSound(ExSoundIDs from, ExSoundIDs to) {
    if (SoundSystem* sounds = SoundSystem::Instance(); sounds) sounds->PlayRandomSFX(from, to);
}

}  // namespace BaseGame
