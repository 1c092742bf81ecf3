/*
 * Runs the SDL back end on real clips and the real clock, with no sound device needed. The fixture
 * opens the back end and loads one short clip; each test starts voices from it and follows them by
 * the ids that Play returns. An id of 0 means that nothing was started.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlAudioBackend.h"

using namespace engine;

namespace {

// SDL's dummy driver consumes samples in real time without a device, so voices end as they would.
class SdlAudio : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before Open, since SDL reads the variable when it starts its audio. The 1
        // replaces a value already set.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        backend = SdlAudioBackend::Open(error);
        ASSERT_NE(backend, nullptr) << error;
        std::string clipError;
        blip = store.Load<AudioClip>("Sounds/CollectItem1", &clipError);
        ASSERT_NE(blip, nullptr) << clipError;
    }
    // Polls every 10 ms; the time limit turns a voice that never ends into a failure instead of a
    // hang.
    bool EndsWithin(VoiceId voice, double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (backend->IsPlaying(voice))
            if (std::chrono::steady_clock::now() > until) return false;
            else std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return true;
    }
    // Declared before the back end so that it is destroyed later: the clips outlive the voices
    // playing them.
    AssetStore store{GAME_DATA_DIR};
    std::unique_ptr<SdlAudioBackend> backend;
    AudioClip* blip = nullptr;
};

}  // namespace

TEST_F(SdlAudio, AVoiceEndsWithItsClipAndALoopPlaysUntilStopped) {
    const VoiceId once = backend->Play(*blip, false, 1);
    const VoiceId looped = backend->Play(*blip, true, 0.5f);
    ASSERT_NE(once, 0u);
    ASSERT_NE(looped, 0u);
    EXPECT_TRUE(backend->IsPlaying(once));
    EXPECT_TRUE(EndsWithin(once, 3.0)) << "a 0.12 s clip";
    EXPECT_TRUE(backend->IsPlaying(looped));
    backend->SetGain(looped, 0);
    backend->Stop(looped);
    EXPECT_FALSE(backend->IsPlaying(looped));
    backend->Stop(looped);  // a voice that ended is ignored
}

TEST_F(SdlAudio, ChannelsGrowForABurstAndReusedChannelsDoNotRaiseOldVoices) {
    const int start = backend->ChannelCount();
    std::vector<VoiceId> voices;
    // Loops free no channel by ending, so four more than the channels at hand must make the back
    // end grow.
    for (int i = 0; i < start + 4; ++i) voices.push_back(backend->Play(*blip, true, 1));
    EXPECT_GT(backend->ChannelCount(), start);
    for (VoiceId v : voices) {
        EXPECT_NE(v, 0u);
        EXPECT_TRUE(backend->IsPlaying(v));
    }
    backend->Stop(voices[0]);
    const VoiceId next = backend->Play(*blip, true, 1);
    EXPECT_FALSE(backend->IsPlaying(voices[0])) << "its channel now plays another voice";
    EXPECT_TRUE(backend->IsPlaying(next));
}

// The same silence plays on the silent back end; this one refuses it with id 0.
TEST_F(SdlAudio, AClipWithoutAFilePlaysNothing) {
    auto silence = AudioClip::Silence(1);
    EXPECT_EQ(backend->Play(*silence, false, 1), 0u);
}
