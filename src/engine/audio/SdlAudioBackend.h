#pragma once
// The desktop's sound device through SDL2_mixer. Each voice is a mixer channel; channels are added
// when every one is busy, so a burst of effects is never cut short. Clip files are decoded on first
// play and kept until the back end closes.
//
// The launcher picks the back end: OpenOrSilent() for a desktop run (the device, or the silent back
// end with a warning when no device opens), SilentAudioBackend for headless runs.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    // Opens SDL's audio (the driver SDL picks, or SDL_AUDIODRIVER) at 22050 Hz stereo. Null, with the
    // reason in error, when no device opens. SDL's mixer is one per process: open one at a time.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    static std::unique_ptr<AudioBackend> OpenOrSilent();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    VoiceId Play(const AudioClip& clip, bool loop, float gain) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetGain(VoiceId voice, float gain) override;

    int ChannelCount() const { return static_cast<int>(owners.size()); }

private:
    SdlAudioBackend() = default;
    Mix_Chunk* Decode(const AudioClip& clip);
    int FreeChannel();
    int ChannelOf(VoiceId voice) const;  // -1 when the voice no longer owns its channel

    std::unordered_map<std::string, Mix_Chunk*> chunks;  // by file; owned
    std::vector<VoiceId> owners;                          // by channel: the voice it last played
    VoiceId nextSerial = 1;
};

}  // namespace engine
