#pragma once
// Where clips are heard: the interface the players talk to. A back end plays a clip on a voice and
// knows when the voice is done; gains are linear (1 = as recorded, 0 = silent) and come from the
// player's volume and its mixer group, which the engine works out before it calls here.
//
// Two back ends exist: SilentAudioBackend (headless runs and tests: keeps time, records what played)
// and SdlAudioBackend (the desktop's sound device).
#include <cstdint>

namespace engine {

class AudioClip;

using VoiceId = uint64_t;  // 0 is no voice; ids are never reused

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts the clip at once; 0 when it cannot be played. A looping voice plays until stopped.
    virtual VoiceId Play(const AudioClip& clip, bool loop, float gain) = 0;
    // Ignores voices that already ended.
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    // Called once a frame with the real seconds since the last frame (sound ignores the time scale).
    virtual void Advance(double realSeconds) {}
};

}  // namespace engine
