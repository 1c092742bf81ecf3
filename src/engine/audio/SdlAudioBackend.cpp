#include "engine/audio/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int INITIAL_CHANNELS = 16;
// A voice id carries its channel in the low bits, so finding a voice's channel needs no table.
constexpr int CHANNEL_BITS = 16;
constexpr VoiceId CHANNEL_MASK = (VoiceId(1) << CHANNEL_BITS) - 1;

int MixerVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// ALSA prints a page of its configuration's complaints to stderr while SDL probes for a sound card
// that is not there; SDL's own error says the same in one line, which the caller reports.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    snd_lib_error_set_handler(QuietAlsa);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("SDL mixer: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->owners.assign(Mix_AllocateChannels(INITIAL_CHANNELS), 0);
    return backend;
}

std::unique_ptr<AudioBackend> SdlAudioBackend::OpenOrSilent() {
    std::string error;
    if (auto device = Open(error)) return device;
    LogWarning("audio: no sound device (" + error + "); the game plays silently");
    return std::make_unique<SilentAudioBackend>();
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::Decode(const AudioClip& clip) {
    if (clip.File().empty()) return nullptr;
    if (auto it = chunks.find(clip.File()); it != chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.File().c_str());
    if (!chunk) LogError("audio: " + clip.File() + ": " + Mix_GetError());
    // A file that fails stays failed: one error line, not one per play.
    chunks.emplace(clip.File(), chunk);
    return chunk;
}

int SdlAudioBackend::FreeChannel() {
    for (int c = 0; c < ChannelCount(); ++c)
        if (!Mix_Playing(c)) return c;
    const int wanted = std::min<int>(ChannelCount() * 2, static_cast<int>(CHANNEL_MASK));
    if (wanted <= ChannelCount()) return -1;
    const int first = ChannelCount();
    owners.resize(Mix_AllocateChannels(wanted), 0);
    return first < ChannelCount() ? first : -1;
}

VoiceId SdlAudioBackend::Play(const AudioClip& clip, bool loop, float gain) {
    Mix_Chunk* chunk = Decode(clip);
    if (!chunk) return 0;
    const int channel = FreeChannel();
    if (channel < 0) return 0;
    Mix_Volume(channel, MixerVolume(gain));  // before it starts, so the first samples are at the right level
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
    const VoiceId voice = (nextSerial++ << CHANNEL_BITS) | static_cast<VoiceId>(channel);
    owners[channel] = voice;
    return voice;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    const int channel = static_cast<int>(voice & CHANNEL_MASK);
    return channel < ChannelCount() && owners[channel] == voice ? channel : -1;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel);
}

void SdlAudioBackend::SetGain(VoiceId voice, float gain) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixerVolume(gain));
}

}  // namespace engine
