/*
 * Forwards a call from scene data to the SoundSystem as a non-looping effect, and does nothing
 * when no SoundSystem exists.
 */
#include "audio/SoundTrigger.h"

#include "audio/SoundSystem.h"

void SoundTrigger::TriggerSFX() {
    if (ID == ExSoundIDs::EMPTY) return;
    if (SoundSystem* sounds = SoundSystem::Instance()) sounds->PlaySFX(ID);
}

void SoundTrigger::Describe(engine::TypeBuilder& t) {
    t.Field<&SoundTrigger::ID>("ID").Operation<&SoundTrigger::TriggerSFX>("TriggerSFX");
}

ENGINE_REGISTER_COMPONENT(SoundTrigger, "SoundTrigger")
