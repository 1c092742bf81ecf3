/*
 * Play turns a clip id into a running player, taking either the fixed music player or an idle
 * pooled one that FreePlayer finds or makes. Volume changes end in SetGroup, which converts them
 * for the mixer, while `setting` keeps the values that outlast a temporary change. Hold and
 * Release wrap Play for sounds that exist once, with the held Ref as the mark that one has been
 * started. OnStart loads the settings before it pushes them to the mixer, and a pause of the
 * application saves them.
 */
#include "audio/SoundSystem.h"

#include "platform/device/Device.h"
#include "shell/persistence/Logger.h"
#include "shell/persistence/OfflineData.h"
#include "shell/persistence/SaveString.h"

using engine::AudioPlayer;
using engine::Ref;

// ------------------------------------------------------------------ playing

AudioPlayer* SoundSystem::Play(SoundType type, int id, bool loop) {
    // Looked up before a player is picked, so an id without a clip neither grows a pool nor cuts
    // off the current music.
    engine::AudioClip* clip = clips ? clips->At(id) : nullptr;
    if (!clip) return nullptr;
    AudioPlayer* player = nullptr;
    switch (type) {
        case SoundType::MUSIC: player = MusicPlayer.Get(); break;
        case SoundType::AMBIENCE: player = FreePlayer(ambPool, AmbPlayerPreb, "AmbPlayerPreb"); break;
        default: player = FreePlayer(sfxPool, SFXPlayerPreb, "SFXPlayerPreb"); break;
    }
    if (!player) return nullptr;
    // A pooled player still carries the loop flag and clip of its last use, so both are set before
    // each start.
    player->loop = loop;
    player->clip = clip;
    player->Play();
    return player;
}

AudioPlayer* SoundSystem::PlayRandomSFX(ExSoundIDs from, ExSoundIDs to) {
    return PlaySFX(Rand().RangeInt(static_cast<int>(from), static_cast<int>(to)));
}

AudioPlayer* SoundSystem::FreePlayer(std::vector<Ref<AudioPlayer>>& pool, const Ref<engine::NodeTemplate>& source,
                                     const char* sourceName) {
    // A player is free as soon as it stops playing; nobody has to hand it back. Refs whose player
    // is gone are skipped, not erased.
    for (const Ref<AudioPlayer>& r : pool) {
        AudioPlayer* player = r.Get();
        if (!player || player->IsPlaying()) continue;
        // The node may have been moved under another object since its last use, so it is brought
        // back here first.
        player->GetNode()->SetParent(GetNode());
        return player;
    }
    engine::NodeTemplate* made = source.Get();
    // Reached only when no pooled player is idle. Three effects at once leave three players in the
    // pool, and a request after they end reuses one of them.
    engine::Node* node = made && GetWorld() ? engine::Instantiate(*GetWorld(), *made, GetNode()) : nullptr;
    AudioPlayer* player = node ? node->GetComponent<AudioPlayer>() : nullptr;
    if (!player) {
        // A node that cannot play is of no use to the pool; keeping it would leave one per request.
        if (node) engine::Destroy(node);
        Tarvex::Logger::Error(std::string(sourceName) + " had issue", "[SoundSystem]");
        return nullptr;
    }
    pool.emplace_back(player);
    return player;
}

// ------------------------------------------------------------------ settings

void SoundSystem::SetGroup(const char* parameter, float volume) {
    // A volume of 0.5 becomes 0.5 x 80 - 80 = -40 dB. Without a mixer nothing is heard to change,
    // but the callers' edits to `setting` stand.
    if (engine::AudioMixer* mixer = Mixer.Get()) mixer->SetFloat(parameter, VolumeToDecibels(volume));
}

// Switching off sends 0 to the mixer and leaves the stored volume alone, so switching on again
// restores the earlier level. The effects and ambience switches work the same way.
void SoundSystem::OnEnableMusic(bool enable) {
    setting.musicEnabled = enable;
    SetGroup(MUSIC_VOLUME, enable ? setting.musicVolume : 0);
}

void SoundSystem::OnEnableSFX(bool enable) {
    setting.sfxEnabled = enable;
    SetGroup(SFX_VOLUME, enable ? setting.sfxVolume : 0);
}

void SoundSystem::OnEnableAmb(bool enable) {
    setting.ambEnabled = enable;
    SetGroup(AMB_VOLUME, enable ? setting.ambVolume : 0);
}

