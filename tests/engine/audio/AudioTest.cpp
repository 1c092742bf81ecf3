/*
 * Exercises clips, mixers and players against a back end that makes no sound but keeps a history
 * of the voices it started. The helpers write WAV and JSON files into a scratch folder, and
 * AudioWorld joins a world, an asset store and an audio system so that a player's Play ends in a
 * voice the test can inspect. Time passes only when a test ticks the world, so clip lengths are
 * checked in counted frames, not by waiting. The fault tests compare whole error messages, so
 * rewording a message in the engine means changing it here too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/World.h"
#include "support/ScratchFolder.h"

using namespace engine;

namespace {

// WAV numbers are little-endian, so the low byte goes first: 22050 is 0x5622 and is written as 22
// 56 00 00.
void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}

// A WAV file whose data chunk declares `declared` bytes and holds `actual` of them.
std::string Wav(uint16_t formatTag, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t declared, uint32_t actual) {
    std::string s = "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
    // data chunk's header make 36. It uses `actual`, so the data chunk alone can promise too much.
    Put32(s, 36 + actual);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, formatTag);
    Put16(s, channels);
    Put32(s, rate);
    // Bytes per second, then bytes per frame of all channels: 22050 Hz, stereo, 16 bits give 88200
    // and 4.
    Put32(s, rate * channels * bits / 8);
    Put16(s, static_cast<uint16_t>(channels * bits / 8));
    Put16(s, bits);
    s += "data";
    Put32(s, declared);
    s.append(actual, '\0');
    return s;
}

// Creates the parent folders first because an ofstream does not. The stream is a temporary that
// closes at the end of its statement, so the bytes are in the file before a store reads it.
void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// A live scene with an audio system on the silent back end and clips made in code.
struct AudioWorld {
    // Declared before the world so that it is destroyed after it: the store inside the world is
    // built on this path.
    ScratchFolder folder;
    World world;
    AssetStore* store = world.AddSystem(std::make_unique<AssetStore>(folder.Path()));
    // Not owned: the audio system holds the back end, so this pointer is good for as long as the
    // world is.
    SilentAudioBackend* silent = nullptr;
    Scene* scene = world.CreateScene("Level");

    AudioWorld() {
        auto backend = std::make_unique<SilentAudioBackend>();
        // The address has to be taken before the move, which leaves `backend` null.
        silent = backend.get();
        world.AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
    }
    // The clip is silent but has a real length, so it ends like a recorded one. The path it is
    // added under is the name the back end's history reports.
    AudioClip* Clip(const std::string& path, double seconds) {
        return static_cast<AudioClip*>(store->Add(path, AudioClip::Silence(seconds)));
    }
    // The new node joins the live scene at once. Nothing sounds until the test calls Play, which
    // leaves room to set mixer, group and volume first.
    AudioPlayer* Player(AudioClip* clip, bool loop = false) {
        AudioPlayer* p = scene->CreateNode("Player")->AddComponent<AudioPlayer>();
        p->clip = clip;
        p->loop = loop;
        return p;
    }
    // Uses EXPECT because ASSERT returns without a value and cannot stand in a function that
    // returns one. A null mixer therefore reaches the caller, which must check it.
    AudioMixer* Mixer(const std::string& json) {
        Write(folder.Path() / "Mixer.json", json);
        std::string error;
        AudioMixer* m = store->Load<AudioMixer>("Mixer", &error);
        EXPECT_NE(m, nullptr) << error;
        return m;
    }
    // Steps of 0.02 s: 25 frames make half a second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(0.02f);
    }
};

// Parents stand before their children, as the loader demands. Master and SFX give no decibels and
// start at 0 dB, which is a gain of 1.
const char* GAME_MIXER = R"({"groups": [
  {"name": "Master", "parameter": "MasterVolume"},
  {"name": "SFX", "parent": "Master", "parameter": "SFXVolume"},
  {"name": "Music", "parent": "Master", "parameter": "MusicVolume", "decibels": -6}
]})";

}  // namespace

TEST(AudioClip, ReadsLengthAndFormatFromTheWavHeader) {
    ScratchFolder folder;
    // 44100 bytes at 88200 bytes per second make 0.5 s.
    Write(folder.Path() / "Sounds/Tick.wav", Wav(1, 2, 22050, 16, 22050 * 4 / 2, 22050 * 4 / 2));
    Write(folder.Path() / "Sounds/Cut.wav", Wav(1, 1, 8000, 8, 8000, 2000));  // promises 1 s, holds 0.25 s
    AssetStore store(folder.Path());
    std::string error;
    AudioClip* tick = store.Load<AudioClip>("Sounds/Tick", &error);
    ASSERT_NE(tick, nullptr) << error;
    EXPECT_DOUBLE_EQ(tick->Length(), 0.5);
    EXPECT_EQ(tick->Channels(), 2);
    EXPECT_EQ(tick->Frequency(), 22050);
    AudioClip* cut = store.Load<AudioClip>("Sounds/Cut", &error);
    ASSERT_NE(cut, nullptr) << error;
    EXPECT_DOUBLE_EQ(cut->Length(), 0.25) << "a cut file must not promise more sound than it holds";


    // A second store, on the game's own data, tries the reader on a header that Wav did not build.
    AssetStore game(GAME_DATA_DIR);
    AudioClip* shipped = game.Load<AudioClip>("Sounds/Anvil", &error);
    ASSERT_NE(shipped, nullptr) << error;
    EXPECT_NEAR(shipped->Length(), 0.4, 1e-3) << "the files sox writes read as they were made";
}

// Each file passes the checks before the one it is meant to fail, so each message has its own
// cause.
TEST(AudioClip, FaultsNameTheFile) {
    ScratchFolder folder;
    Write(folder.Path() / "Text.wav", "hello, not a sound");
    // Format tag 3 marks floating-point samples; tag 1 is PCM.
    Write(folder.Path() / "Float.wav", Wav(3, 1, 22050, 32, 100, 100));
    // The tag is PCM here, so it is the 24-bit sample size that is refused.
    Write(folder.Path() / "Wide.wav", Wav(1, 1, 22050, 24, 99, 99));
    std::string noData = Wav(1, 1, 22050, 16, 0, 0);
    // Cuts the 44-byte file to 36, which leaves a whole fmt chunk and nothing after it.
    noData.resize(noData.size() - 8);  // the data chunk's header is gone too
    Write(folder.Path() / "NoData.wav", noData);
    AssetStore store(folder.Path());
    // Assets are asked for without an extension, while the messages name the file with it.
    const std::pair<const char*, const char*> cases[] = {
        {"Missing", "Missing.wav: cannot open the sound file"},
        {"Text", "Text.wav: not a WAV file"},
        {"Float", "Float.wav: only PCM WAV files can be played"},
        {"Wide", "Wide.wav: unsupported sample format"},
        {"NoData", "NoData.wav: no sample data"},
    };
    for (const auto& [path, message] : cases) {
        std::string error;
        EXPECT_EQ(store.Load<AudioClip>(path, &error), nullptr) << path;
        EXPECT_EQ(error, message);
    }
}

TEST(AudioPlayer, PlaysAsLongAsTheClipOnRealTime) {
    AudioWorld w;
    AudioPlayer* once = w.Player(w.Clip("Sounds/Half", 0.5));
    AudioPlayer* looped = w.Player(w.Clip("Sounds/Short", 0.1), true);
    w.world.SetTimeScale(0);  // a paused game still hears its sounds end
    once->Play();
    looped->Play();
    EXPECT_TRUE(once->IsPlaying());
    // By the 25th frame the looped 0.1 s clip has passed its end several times, so it is still
    // playing only because it starts over.
    w.Frames(24);
    EXPECT_TRUE(once->IsPlaying()) << "0.48 s of a 0.5 s clip";
    w.Frames(1);
    EXPECT_FALSE(once->IsPlaying()) << "ends on the frame its last sample plays";
    EXPECT_TRUE(looped->IsPlaying());
    looped->Stop();
    EXPECT_FALSE(looped->IsPlaying());

    // The history keeps voices that have ended, in the order they started. ASSERT guards the
    // indexing below.
    ASSERT_EQ(w.silent->History().size(), 2u);
    EXPECT_EQ(w.silent->History()[0].clip, "Sounds/Half");
    EXPECT_FALSE(w.silent->History()[0].loop);
    EXPECT_TRUE(w.silent->History()[1].loop);
}

TEST(AudioPlayer, OneClipAtATimeAndSilentWhenDisabledOrDetached) {
    AudioWorld w;
    AudioPlayer* p = w.Player(w.Clip("Sounds/Long", 10));
    p->Play();
    // Assigning a clip starts nothing by itself; the next Play picks it up and replaces the voice.
    p->clip = w.Clip("Sounds/Other", 10);
    p->Play();
    EXPECT_EQ(w.silent->PlayingCount(), 1u) << "starting a clip stops the one before";
    p->GetNode()->SetActive(false);
    EXPECT_EQ(w.silent->PlayingCount(), 0u);
    EXPECT_FALSE(p->IsPlaying());

    // This node never joins a scene, so Play has no world to sound in. The history stays at the
    // two voices `p` started, which shows that no voice was begun and then stopped.
    auto detached = std::make_unique<Node>("Loose");
    AudioPlayer* loose = detached->AddComponent<AudioPlayer>();
    loose->clip = p->clip;
    loose->Play();
    EXPECT_FALSE(loose->IsPlaying());
    EXPECT_EQ(w.silent->History().size(), 2u);
}

// A loop has no end of its own, so a count of 0 can only come from the unloading. The frame before
// the check leaves the world time to finish it.
TEST(AudioPlayer, AnUnloadedSceneTakesItsLoopsWithIt) {
    AudioWorld w;
    AudioPlayer* loop = w.Player(w.Clip("Sounds/Hum", 1), true);
    loop->Play();
    w.world.UnloadScene(w.scene);
    w.Frames(1);
    EXPECT_EQ(w.silent->PlayingCount(), 0u);
}

TEST(AudioMixer, GroupGainIsTheProductOfItsChainAndReachesPlayingVoices) {
    AudioWorld w;
    AudioMixer* mixer = w.Mixer(GAME_MIXER);
    ASSERT_NE(mixer, nullptr);
    AudioPlayer* effect = w.Player(w.Clip("Sounds/Boom", 10));
    effect->mixer = mixer;
    effect->group = "SFX";
    effect->volume = 0.5f;
    AudioPlayer* music = w.Player(w.Clip("Sounds/Tune", 10), true);
    music->mixer = mixer;
    music->group = "Music";
    effect->Play();
    music->Play();
    // Asks for the voice at each call. Nothing below calls Play or ticks the world after a
    // SetFloat, so a new level has to reach the sounding voice at once.
    auto gain = [&](AudioPlayer* p) { return w.silent->GainOf(p->Voice()); };
    EXPECT_FLOAT_EQ(gain(effect), 0.5f);
    EXPECT_NEAR(gain(music), std::pow(10.0f, -6 / 20.0f), 1e-6);

    struct Case {
        float master, sfx, expected;
    };
    // Gains multiply, so decibels add: -6 over -6 is -12 dB, about 0.251, and the player's volume
    // of 0.5 makes it 0.126. At -80 dB the plain formula would still give 0.00005, more than the
    // tolerance, so these cases prove that -80 and below count as full silence, at either level of
    // the chain.
    for (const Case& c : {Case{0, 0, 0.5f}, Case{-6, -6, 0.5f * std::pow(10.0f, -12 / 20.0f)}, Case{-80, 0, 0},
                          Case{0, -80, 0}, Case{-100, 0, 0}}) {
        ASSERT_TRUE(mixer->SetFloat("MasterVolume", c.master));
        ASSERT_TRUE(mixer->SetFloat("SFXVolume", c.sfx));
        EXPECT_NEAR(gain(effect), c.expected, 1e-6) << c.master << " dB over " << c.sfx << " dB";
    }
    float level = 0;
    EXPECT_TRUE(mixer->GetFloat("SFXVolume", level));
    EXPECT_FLOAT_EQ(level, 0);
    // An unknown parameter is refused through the return value.
    EXPECT_FALSE(mixer->SetFloat("Nope", -3));
    EXPECT_FALSE(mixer->GetFloat("Nope", level));
}

// Messages lead to the entry by its index and field. A parent must be listed before its child,
// which also rules out cycles.
TEST(AudioMixer, FaultsNameTheFileAndGroup) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"groups": []})", "Mixer.json: groups: expected a list of at least one group"},
        {R"({"groups": [{"name": "Master"}, {"name": "SFX"}]})",
         "Mixer.json: groups[1].parent: every group but the first needs a parent"},
        {R"({"groups": [{"name": "Master"}, {"name": "SFX", "parent": "Music"}]})",
         "Mixer.json: groups[1].parent: no group \"Music\" before this one"},
        {R"({"groups": [{"name": "Master"}, {"name": "Master", "parent": "Master"}]})",
         "Mixer.json: groups[1].name: duplicate group \"Master\""},
        {R"({"groups": [{"name": "Master", "parameter": "V"}, {"name": "A", "parent": "Master", "parameter": "V"}]})",
         "Mixer.json: groups[1].parameter: duplicate parameter \"V\""},
        {R"({"groups": [{"name": "Master", "volume": 1}]})", "Mixer.json: groups[0].volume: unknown field"},
        {R"({"groups": [{"name": "Master", "decibels": "loud"}]})",
         "Mixer.json: groups[0].decibels: expected number, got text"},
    };
    for (const auto& [json, message] : cases) {
        // A fresh folder and store for each case, so no earlier mixer can answer for the path.
        ScratchFolder folder;
        Write(folder.Path() / "Mixer.json", json);
        AssetStore store(folder.Path());
        std::string error;
        EXPECT_EQ(store.Load<AudioMixer>("Mixer", &error), nullptr) << json;
        EXPECT_EQ(error, message);
    }
}

TEST(AudioSystem, AWorldWithoutOneGetsASilentOneOnFirstPlay) {
    World world;
    Scene* scene = world.CreateScene("Level");
    auto clip = AudioClip::Silence(1);
    AudioPlayer* p = scene->CreateNode("P")->AddComponent<AudioPlayer>();
    p->clip = clip.get();
    p->Play();
    EXPECT_TRUE(p->IsPlaying());
    // The cast is on a pointer, so a back end of another type gives null and a failed check
    // instead of an exception.
    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&AudioSystem::For(world).Backend()), nullptr);
}
