#pragma once
// The one sound system of the game: plays the clip table's sounds by id on three channels (music on
// one fixed player; effects and ambience on pools of players made from templates as needed), keeps
// the player's settings and drives the mixer's four volume groups, and holds the few looping or long
// sounds (lava, water, gas, spinning, rolling, peeing) as single instances so that many objects can
// ask for them without stacking them.
//
// It sits on a node of the application scene (Sounds/SoundSystem is that node as a template). The
// settings are read on its first frame and written on every application pause.
//
// Volume levels: a setting v in 0..1 is the mixer level v x 80 - 80 dB (1 -> 0 dB, 0 -> -80 dB, which
// is silence); a disabled group is at level(0).
#include <functional>
#include <vector>

#include "audio/AudioSetting.h"
#include "audio/SoundClipTable.h"
#include "audio/SoundIDs.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/scene/NodeTemplate.h"
#include "shell/singleton/Singletons.h"

class SoundSystem : public Tarvex::Utilities::SingletonComponent<SoundSystem> {
public:
    static constexpr const char* MASTER_VOLUME = "MasterVolume";
    static constexpr const char* MUSIC_VOLUME = "MusicVolume";
    static constexpr const char* SFX_VOLUME = "SFXVolume";
    static constexpr const char* AMB_VOLUME = "AmbienceVolume";
    static constexpr float MIN_MIXER_VALUE = -80;

    // --- level data
    engine::Ref<engine::AudioMixer> Mixer;         // exposes the four parameters above
    engine::Ref<engine::AudioPlayer> MusicPlayer;  // the one music player
    engine::Ref<engine::NodeTemplate> SFXPlayerPreb;  // a node with a player routed to the effects group
    engine::Ref<engine::NodeTemplate> AmbPlayerPreb;  // the same for the ambience group
    engine::Ref<SoundClipTable> clips;

    // --- state
    std::vector<engine::Ref<engine::AudioPlayer>> sfxPool;  // effect players made so far; never shrinks
    std::vector<engine::Ref<engine::AudioPlayer>> ambPool;  // ambience players made so far
    AudioSetting setting;
    engine::Ref<engine::AudioPlayer> lavaSource, waterSource, gasSource, spikeSpinLoop, spinLoop, rollLoop, peeLoop;
    int32_t spikeSpinCount = 0;
    int32_t gasLinkedCount = 0;

    static float VolumeToDecibels(float volume) { return volume * 80 - 80; }

    // --- playing. Each returns the player used, or null: an id outside the clip table (EMPTY
    // included) or no player to be had plays nothing.
    engine::AudioPlayer* Play(SoundType type, int id, bool loop);
    engine::AudioPlayer* Play(SoundType type, SoundIDs id, bool loop) { return Play(type, static_cast<int>(id), loop); }
    engine::AudioPlayer* Play(SoundType type, ExSoundIDs id, bool loop) { return Play(type, static_cast<int>(id), loop); }
    engine::AudioPlayer* PlaySFX(int id) { return Play(SoundType::SFX, id, false); }
    engine::AudioPlayer* PlaySFX(SoundIDs id) { return PlaySFX(static_cast<int>(id)); }
    engine::AudioPlayer* PlaySFX(ExSoundIDs id) { return PlaySFX(static_cast<int>(id)); }
    // An id drawn uniformly from from..to, both included.
    engine::AudioPlayer* PlayRandomSFX(ExSoundIDs from, ExSoundIDs to);
    engine::AudioPlayer* PlayBGM(ExSoundIDs id) { return Play(SoundType::MUSIC, id, true); }
    engine::AudioPlayer* PlayAmbience(ExSoundIDs id, bool loop = true) { return Play(SoundType::AMBIENCE, id, loop); }

    // --- settings (the settings screen)
    bool IsMusicEnable() const { return setting.musicEnabled; }
    bool IsSFXEnable() const { return setting.sfxEnabled; }
    bool IsAmbEnable() const { return setting.ambEnabled; }
    void OnEnableMusic(bool enable);
    void OnEnableSFX(bool enable);
    void OnEnableAmb(bool enable);
    void OnSoundStatusChanged(SoundType type, bool enable);
    // Puts the settings in the save store (done on every application pause; the settings screen
    // does it after each switch, so a crash right after keeps it).
    void SaveSetting();
    // settingChange: keep value as the stored volume. The group follows only while it is enabled.
    void OnMusicVolumeChange(float value, bool settingChange);
    void OnSFXVolumeChange(float value, bool settingChange);
    void OnAmbVolumeChange(float value, bool settingChange);
    void OnVolumeChanged(SoundType type, float volume);
    // The group at its stored volume x percent; forceSettingChange stores that as the new volume.
    void OnVolumeChangeByPercent(SoundType type, float percent, bool forceSettingChange);
    void OnMasterVolumeChange(float value);
    // Master silent while another application plays audio, else full.
    void CheckMasterVolume();

    // --- temporary changes that leave the stored settings alone (enabled groups only)
    void ReduceLoopTypeVolume();  // ambience and music at 0.8 x their stored volumes
    void ResumeLoopTypeVolume();  // both back to their stored volumes
    void LowerBGMVolume();        // music at level(0.75)
    void ResumeBGMVolume();       // music at level(1), whatever the stored volume

    // --- held single instances
    void PlaySingleLavaSFX();
    void PlaySingleWaterSFX();
    // Counted: the gas loop plays while any asker has not stopped it.
    void PlaySingleGasAmb();
    void StopSingleGas();
    void PlaySpinSFX();
    void PlayRollSFX();
    void PlayPeeSFX();
    void ForceStopSpinSFX();
    void ForceStopRollSFX();
    void ForcePeeSpinSFX();  // the pee loop's
    void ForceStopLavaSFX();
    void ForceStopWaterSFX();
    // Only keeps the count: nothing in the game starts a spike loop.
    void StopSpikeLoop();

    // Puts a player's node back under the sound system's node.
    void ReturnAudioSource(engine::Node* node);

    void OnStart() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;

    // Fields Mixer, MusicPlayer, SFXPlayerPreb, AmbPlayerPreb, clips.
    static void Describe(engine::TypeBuilder& t);

private:
    engine::AudioPlayer* FreePlayer(std::vector<engine::Ref<engine::AudioPlayer>>& pool,
                                    const engine::Ref<engine::NodeTemplate>& source, const char* sourceName);
    void SetGroup(const char* parameter, float volume);
    void ChangeVolume(const char* parameter, float& stored, bool enabled, float value, bool settingChange);
    void Hold(engine::Ref<engine::AudioPlayer>& held, SoundType type, ExSoundIDs id, bool loop);
    static void Release(engine::Ref<engine::AudioPlayer>& held);
    static void ReleaseCounted(engine::Ref<engine::AudioPlayer>& held, int32_t& count);
};
