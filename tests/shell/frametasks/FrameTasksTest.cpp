/*
 * Drives the frame tasks by hand: each test starts a task on one component and then either
 * advances the world in 0.1 s ticks or checks the outcome straight away. The delay and shake tests
 * depend on the ticks. The streaming asset readers deliver their result inside StartTask, so those
 * tests never tick.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/World.h"
#include "platform/storage/DataFolders.h"
#include "shell/frametasks/DelayRun.h"
#include "shell/frametasks/StreamingAssets.h"
#include "shell/persistence/SaveFiles.h"
#include "shell/persistence/TestRecords.h"
#include "support/CapturedLog.h"
#include "support/ProvidedService.h"
#include "support/ScratchFolder.h"

using namespace engine;

namespace {
class Host : public Component {};

struct FrameTasks : ::testing::Test {
    World world;
    Node* node = world.CreateScene("S")->CreateNode("N");
    Host* host = node->AddComponent<Host>();
};
}  // namespace

// Ticks are given in unscaled time. At scale 0.5 each 0.1 s tick counts as 0.05 s, so nine ticks
// reach 0.45 s and the callback must still wait. Two more ticks pass 0.5 s, which leaves room for
// float rounding at the tenth.
TEST_F(FrameTasks, DelayRunWaitsScaledTime) {
    int calls = 0;
    host->StartTask(Tarvex::Utils::DelayRun(0.5f, [&] { ++calls; }));
    host->StartTask(Tarvex::Utils::DelayRun(0.1f, nullptr));  // no callback is fine
    world.SetTimeScale(0.5f);
    for (int i = 0; i < 9; ++i) world.Tick(0.1f);
    EXPECT_EQ(calls, 0);
    world.Tick(0.1f);
    world.Tick(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(FrameTasks, ShakingStaysInRangeAndRestoresThePosition) {
    Node* target = node->CreateChild("Pin");
    target->SetLocalPosition({1, 2, 3});
    bool done = false;
    host->StartTask(Tarvex::Utils::StartShaking(target, 0.3f, 0.05f, [&] { done = true; }));
    // The position is read before each tick, so the first check covers the state right after
    // StartTask. Only x and y may move; z must stay exactly 3.
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 p = target->LocalPosition();
        EXPECT_LE(std::abs(p.x - 1), 0.05f);
        EXPECT_LE(std::abs(p.y - 2), 0.05f);
        EXPECT_EQ(p.z, 3);
        world.Tick(0.1f);
    }
    // This fourth tick takes the total past the 0.3 s duration even if rounding left the third
    // just short.
    world.Tick(0.1f);
    EXPECT_TRUE(done);
    EXPECT_EQ(target->LocalPosition(), glm::vec3(1, 2, 3));
}

TEST_F(FrameTasks, ShakingADestroyedTargetEndsQuietly) {
    Node* target = node->CreateChild("Pin");
    bool done = false;
    host->StartTask(Tarvex::Utils::StartShaking(target, 1.0f, 0.05f, [&] { done = true; }));
    world.Destroy(target);
    // Fifteen ticks make 1.5 s, longer than the 1 s shake, so a callback that was merely late
    // would show up here.
    for (int i = 0; i < 15; ++i) world.Tick(0.1f);
    EXPECT_FALSE(done);
    EXPECT_EQ(world.RunningTaskCount(), 0u);
}

TEST_F(FrameTasks, StreamingAssetReaders) {
    ScratchFolder folder;
    platform::DataFolders folders({}, folder.Path());
    ProvidedService<platform::DataFolders> lent(world, folders);
    std::ofstream(folder.Path() / "hello.txt") << "hello";
    std::ofstream(folder.Path() / "bundle.json") << R"({"assets": {"font": "fonts/a.ttf"}})";

    std::string text = "unset";
    host->StartTask(Tarvex::Utils::GetStreamingAssetText(&world, "hello.txt", [&](const std::string& t) { text = t; }));
    EXPECT_EQ(text, "hello");
    {
        CapturedLog log;
        // text still holds "hello" from the read above, so finding it empty proves that the
        // callback ran for the missing file.
        host->StartTask(Tarvex::Utils::GetStreamingAssetData(&world, "missing.bin", [&](const std::string& t) { text = t; }));
        EXPECT_EQ(text, "") << "the callback gets what was read, even when nothing was";
        EXPECT_TRUE(log.Contains("[Tarvex]"));
    }

    std::shared_ptr<Tarvex::AssetBundle> bundle;
    host->StartTask(Tarvex::Utils::GetStreamingAssetBundle(&world, "bundle.json", [&](auto b) { bundle = b; }));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->FilePath("font"), (folder.Path() / "fonts/a.ttf").string());
    EXPECT_FALSE(bundle->Has("nope"));
}

TEST_F(FrameTasks, TypedStreamingAssetChecksTheRecordType) {
    ScratchFolder folder;
    Score record{7, "abc"};
    ASSERT_TRUE(Tarvex::Utils::SaveFile(&world, &record, "data.bin", folder.Path().string()));
    const std::string path = (folder.Path() / "data.bin").string();

    std::optional<Score> got;
    // This overload takes a full path and no world. The record is copied out in the callback, so
    // the later checks don't depend on how long the pointer stays valid.
    host->StartTask(Tarvex::Utils::GetStreamingAssetData<Score>(path, [&](const Score* r) { got = *r; }));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->player, "abc");

    CapturedLog log;
    bool called = false;
    host->StartTask(Tarvex::Utils::GetStreamingAssetData<Badge>(path, [&](const Badge*) { called = true; }));
    EXPECT_FALSE(called) << "an object of another type never reaches the callback";
    EXPECT_TRUE(log.Contains("[Tarvex]"));
}
