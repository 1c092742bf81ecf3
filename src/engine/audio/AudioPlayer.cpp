/*
 * Starts, stops and re-levels one voice on the world's audio back end. Play ends the old voice,
 * starts the new one at the current gain and joins the mixer, so that later level changes arrive
 * through ApplyGain. The voice id ties these together: while it is 0, the other calls do nothing.
 */
#include "engine/audio/AudioPlayer.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {

// Looks the system up without creating it, unlike Play; null when there is no world or no system
// yet.
AudioBackend* AudioPlayer::Backend() const {
    // No liveness test here: a player whose scene is being unloaded must still be able to stop.
    World* world = GetWorld();
    AudioSystem* system = world ? world->GetSystem<AudioSystem>() : nullptr;
    return system ? &system->Backend() : nullptr;
}

// A volume of 0.5 in a group with gain 0.1 gives 0.05. An unknown group falls back to index 0, the
// root, and warns once per player.
float AudioPlayer::Gain() {
    AudioMixer* m = mixer.Get();
    if (!m) return volume;
    int index = group.empty() ? 0 : m->FindGroup(group);
    if (index < 0) {
        if (!warnedGroup) LogWarning("AudioPlayer on " + GetNode()->Name() + ": mixer " + m->Path() +
                                     " has no group \"" + group + "\"; playing through its root group");
        warnedGroup = true;
        index = 0;
    }
    return volume * m->GroupGain(index);
}

void AudioPlayer::Play() {
    Stop();
    const AudioClip* c = clip.Get();
    World* world = GetWorld();
    // The old voice is already stopped here, so a Play that cannot start leaves silence.
    if (!c || !world || !GetNode()->IsLive()) return;
    voice = AudioSystem::For(*world).Backend().Play(*c, loop, Gain());
    if (voice)
        if (AudioMixer* m = mixer.Get()) m->Route(*this);
}

void AudioPlayer::Stop() {
    if (!voice) return;
    if (AudioBackend* backend = Backend()) backend->Stop(voice);
    // Cleared even when no back end was found, so the player never holds on to a stale id.
    voice = 0;
}

bool AudioPlayer::IsPlaying() const {
    if (!voice) return false;
    AudioBackend* backend = Backend();
    return backend && backend->IsPlaying(voice);
}

void AudioPlayer::ApplyGain() {
    if (!voice) return;
    if (AudioBackend* backend = Backend()) backend->SetGain(voice, Gain());
}

void AudioPlayer::OnDisable() { Stop(); }

void AudioPlayer::Describe(TypeBuilder& t) {
    t.Field<&AudioPlayer::clip>("clip")
        .Field<&AudioPlayer::loop>("loop")
        .Field<&AudioPlayer::volume>("volume")
        .Field<&AudioPlayer::mixer>("mixer")
        .Field<&AudioPlayer::group>("group")
        .Operation<&AudioPlayer::Play>("Play")
        .Operation<&AudioPlayer::Stop>("Stop");
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::AudioPlayer, "AudioPlayer")
