#include "shell/persistence/OfflineData.h"

#include <gtest/gtest.h>

#include "support/CapturedLog.h"
#include "platform/storage/PreferenceStore.h"

using Tarvex::OfflineData;

class OfflineDataTest : public testing::Test {
protected:
    void SetUp() override { OfflineData::SetStore(&store); }
    void TearDown() override { OfflineData::SetStore(nullptr); }
    platform::MemoryPreferenceStore store;
};

TEST_F(OfflineDataTest, ValuesGoToTheInstalledStore) {
    OfflineData::SetInt("SAVE_MONEY", 800);
    OfflineData::SetString("TXUID", "u-9");
    OfflineData::SetBool("hasShowRate", true);
    OfflineData::SetBool("Hat_Unlock", false);

    EXPECT_EQ(store.GetInt("SAVE_MONEY", 0), 800);
    EXPECT_EQ(store.GetString("TXUID", ""), "u-9");
    EXPECT_EQ(store.GetInt("hasShowRate", -1), 1);
    EXPECT_EQ(store.GetInt("Hat_Unlock", -1), 0);
    EXPECT_TRUE(OfflineData::ContainsKey("TXUID"));
    EXPECT_FALSE(OfflineData::ContainsKey("LANGUAGE"));
    EXPECT_EQ(OfflineData::GetInt("SAVE_MONEY"), 800);
    EXPECT_EQ(OfflineData::GetString("TXUID"), "u-9");
    EXPECT_EQ(OfflineData::GetInt("TIMEOPENGIFT", 1), 1);
    EXPECT_EQ(OfflineData::GetString("CFGID", "localConfig"), "localConfig");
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
    const Case cases[] = {
        {"one", false, true},      {"two", true, false},      {"zero", true, false},
        {"missing", true, true},   {"missing", false, false}, {"", true, true},
    };
    for (const Case& c : cases) EXPECT_EQ(OfflineData::GetBool(c.key, c.defaultValue), c.expected) << c.key;
}

TEST_F(OfflineDataTest, EmptyKeyNeverReachesTheStore) {
    CapturedLog log;
    OfflineData::SetInt("", 3);
    OfflineData::SetString("", "x");
    OfflineData::SetBool("", true);
    EXPECT_FALSE(store.Has(""));
    ASSERT_EQ(log.lines.size(), 3u);
    for (const auto& [level, line] : log.lines) EXPECT_EQ(level, engine::LogLevel::ERROR) << line;
    EXPECT_EQ(log.lines[1].second, "[Tarvex]TarvexOfflineData - SetString: Key can't null");

    EXPECT_EQ(OfflineData::GetInt("", 7), 7);
    EXPECT_EQ(OfflineData::GetString("", "fallback"), "fallback");
    EXPECT_FALSE(OfflineData::ContainsKey(""));
}

TEST(OfflineDataDefaultStore, WorksBeforeTheLauncherInstallsOne) {
    OfflineData::SetStore(nullptr);
    OfflineData::SetInt("CURRENTPERCENT", 30);
    EXPECT_EQ(OfflineData::GetInt("CURRENTPERCENT"), 30);
}
