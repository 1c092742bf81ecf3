/*
 * Checks OfflineData as a thin layer over the preference store of a world. Values written through
 * it are read back both from the store and through the layer, which pins down how booleans are
 * stored. The other tests cover empty keys, a world without a provided store, and no world at all.
 */
#include "shell/persistence/OfflineData.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "platform/storage/PreferenceStore.h"
#include "support/CapturedLog.h"

using Tarvex::OfflineData;

class OfflineDataTest : public testing::Test {
protected:
    // The world is handed the store's address, so the store is declared first and outlives the
    // world.
    OfflineDataTest() { world.SetService<platform::PreferenceStore>(&store); }
    platform::MemoryPreferenceStore store;
    engine::World world;
    const OfflineData saves{&world};
};

TEST_F(OfflineDataTest, ValuesGoToTheWorldsStore) {
    saves.SetInt("SAVE_MONEY", 800);
    saves.SetString("TXUID", "u-9");
    saves.SetBool("hasShowRate", true);
    saves.SetBool("Hat_Unlock", false);

    EXPECT_EQ(store.GetInt("SAVE_MONEY", 0), 800);
    EXPECT_EQ(store.GetString("TXUID", ""), "u-9");
    // Booleans are stored as integers. The default of -1 tells a stored false, which is 0, from a
    // key that was never written.
    EXPECT_EQ(store.GetInt("hasShowRate", -1), 1);
    EXPECT_EQ(store.GetInt("Hat_Unlock", -1), 0);
    EXPECT_TRUE(saves.ContainsKey("TXUID"));
    EXPECT_FALSE(saves.ContainsKey("LANGUAGE"));
    EXPECT_EQ(saves.GetInt("SAVE_MONEY"), 800);
    EXPECT_EQ(saves.GetString("TXUID"), "u-9");
    EXPECT_EQ(saves.GetInt("TIMEOPENGIFT", 1), 1);
    EXPECT_EQ(saves.GetString("CFGID", "localConfig"), "localConfig");
}

TEST_F(OfflineDataTest, BooleanIsTrueOnlyForExactlyOne) {
    store.SetInt("one", 1);
    store.SetInt("two", 2);
    store.SetInt("zero", 0);
    struct Case {
        const char* key;
        bool defaultValue;
        bool expected;
    };
    // The default applies only when nothing is stored or the key is empty: "two" holds 2, so it
    // reads as false although its default is true.
    const Case cases[] = {
        {"one", false, true},      {"two", true, false},      {"zero", true, false},
        {"missing", true, true},   {"missing", false, false}, {"", true, true},
    };
    for (const Case& c : cases) EXPECT_EQ(saves.GetBool(c.key, c.defaultValue), c.expected) << c.key;
}

TEST_F(OfflineDataTest, EmptyKeyNeverReachesTheStore) {
    CapturedLog log;
    saves.SetInt("", 3);
    saves.SetString("", "x");
    saves.SetBool("", true);
    EXPECT_FALSE(store.Has(""));
    // One line for each call: SetBool must not log a second time, even though it stores an
    // integer.
    ASSERT_EQ(log.lines.size(), 3u);
    for (const auto& [level, line] : log.lines) EXPECT_EQ(level, engine::LogLevel::ERROR) << line;
    EXPECT_EQ(log.lines[1].second, "[Tarvex]TarvexOfflineData - SetString: Key can't null");

    EXPECT_EQ(saves.GetInt("", 7), 7);
    EXPECT_EQ(saves.GetString("", "fallback"), "fallback");
    EXPECT_FALSE(saves.ContainsKey(""));
}

TEST(OfflineDataDefaultStore, AWorldWithoutAStoreGetsOneOfItsOwnAndNoWorldStoresNothing) {
    {
        engine::World first;
        OfflineData(&first).SetInt("CURRENTPERCENT", 30);
        EXPECT_EQ(OfflineData(&first).GetInt("CURRENTPERCENT"), 30);
        // A second world that lives at the same time as the first must not see the value just
        // written.
        engine::World second;
        EXPECT_FALSE(OfflineData(&second).ContainsKey("CURRENTPERCENT")) << "nothing leaks from one world to another";
    }
    CapturedLog log;
    const OfflineData none(nullptr);
    none.SetInt("CURRENTPERCENT", 30);
    EXPECT_EQ(none.GetInt("CURRENTPERCENT", 5), 5);
    EXPECT_FALSE(none.ContainsKey("CURRENTPERCENT"));
    EXPECT_TRUE(log.Contains("no save store outside a world"));
}
