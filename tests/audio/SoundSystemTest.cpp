/*
 * Checks the sound system built from the shipped data: its clip table, volume settings and their
 * saved form, player pools and held loops. The fixture makes a world over a memory preference
 * store and a scripted device, creates the sound system from its template and ticks time by hand.
 * Tests call the sound system, then read mixer levels in decibels, voice gains or the silent back
 * end's play history. The settings are read in the first frame, so a test runs Frames(1) before it
 * relies on them. Calling Make() again acts as a restart, because the preferences outlive the
 * world.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "audio/HapticFeedback.h"
#include "audio/SoundSystem.h"
#include "audio/SoundTrigger.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/sdk/Clock.h"
#include "platform/sdk/DeliveryQueue.h"
#include "platform/storage/PreferenceStore.h"
#include "shell/persistence/OfflineData.h"
#include "shell/persistence/SaveString.h"
#include "support/CapturedLog.h"
#include "support/ScratchFolder.h"

namespace {

const char* KEY = Tarvex::SDK::SaveString::AUDIO_SETTING;

// The game's sound system from the shipped data, in a live application scene, on the silent back end.
class SoundSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Make(); }
    void TearDown() override { world.reset(); }
    // A fresh run over the same save store and device; the sound system has not had its first frame yet.
    void Make() {
        // Ends the old world first; assigning the new one directly would construct it while the
        // old one still lived.
        world.reset();
        world = std::make_unique<engine::World>();
        world->SetService<platform::PreferenceStore>(&prefs);
        world->SetService<platform::Device>(&device);
        world->AddSystem(std::make_unique<engine::AssetStore>(GAME_DATA_DIR));
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        // The plain pointer is taken before the move hands the back end to the audio system. It is
        // good only as long as this world, so each Make() sets it anew.
        silent = backend.get();
        world->AddSystem(std::make_unique<engine::AudioSystem>(std::move(backend)));
        world->CreateScene("App");
        std::string error;
        engine::Node* node = engine::Instantiate(*world, "Sounds/SoundSystem", nullptr, &error);
        // The ASSERT macros return from the enclosing function, so Make() has to stay void. They
        // leave only Make(): after a failure in SetUp googletest skips the test body, while a test
        // that calls Make() itself carries on.
        ASSERT_NE(node, nullptr) << error;
        sounds = node->GetComponent<SoundSystem>();
        ASSERT_NE(sounds, nullptr);
    }
    // One frame is 0.02 s, so 10 frames are 0.2 s, 70 are 1.4 s and 100 are 2 s. The waits below
    // are chosen against clip lengths on this scale.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Tick(0.02f);
    }
    float Level(const char* parameter) {
        // A start value far from any real level, so that a parameter the mixer does not know
        // cannot pass for a valid reading.
        float decibels = 1234;
        EXPECT_TRUE(sounds->Mixer->GetFloat(parameter, decibels)) << parameter;
        return decibels;
    }
    // The ids of the clips started since the last call, in order.
    std::vector<int> Played() {
        // The history holds clip paths, which are looked up in the clip table to get ids. The
        // outer loop runs over the history, so the ids come in start order; a path listed under
        // two ids would give both. Clearing the history at the end makes the next call report only
        // later starts.
        std::vector<int> ids;
        for (const auto& p : silent->History())
            for (int id = 0; id < static_cast<int>(sounds->clips->Count()); ++id)
                if (sounds->clips->At(id)->Path() == p.clip) ids.push_back(id);
        silent->ClearHistory();
        return ids;
    }

    // Order matters here: the delivery queue is built on the clock and the device on the queue.
    // The world comes after them, so it is destroyed before the store and device it was given.
    platform::MemoryPreferenceStore prefs;
    platform::VirtualClock clock;
    platform::DeliveryQueue deliveries{clock};
    platform::ScriptedDevice device{deliveries};
    std::unique_ptr<engine::World> world;
    engine::SilentAudioBackend* silent = nullptr;
    SoundSystem* sounds = nullptr;
};

void Write(const std::filesystem::path& file, const std::string& text) {
    // The stream below is a temporary, so the file is flushed and closed by the end of that
    // statement and can be loaded right after.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace

// Valid ids run from 0 to 43, so -1 and 44 are the nearest ids outside and must give nullptr. The
// ASSERT inside the loop guards the dereference that follows it.
TEST_F(SoundSystemTest, TheShippedClipTableHasEverySoundInIdOrder) {
    ASSERT_EQ(sounds->clips->Count(), 44u);
    for (int id = 0; id < 44; ++id) {
        ASSERT_NE(sounds->clips->At(id), nullptr) << id;
        EXPECT_GT(sounds->clips->At(id)->Length(), 0) << SoundIdName(id);
    }
    EXPECT_EQ(sounds->clips->At(static_cast<int>(ExSoundIDs::SFX_CLANK))->Path(), "Sounds/Clank");
    EXPECT_EQ(sounds->clips->At(-1), nullptr);
    EXPECT_EQ(sounds->clips->At(44), nullptr);
}

TEST(SoundClipTable, AnEntryOutOfOrderOrWithoutItsSoundFailsNamingIt) {
    // An entry's position fixes its id: clips[0] must be SFX_SONIC_BRAND and clips[1] BGM. In the
    // first case entry 0 fits and entry 1 is named. The last case shows that faults are gathered,
    // not cut off at the first: entry 0 yields three lines, while entry 1 is in order and adds
    // none.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"clips": [{"id": "SFX_SONIC_BRAND", "clip": "Sounds/A"}, {"id": "SFX_CLANK", "clip": "Sounds/A"}]})",
         "Clips.json: clips[1].id: expected \"BGM\", got \"SFX_CLANK\""},
        {R"({"clips": [{"id": "SFX_SONIC_BRAND", "clip": "Sounds/None"}]})",
         "Clips.json: clips[0].clip: Sounds/None.wav: cannot open the sound file"},
        {R"({"clips": [{"id": "SFX_SONIC_BRAND", "clip": "Sounds/A", "volume": 1}]})",
         "Clips.json: clips[0].volume: unknown field"},
        {R"({"clips": [{"id": "SFX_SONIC_BRAND"}]})", "Clips.json: clips[0]: expected {\"id\": name, \"clip\": sound path}"},
        {R"({"sounds": []})", "Clips.json: clips: expected a list of clips"},
        {R"({"clips": [{"id": "BGM", "clip": "Sounds/None", "loop": 1}, {"id": "BGM", "clip": "Sounds/A"}]})",
         "Clips.json: clips[0].loop: unknown field\n"
         "Clips.json: clips[0].id: expected \"SFX_SONIC_BRAND\", got \"BGM\"\n"
         "Clips.json: clips[0].clip: Sounds/None.wav: cannot open the sound file"},
    };
    for (const auto& [json, message] : cases) {
        ScratchFolder folder;
        Write(folder.Path() / "Clips.json", json);
        engine::AssetStore store(folder.Path());
        // Sounds/A exists only in the store's memory, so Sounds/None is the one path that has to
        // be looked for on disk and fails. A fresh folder and store per case keep an earlier load
        // from answering a later one.
        store.Add("Sounds/A", engine::AudioClip::Silence(1));
        std::string error;
        EXPECT_EQ(store.Load<SoundClipTable>("Clips", &error), nullptr) << json;
        EXPECT_EQ(error, message);
    }
}

TEST_F(SoundSystemTest, PlayRandomSfxDrawsEveryIdOfTheRangeAndNoOther) {
    Frames(1);
    std::set<int> seen;
    // With an even draw over four ids, the chance that 200 draws miss a given one is 0.75 to the
    // power 200, about 1e-25, so the test does not depend on luck. Both ends of the range count as
    // drawable.
    for (int i = 0; i < 200; ++i) sounds->PlayRandomSFX(ExSoundIDs::SFX_COLLECT_ITEM_1, ExSoundIDs::SFX_COLLECT_ITEM_4);
    for (int id : Played()) seen.insert(id);
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7, 8}));
}

TEST_F(SoundSystemTest, IdsOutsideTheTablePlayNothing) {
    Frames(1);
    EXPECT_EQ(sounds->PlaySFX(ExSoundIDs::EMPTY), nullptr);
    EXPECT_EQ(sounds->PlaySFX(SoundIDs::EMPTY), nullptr);
    // 44 is the first id past the table. The negative id below goes through the general Play call,
    // which must refuse it as well.
    EXPECT_EQ(sounds->PlaySFX(44), nullptr);
    EXPECT_EQ(sounds->Play(SoundType::MUSIC, -7, true), nullptr);
    EXPECT_TRUE(silent->History().empty());
    EXPECT_TRUE(sounds->sfxPool.empty()) << "no player is made for nothing";
}

TEST_F(SoundSystemTest, VolumeLevelsAndEnablingFollowTheSettings) {
    Frames(1);
    // The scale is linear in decibels: volume * 80 - 80. So 0.5 gives -40, 0.25 gives -60 and 0
    // gives the -80 floor.
    EXPECT_FLOAT_EQ(SoundSystem::VolumeToDecibels(1), 0);
    EXPECT_FLOAT_EQ(SoundSystem::VolumeToDecibels(0.5f), -40);
    EXPECT_FLOAT_EQ(SoundSystem::VolumeToDecibels(0), SoundSystem::MIN_MIXER_VALUE);

    sounds->OnEnableMusic(false);
    EXPECT_FLOAT_EQ(Level(SoundSystem::MUSIC_VOLUME), -80);
    // The new volume is stored although the group is muted, which is why enabling music below
    // lands on -40 and not on the old level.
    sounds->OnMusicVolumeChange(0.5f, true);
    EXPECT_FLOAT_EQ(Level(SoundSystem::MUSIC_VOLUME), -80) << "a disabled group stays silent";
    EXPECT_FLOAT_EQ(sounds->setting.musicVolume, 0.5f);
    sounds->OnEnableMusic(true);
    EXPECT_FLOAT_EQ(Level(SoundSystem::MUSIC_VOLUME), -40);

    sounds->OnVolumeChanged(SoundType::AMBIENCE, 0.25f);
    EXPECT_FLOAT_EQ(Level(SoundSystem::AMB_VOLUME), -60);
    sounds->OnSoundStatusChanged(SoundType::SFX, false);
    EXPECT_FALSE(sounds->IsSFXEnable());
    EXPECT_FLOAT_EQ(Level(SoundSystem::SFX_VOLUME), -80);

    // The percentage applies to the stored volume: 0.5 of 0.5 is 0.25, hence -60 dB. With the last
    // argument false the setting keeps 0.5; with true it becomes 0.25.
    sounds->OnVolumeChangeByPercent(SoundType::MUSIC, 0.5f, false);
    EXPECT_FLOAT_EQ(Level(SoundSystem::MUSIC_VOLUME), -60);
    EXPECT_FLOAT_EQ(sounds->setting.musicVolume, 0.5f) << "only a forced change is stored";
    sounds->OnVolumeChangeByPercent(SoundType::MUSIC, 0.5f, true);
    EXPECT_FLOAT_EQ(sounds->setting.musicVolume, 0.25f);
}

TEST_F(SoundSystemTest, TemporaryChangesLeaveTheSettingsAndDisabledGroupsAlone) {
    Frames(1);
    sounds->OnMusicVolumeChange(0.5f, true);
    sounds->OnEnableAmb(false);
    sounds->ReduceLoopTypeVolume();
    // The reduced level is that of volume 0.4, which is -48 dB. Ambience was disabled above and
    // must stay on the floor through both the reduction and the resume.
    EXPECT_FLOAT_EQ(Level(SoundSystem::MUSIC_VOLUME), 0.4f * 80 - 80);
    EXPECT_FLOAT_EQ(Level(SoundSystem::AMB_VOLUME), -80);
    sounds->ResumeLoopTypeVolume();
    EXPECT_FLOAT_EQ(Level(SoundSystem::MUSIC_VOLUME), -40);
    // Unlike the pair above, these two do not return to the -40 dB of the stored 0.5: -20 dB is
    // the level of volume 0.75, and 0 dB that of volume 1.
    sounds->LowerBGMVolume();
    EXPECT_FLOAT_EQ(Level(SoundSystem::MUSIC_VOLUME), -20);
    sounds->ResumeBGMVolume();
    EXPECT_FLOAT_EQ(Level(SoundSystem::MUSIC_VOLUME), 0);
    EXPECT_FLOAT_EQ(sounds->setting.musicVolume, 0.5f);
    EXPECT_FALSE(sounds->IsAmbEnable());
}

TEST_F(SoundSystemTest, MutingAGroupReachesSoundsAlreadyPlaying) {
    Frames(1);
    engine::AudioPlayer* music = sounds->PlayBGM(ExSoundIDs::BGM);
    engine::AudioPlayer* gas = sounds->PlayAmbience(ExSoundIDs::SFX_GAS_1);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(gas, nullptr);
    EXPECT_TRUE(music->loop);
    EXPECT_FLOAT_EQ(silent->GainOf(music->Voice()), 1);
    sounds->OnEnableMusic(false);
    // The -80 dB floor has to come out as a gain of exactly 0; the plain formula 10^(-80/20) would
    // leave 0.0001.
    EXPECT_FLOAT_EQ(silent->GainOf(music->Voice()), 0);
    EXPECT_FLOAT_EQ(silent->GainOf(gas->Voice()), 1);
    sounds->OnMasterVolumeChange(0.5f);
    // Group levels multiply along the way to the voice: ambience is at 1 and master at 10^(-40/20)
    // = 0.01.
    EXPECT_NEAR(silent->GainOf(gas->Voice()), 0.01f, 1e-6) << "-40 dB on the master group";
}

TEST_F(SoundSystemTest, SettingsAreSavedOnPauseAndReadOnTheNextStart) {
    Frames(1);
    sounds->OnMusicVolumeChange(0.5f, true);
    sounds->OnEnableAmb(false);
    sounds->OnSFXVolumeChange(0.75f, true);
    EXPECT_FALSE(prefs.Has(KEY)) << "saved only on pause";
    world->SetApplicationPaused(true);
    const auto saved = nlohmann::json::parse(prefs.GetString(KEY, ""));
    // Comparing parsed values ignores key order and spacing, and lets 1 equal 1.0. The volumes
    // used here, 0.75 and 0.5, are exact in binary, so they survive the trip from float to text
    // unchanged; a value such as 0.1 might not compare equal.
    EXPECT_EQ(saved, nlohmann::json::parse(R"({"sfxVolume": 0.75, "musicVolume": 0.5, "ambVolume": 1,
        "musicEnabled": true, "sfxEnabled": true, "ambEnabled": false})"));

    Make();
    Frames(1);
    EXPECT_FLOAT_EQ(sounds->setting.musicVolume, 0.5f);
    EXPECT_FLOAT_EQ(Level(SoundSystem::MUSIC_VOLUME), -40);
    EXPECT_FLOAT_EQ(Level(SoundSystem::SFX_VOLUME), -20);
    EXPECT_FLOAT_EQ(Level(SoundSystem::AMB_VOLUME), -80) << "a muted ambience stays muted after a restart";
}

TEST_F(SoundSystemTest, ADamagedSaveNeverBoostsOrBreaksTheSound) {
    struct Case {
        const char* stored;
        float music, sfx;
        bool logged;
    };
    // A value of the right type but out of range is clamped quietly, and a missing key quietly
    // keeps its default. One value of the wrong type, such as the number 1 for a flag, discards
    // the save and is logged.
    const Case cases[] = {
        {R"({"musicVolume": 3, "sfxVolume": -2})", 1, 0, false},  // clamped into 0..1
        {R"({"musicVolume": 0.5})", 0.5f, 1, false},              // missing keys keep their defaults
        {R"({"musicVolume": "loud"})", 1, 1, true},               // wrong shape: defaults
        {R"({"musicEnabled": 1})", 1, 1, true},
        {R"([0.5, 0.5])", 1, 1, true},
        {"not json at all", 1, 1, true},
    };
    for (const Case& c : cases) {
        prefs.SetString(KEY, c.stored);
        Make();
        // Captured after Make() and before the first frame, since that frame is when the save is
        // read and a complaint about it is logged.
        CapturedLog log;
        Frames(1);
        EXPECT_FLOAT_EQ(sounds->setting.musicVolume, c.music) << c.stored;
        EXPECT_FLOAT_EQ(sounds->setting.sfxVolume, c.sfx) << c.stored;
        EXPECT_TRUE(sounds->setting.musicEnabled) << c.stored;
        // Without the clamp a stored 3 would give 3 * 80 - 80 = 160 dB.
        EXPECT_LE(Level(SoundSystem::MUSIC_VOLUME), 0) << c.stored;
        EXPECT_EQ(log.Contains("AUDIO_SETTING"), c.logged) << c.stored;
    }
}

TEST_F(SoundSystemTest, MasterFollowsWhetherAnotherApplicationPlays) {
    device.Script().otherAudioPlaying = true;
    Frames(1);
    EXPECT_FLOAT_EQ(Level(SoundSystem::MASTER_VOLUME), -80);
    device.Script().otherAudioPlaying = false;
    // A changed answer from the device is picked up by going through a pause and resume, not by
    // the script change itself.
    world->SetApplicationPaused(true);
    world->SetApplicationPaused(false);
    EXPECT_FLOAT_EQ(Level(SoundSystem::MASTER_VOLUME), 0);
    // The script now says that another application plays, so a level still at 0 shows that the
    // removed device was not consulted.
    world->SetService<platform::Device>(nullptr);
    device.Script().otherAudioPlaying = true;
    sounds->CheckMasterVolume();
    EXPECT_FLOAT_EQ(Level(SoundSystem::MASTER_VOLUME), 0) << "without a device to ask, the answer is no";
}

TEST_F(SoundSystemTest, PoolsGrowForABurstAndReuseIdlePlayersInOrder) {
    Frames(1);
    // All three start within one frame, so no earlier player is idle yet and each call has to make
    // a new one.
    engine::AudioPlayer* a = sounds->PlaySFX(ExSoundIDs::SFX_CLANK);
    engine::AudioPlayer* b = sounds->PlaySFX(ExSoundIDs::SFX_CLANK);
    engine::AudioPlayer* c = sounds->PlaySFX(ExSoundIDs::SFX_JUMP);
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a != b && b != c && a != c);
    EXPECT_EQ(sounds->sfxPool.size(), 3u);
    EXPECT_TRUE(sounds->ambPool.empty());
    EXPECT_EQ(a->group, "SFX");
    EXPECT_EQ(sounds->PlayAmbience(ExSoundIDs::SFX_WATER, false)->group, "Ambience");

    // Moves the player's node out from under the sound system, so that the check below can show
    // reuse bringing it back.
    a->GetNode()->SetParent(nullptr);
    Frames(10);  // 0.2 s: every clip above has ended
    EXPECT_EQ(sounds->PlaySFX(ExSoundIDs::UI_ACCEPT), a) << "the first idle player, in order";
    EXPECT_EQ(a->GetNode()->Parent(), sounds->GetNode()) << "taken back under the sound system";
    EXPECT_EQ(sounds->PlaySFX(ExSoundIDs::UI_ACCEPT), b);
    EXPECT_EQ(sounds->sfxPool.size(), 3u);
}

TEST_F(SoundSystemTest, APoolTemplateWithoutAPlayerLogsAndPlaysNothing) {
    ScratchFolder folder;
    Write(folder.Path() / "Empty.json", R"({"root": {"name": "Empty"}})");
    engine::AssetStore other(folder.Path());
    // Replaced while the sound effect pool is still empty, so the first PlaySFX has to use this
    // template. It loads properly but its root has no components, hence no player to find.
    sounds->SFXPlayerPreb = other.Load<engine::NodeTemplate>("Empty");
    ASSERT_TRUE(sounds->SFXPlayerPreb);
    Frames(1);
    const size_t children = sounds->GetNode()->ChildCount();
    CapturedLog log;
    EXPECT_EQ(sounds->PlaySFX(ExSoundIDs::SFX_CLANK), nullptr);
    EXPECT_EQ(sounds->PlaySFX(ExSoundIDs::SFX_CLANK), nullptr);
    EXPECT_TRUE(log.Contains("[SoundSystem]SFXPlayerPreb had issue"));
    EXPECT_TRUE(sounds->sfxPool.empty());
    // The child count is compared only after another frame, so that nodes given up by the two
    // failed plays have had time to go.
    Frames(1);
    EXPECT_EQ(sounds->GetNode()->ChildCount(), children) << "useless nodes are not left behind";
    EXPECT_NE(sounds->PlayAmbience(ExSoundIDs::SFX_GAS_1), nullptr) << "the other pool still works";
}

TEST_F(SoundSystemTest, TheGasLoopPlaysUntilEveryAskerStopsIt) {
    Frames(1);
    // A stop with no request must leave the count at 0. At -1, the next request would only bring
    // it back to 0 and the count would no longer match the askers.
    sounds->StopSingleGas();
    EXPECT_EQ(sounds->gasLinkedCount, 0) << "a stop without a request";
    sounds->PlaySingleGasAmb();
    sounds->PlaySingleGasAmb();
    // Kept as a plain pointer because gasSource is empty after the last stop, while the test still
    // asks whether the player runs. Two requests make the count 2, so the first stop leaves 1 and
    // the loop goes on.
    engine::AudioPlayer* gas = sounds->gasSource.Get();
    ASSERT_NE(gas, nullptr);
    EXPECT_EQ(Played(), std::vector<int>{static_cast<int>(ExSoundIDs::SFX_GAS_1)}) << "started once";
    sounds->StopSingleGas();
    EXPECT_TRUE(gas->IsPlaying());
    sounds->StopSingleGas();
    EXPECT_FALSE(gas->IsPlaying());
    EXPECT_FALSE(sounds->gasSource);
    EXPECT_EQ(sounds->gasLinkedCount, 0);

    sounds->StopSpikeLoop();
    EXPECT_EQ(sounds->spikeSpinCount, 0);
}

TEST_F(SoundSystemTest, HeldSoundsStartOnceAndAgainOnlyWhenFinishedOrStopped) {
    Frames(1);
    sounds->PlaySingleLavaSFX();
    sounds->PlaySingleLavaSFX();
    EXPECT_EQ(Played().size(), 1u);
    // 70 frames are 1.4 s, just past the clip's end.
    Frames(70);  // the 1.2 s lava sound has ended and been let go
    EXPECT_FALSE(sounds->lavaSource);
    sounds->PlaySingleLavaSFX();
    EXPECT_EQ(Played().size(), 1u);

    sounds->PlayPeeSFX();
    sounds->PlayPeeSFX();
    engine::AudioPlayer* pee = sounds->peeLoop.Get();
    ASSERT_NE(pee, nullptr);
    Frames(100);
    EXPECT_TRUE(pee->IsPlaying()) << "a held loop lasts until its stop";
    sounds->ForcePeeSpinSFX();
    EXPECT_FALSE(pee->IsPlaying());
    sounds->PlayPeeSFX();
    // The earlier Played() calls took the lava starts out of the history. Three pee requests give
    // two starts: the second found the loop running, and the third came after the forced stop.
    EXPECT_EQ(Played(), (std::vector<int>{static_cast<int>(ExSoundIDs::SFX_PEE_LOOP),
                                          static_cast<int>(ExSoundIDs::SFX_PEE_LOOP)}));
}

TEST_F(SoundSystemTest, OnlyTheInstanceGoingAwayLeavesNoSoundSystem) {
    // What a sound cue in a level does as the game shuts down: asks for the sound system.
    struct LateCue : engine::Component {
        bool* found;
        explicit LateCue(bool* found) : found(found) {}
        void OnDestroy() override { *found = SoundSystem::Instance() != nullptr; }
    };
    Frames(1);
    engine::Node* second = world->SceneAt(world->SceneCount() - 1)->CreateNode("Second");
    second->AddComponent<SoundSystem>();
    Frames(1);
    EXPECT_EQ(SoundSystem::Instance(), sounds) << "a duplicate going away is not the shutdown";
    // Starts as true so that the test also fails if the cue's OnDestroy never runs.
    bool foundWhileGoing = true;
    // As a child of the sound system's node the cue is destroyed along with it, which puts its
    // question in the middle of the shutdown.
    sounds->GetNode()->CreateChild("Cue")->AddComponent<LateCue>(&foundWhileGoing);
    engine::Destroy(sounds->GetNode());
    Frames(1);
    EXPECT_EQ(SoundSystem::Instance(), nullptr);
    EXPECT_FALSE(foundWhileGoing) << "code that runs during the shutdown finds no sound system to use";
}

TEST_F(SoundSystemTest, ASoundTriggerPlaysItsEffect) {
    Frames(1);
    auto* trigger = sounds->GetNode()->CreateChild("Door")->AddComponent<SoundTrigger>();
    // No ID has been set yet, so this first trigger must play nothing; the single entry expected
    // below covers both calls.
    trigger->TriggerSFX();
    trigger->ID = ExSoundIDs::SFX_CLANK;
    trigger->TriggerSFX();
    EXPECT_EQ(Played(), std::vector<int>{static_cast<int>(ExSoundIDs::SFX_CLANK)});
}

TEST(HapticFeedback, CountsRequestsByKindInEachWorld) {
    engine::World world, other;
    HapticFeedback::Generate(&world, UIFeedbackType::Success);
    HapticFeedback::Generate(&world, UIFeedbackType::Success);
    HapticFeedback::Generate(&world, UIFeedbackType::Error);
    // A request without a world is dropped. It is made last and has the same kind as the one
    // before, so the checks below rest on the three requests made on world.
    HapticFeedback::Generate(nullptr, UIFeedbackType::Error);
    const HapticFeedback& haptics = HapticFeedback::Of(world);
    EXPECT_EQ(haptics.RequestCount(UIFeedbackType::Success), 2);
    EXPECT_EQ(haptics.RequestCount(UIFeedbackType::ImpactLight), 0);
    EXPECT_EQ(haptics.RequestCount(static_cast<UIFeedbackType>(42)), 0) << "an unknown kind counts as none";
    EXPECT_EQ(haptics.LastRequest(), UIFeedbackType::Error);
    EXPECT_EQ(HapticFeedback::Of(other).LastRequest(), UIFeedbackType::NONE) << "counts stay in their world";
}
