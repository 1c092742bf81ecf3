#pragma once
// The back end without a sound device: voices last as long as their clips would (advanced by the
// world's real frame time), and every clip started is written down, so tests and headless runs can
// check what would have been heard.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend final : public AudioBackend {
public:
    struct Played {
        std::string clip;  // the clip's asset path
        bool loop = false;
        float gain = 1;    // at the start
    };

    VoiceId Play(const AudioClip& clip, bool loop, float gain) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetGain(VoiceId voice, float gain) override;
    void Advance(double realSeconds) override;

    // Every clip started, oldest first.
    const std::vector<Played>& History() const { return history; }
    void ClearHistory() { history.clear(); }
    size_t PlayingCount() const { return voices.size(); }
    // The voice's gain now; -1 for a voice that is not playing.
    float GainOf(VoiceId voice) const;

private:
    struct Voice {
        double length = 0;
        double elapsed = 0;
        bool loop = false;
        float gain = 1;
    };
    std::unordered_map<VoiceId, Voice> voices;  // playing ones only
    std::vector<Played> history;
    VoiceId nextId = 1;
};

}  // namespace engine
