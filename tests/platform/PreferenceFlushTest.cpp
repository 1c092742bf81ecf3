/*
 * Runs a file-backed preference store inside a ticking world to see when changes reach the disk: a
 * short delay after the change, at once on a pause, and again later when a write has failed. What
 * is on disk is read through a second store opened on the same file, since the world's store would
 * answer from memory. Failures are followed through the world's SaveStatus.
 */
#include "platform/storage/PreferenceFlush.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/storage/PreferenceStore.h"
#include "platform/storage/SaveStatus.h"
#include "support/CapturedLog.h"
#include "support/ScratchFolder.h"

using platform::FilePreferenceStore;

namespace {

// A world whose preference store is a file, written by the frame loop as in the game.
struct FlushedWorld {
    explicit FlushedWorld(std::filesystem::path file) : file(std::move(file)) {
        // Written with this-> because the parameter of the same name has already been moved from.
        store = world.AddService<platform::PreferenceStore>(std::make_unique<FilePreferenceStore>(this->file));
        world.AddSystem(std::make_unique<platform::PreferenceFlush>());
    }
    // What another process would read from the disk now.
    int OnDisk(const char* key) const { return FilePreferenceStore(file).GetInt(key, -1); }
    void Frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) world.Tick(dt);
    }

    std::filesystem::path file;
    engine::World world;
    platform::PreferenceStore* store = nullptr;
};

}  // namespace

TEST(PreferenceFlush, TheFrameLoopWritesAChangeAFractionOfASecondLater) {
    ScratchFolder folder;
    FlushedWorld w(folder.Path() / "prefs.json");
    w.Frames(2);
    w.store->SetInt("SAVE_MONEY", 10000);
    // The checks at 0.2 s and 0.3 s lie on either side of the store's delay of 0.25 s, so rounding
    // in the summed steps does not matter.
    w.Frames(4);  // 0.2 s
    EXPECT_EQ(w.OnDisk("SAVE_MONEY"), -1) << "a burst of changes is one write, not one per change";
    w.Frames(2);  // 0.3 s
    EXPECT_EQ(w.OnDisk("SAVE_MONEY"), 10000);
    EXPECT_EQ(platform::SaveStatus::Of(w.world).FailureCount(), 0);
}

TEST(PreferenceFlush, APauseWritesAtOnceAfterThePauseHooksStoredTheirValues) {
    ScratchFolder folder;
    FlushedWorld w(folder.Path() / "prefs.json");
    struct SavesOnPause : engine::Component {
        void OnApplicationPause(bool paused) override {
            if (paused) GetWorld()->Service<platform::PreferenceStore>()->SetString("AUDIO_SETTING", "{}");
        }
    };
    w.world.CreateScene("App")->CreateNode("Sound")->AddComponent<SavesOnPause>();
    w.Frames(1);
    // No frame runs after this call, so the value is on disk only if the flush happened within it,
    // and after the component's hook had stored the value.
    w.world.SetApplicationPaused(true);
    EXPECT_EQ(FilePreferenceStore(w.file).GetString("AUDIO_SETTING", "none"), "{}");
}

TEST(PreferenceFlush, AFailedWriteIsReportedUntilAWriteSucceeds) {
    ScratchFolder folder;
    const auto later = folder.Path() / "later";
    FlushedWorld w(later / "prefs.json");  // the folder does not exist yet
    // A reference, so the checks further down see the state as it changes.
    const platform::SaveStatus& status = platform::SaveStatus::Of(w.world);
    {
        CapturedLog log;
        w.store->SetInt("SAVE_MONEY", 5);
        // 0.3 s, enough for the frame loop to make its first attempt, which fails.
        w.Frames(6);
        EXPECT_TRUE(status.IsFailing());
        EXPECT_NE(status.LastError().find("prefs.json"), std::string::npos) << status.LastError();
        // A direct attempt fails too and is counted, which gives the two failures expected at the
        // end.
        EXPECT_FALSE(platform::FlushPreferences(w.world));
        EXPECT_TRUE(log.Contains("Save failed"));
    }
    std::filesystem::create_directories(later);
    // 60 frames of 0.05 s make 3 s.
    w.Frames(60);  // the retry waits its longer delay
    EXPECT_FALSE(status.IsFailing()) << "the value reached the disk after all";
    EXPECT_EQ(w.OnDisk("SAVE_MONEY"), 5);
    EXPECT_GE(status.FailureCount(), 2) << "the failures stay counted for the run";
}
