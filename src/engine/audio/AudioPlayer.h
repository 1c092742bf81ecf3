#pragma once
// Plays one clip at a time on its node, through the world's AudioSystem, at `volume` times the gain
// of its mixer group. Starting a clip stops the one before; disabling or destroying the player stops
// it too. A player whose node is not live plays nothing.
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioPlayer : public Component {
public:
    Ref<AudioClip> clip;
    bool loop = false;
    float volume = 1;      // linear, 0 to 1
    Ref<AudioMixer> mixer; // none: heard at `volume` alone
    std::string group;     // a group of `mixer`; empty or unknown (logged once): its root group

    void Play();
    void Stop();
    bool IsPlaying() const;
    VoiceId Voice() const { return voice; }  // of the latest Play; 0 before, after Stop, or if it could not play
    // Re-reads volume and the mixer's levels into the playing voice (the mixer calls it on a change).
    void ApplyGain();

    void OnDisable() override;

    // Fields clip, loop, volume, mixer, group; operations Play, Stop.
    static void Describe(TypeBuilder& t);

private:
    float Gain();
    AudioBackend* Backend() const;

    VoiceId voice = 0;
    bool warnedGroup = false;
};

}  // namespace engine