void SoundSystem::OnSoundStatusChanged(SoundType type, bool enable) {
    switch (type) {
        case SoundType::MUSIC: OnEnableMusic(enable); break;
        case SoundType::AMBIENCE: OnEnableAmb(enable); break;
        default: OnEnableSFX(enable); break;
    }
}

// `stored` refers to a field of `setting`. The two tests are independent: a new volume for a
// disabled group is stored but not heard until the group is enabled, and a temporary change
// reaches the mixer without being stored.
void SoundSystem::ChangeVolume(const char* parameter, float& stored, bool enabled, float value, bool settingChange) {
    if (settingChange) stored = value;
    if (enabled) SetGroup(parameter, value);
}

void SoundSystem::OnMusicVolumeChange(float value, bool settingChange) {
    ChangeVolume(MUSIC_VOLUME, setting.musicVolume, setting.musicEnabled, value, settingChange);
}

void SoundSystem::OnSFXVolumeChange(float value, bool settingChange) {
    ChangeVolume(SFX_VOLUME, setting.sfxVolume, setting.sfxEnabled, value, settingChange);
}

void SoundSystem::OnAmbVolumeChange(float value, bool settingChange) {
    ChangeVolume(AMB_VOLUME, setting.ambVolume, setting.ambEnabled, value, settingChange);
}

void SoundSystem::OnVolumeChanged(SoundType type, float volume) {
    switch (type) {
        case SoundType::MUSIC: OnMusicVolumeChange(volume, true); break;
        case SoundType::AMBIENCE: OnAmbVolumeChange(volume, true); break;
        default: OnSFXVolumeChange(volume, true); break;
    }
}

// `percent` is a factor, not a number out of 100: a stored 0.5 with 0.8 gives 0.4, or -48 dB.
// Repeated calls do not add up unless forceSettingChange is set; then they go on to 0.32 and
// lower.
void SoundSystem::OnVolumeChangeByPercent(SoundType type, float percent, bool forceSettingChange) {
    switch (type) {
        case SoundType::MUSIC: OnMusicVolumeChange(setting.musicVolume * percent, forceSettingChange); break;
        case SoundType::AMBIENCE: OnAmbVolumeChange(setting.ambVolume * percent, forceSettingChange); break;
        default: OnSFXVolumeChange(setting.sfxVolume * percent, forceSettingChange); break;
    }
}

void SoundSystem::OnMasterVolumeChange(float value) { SetGroup(MASTER_VOLUME, value); }

// The master level is not stored by OnMasterVolumeChange, so it is worked out again at start and
// on each return from a pause. Without a device it is full.
void SoundSystem::CheckMasterVolume() {
    const platform::Device* device = platform::Device::Of(GetWorld());
    OnMasterVolumeChange(device && device->IsOtherAudioPlaying() ? 0.0f : 1.0f);
}

// Both levels are taken from the stored volumes, so a second call changes nothing more: a stored 1
// gives 0.8, or -16 dB, each time.
void SoundSystem::ReduceLoopTypeVolume() {
    OnAmbVolumeChange(setting.ambVolume * 0.8f, false);
    OnMusicVolumeChange(setting.musicVolume * 0.8f, false);
}

void SoundSystem::ResumeLoopTypeVolume() {
    OnAmbVolumeChange(setting.ambVolume, false);
    OnMusicVolumeChange(setting.musicVolume, false);
}

// A fixed level, not a share of the stored volume: 0.75 x 80 - 80 = -20 dB.
void SoundSystem::LowerBGMVolume() { OnMusicVolumeChange(0.75f, false); }

void SoundSystem::ResumeBGMVolume() { OnMusicVolumeChange(1.0f, false); }

// ------------------------------------------------------------------ held single instances

void SoundSystem::Hold(Ref<AudioPlayer>& held, SoundType type, ExSoundIDs id, bool loop) {
    // A Ref that is set blocks another start, so repeated requests share one player. If Play
    // returns null the Ref stays empty and the next request tries again.
    if (!held) held = Ref<AudioPlayer>(Play(type, id, loop));
}

// A looping player does not end by itself, so it is stopped before the Ref is dropped. It is then
// idle and FreePlayer can hand it out again.
void SoundSystem::Release(Ref<AudioPlayer>& held) {
    if (AudioPlayer* player = held.Get(); player && player->IsPlaying()) player->Stop();
    held = {};
}

void SoundSystem::ReleaseCounted(Ref<AudioPlayer>& held, int32_t& count) {
    // With two askers, the first stop lowers the count to 1 and the sound goes on; the second
    // finds 1 and releases it. A surplus stop at 0 ends at 0 again, so the count cannot go
    // negative.
    if (count-- >= 2) return;
    count = 0;
    Release(held);
}

