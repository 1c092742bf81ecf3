/*
 * Ties a sound back end to a world; a null one passed to the constructor is replaced by the silent
 * one, so Backend() can dereference it without a check.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/SilentAudioBackend.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()) {}

AudioSystem& AudioSystem::For(World& world) {
    if (auto* existing = world.GetSystem<AudioSystem>()) return *existing;
    return *world.AddSystem(std::make_unique<AudioSystem>(std::make_unique<SilentAudioBackend>()));
}

void AudioSystem::OnFrameBegin(World& world) { backend->Advance(world.GetTime().unscaledDeltaTime); }

}  // namespace engine
