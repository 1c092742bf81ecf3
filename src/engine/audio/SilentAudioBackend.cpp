#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
// A voice ends on the frame its clip's last sample would play, even after float steps of the clock.
constexpr double END_TOLERANCE = 1e-6;
}  // namespace

VoiceId SilentAudioBackend::Play(const AudioClip& clip, bool loop, float gain) {
    history.push_back({clip.Path(), loop, gain});
    // A clip without length would end the moment it began; looping it would never end at all.
    if (clip.Length() <= END_TOLERANCE) return 0;
    const VoiceId id = nextId++;
    voices[id] = {clip.Length(), 0, loop, gain};
    return id;
}

void SilentAudioBackend::Stop(VoiceId voice) { voices.erase(voice); }

bool SilentAudioBackend::IsPlaying(VoiceId voice) const { return voices.count(voice) != 0; }

void SilentAudioBackend::SetGain(VoiceId voice, float gain) {
    if (auto it = voices.find(voice); it != voices.end()) it->second.gain = gain;
}

float SilentAudioBackend::GainOf(VoiceId voice) const {
    auto it = voices.find(voice);
    return it == voices.end() ? -1.0f : it->second.gain;
}

void SilentAudioBackend::Advance(double realSeconds) {
    for (auto it = voices.begin(); it != voices.end();) {
        Voice& v = it->second;
        v.elapsed += realSeconds;
        if (!v.loop && v.elapsed + END_TOLERANCE >= v.length) it = voices.erase(it);
        else ++it;
    }
}

}  // namespace engine