// Lava and water run once through on the effects pool, and OnUpdate empties their Refs when they
// end.
void SoundSystem::PlaySingleLavaSFX() { Hold(lavaSource, SoundType::SFX, ExSoundIDs::AMB_LAVA_LOOP, false); }
void SoundSystem::PlaySingleWaterSFX() { Hold(waterSource, SoundType::SFX, ExSoundIDs::SFX_WATER, false); }

void SoundSystem::PlaySingleGasAmb() {
    Hold(gasSource, SoundType::AMBIENCE, ExSoundIDs::SFX_GAS_1, true);
    // Counted even when Hold finds the loop already running: three calls need three stops.
    ++gasLinkedCount;
}

void SoundSystem::StopSingleGas() { ReleaseCounted(gasSource, gasLinkedCount); }
void SoundSystem::StopSpikeLoop() { ReleaseCounted(spikeSpinLoop, spikeSpinCount); }

// These loops use the ambience pool, so they follow the ambience volume and switch. They are not
// counted: one stop ends the sound for every asker.
void SoundSystem::PlaySpinSFX() { Hold(spinLoop, SoundType::AMBIENCE, ExSoundIDs::SFX_DIVE_SPIN, true); }
void SoundSystem::PlayRollSFX() { Hold(rollLoop, SoundType::AMBIENCE, ExSoundIDs::SFX_TOILET_ROLL, true); }
void SoundSystem::PlayPeeSFX() { Hold(peeLoop, SoundType::AMBIENCE, ExSoundIDs::SFX_PEE_LOOP, true); }
void SoundSystem::ForceStopSpinSFX() { Release(spinLoop); }
void SoundSystem::ForceStopRollSFX() { Release(rollLoop); }
void SoundSystem::ForcePeeSpinSFX() { Release(peeLoop); }
void SoundSystem::ForceStopLavaSFX() { Release(lavaSource); }
void SoundSystem::ForceStopWaterSFX() { Release(waterSource); }

void SoundSystem::ReturnAudioSource(engine::Node* node) {
    if (node) node->SetParent(GetNode());
}

// ------------------------------------------------------------------ lifecycle

void SoundSystem::OnStart() {
    // A copy that is not the registered instance leaves the saves and the mixer alone.
    if (Instance() != this) return;
    const char* key = Tarvex::SDK::SaveString::AUDIO_SETTING;
    const Tarvex::OfflineData saves(GetWorld());
    if (saves.ContainsKey(key)) {
        std::optional<AudioSetting> stored = AudioSetting::FromJson(saves.GetString(key));
        if (!stored) Tarvex::Logger::Error("AUDIO_SETTING is not a sound settings record; using the defaults",
                                           "[SoundSystem]");
        setting = stored.value_or(AudioSetting{});
    }
    CheckMasterVolume();
    // Passing each loaded flag through its own switch leaves `setting` as it is but sends the
    // matching volume, or silence, to the mixer.
    OnEnableMusic(setting.musicEnabled);
    OnEnableSFX(setting.sfxEnabled);
    // The stored ambience setting counts from the first frame too; left to the mixer, a muted
    // ambience would be heard again after every restart.
    OnEnableAmb(setting.ambEnabled);
}

void SoundSystem::OnUpdate() {
    // A finished lava or water sound is let go, so the next request starts it again.
    for (Ref<AudioPlayer>* held : {&lavaSource, &waterSource})
        if (AudioPlayer* player = held->Get(); player && !player->IsPlaying()) *held = {};
}

void SoundSystem::SaveSetting() {
    Tarvex::OfflineData(GetWorld()).SetString(Tarvex::SDK::SaveString::AUDIO_SETTING, setting.ToJson());
}

void SoundSystem::OnApplicationPause(bool paused) {
    // Other audio may have started or ended while the application was away, hence the new check on
    // return.
    if (paused) SaveSetting();
    else CheckMasterVolume();
}

void SoundSystem::Describe(engine::TypeBuilder& t) {
    t.Field<&SoundSystem::Mixer>("Mixer")
        .Field<&SoundSystem::MusicPlayer>("MusicPlayer")
        .Field<&SoundSystem::SFXPlayerPreb>("SFXPlayerPreb")
        .Field<&SoundSystem::AmbPlayerPreb>("AmbPlayerPreb")
        .Field<&SoundSystem::clips>("clips");
}

ENGINE_REGISTER_COMPONENT(SoundSystem, "SoundSystem")
