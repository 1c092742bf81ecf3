/*
 * Checks how the game's configuration and build information are read from JSON text and from
 * installed files. The GameConfig tests parse short documents in place and look at defaults, at
 * rejection with an error, and at a round trip through ToJson. One of them compares the installed
 * binary default with its JSON source and with the scene list, so it depends on the data under
 * GAME_DATA_DIR. The GameInfo test writes its own files to a scratch folder, then loads the
 * installed one while environment variables are overridden.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <set>

#include "engine/scene/SceneManager.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolders.h"
#include "services/config/GameConfig.h"
#include "services/config/GameInfo.h"
#include "shell/persistence/SaveFiles.h"
#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"

using Tarvex::GameConfig;

TEST(GameConfig, MissingOrNullKeysKeepTheDefaultsAndUnknownOnesAreIgnored) {
    GameConfig config;
    std::string error;
    // A null value counts as an absent key, so reviewLevel stays at 5 rather than becoming 0 or an
    // error. The unknown key holds an array to show that it is skipped whatever its type.
    ASSERT_TRUE(GameConfig::Parse(R"({"reviewLevel":null,"newKey":[1],"showAds":false})", config, error)) << error;
    EXPECT_EQ(config.cfgId, "localConfig");
    EXPECT_EQ(config.pushNotificationMinLevel, 15);
    EXPECT_EQ(config.reviewLevel, 5);
    EXPECT_FALSE(config.showCrossPromote);
    EXPECT_FALSE(config.levelsData);
    EXPECT_FALSE(config.adsFrequencyDef);
    EXPECT_TRUE(config.hasPoop);
    EXPECT_FALSE(config.showAds);

    // A nested object is filled key by key too: Interstitial takes the 30 given here, while the
    // absent NumOfRetry reads 2.
    ASSERT_TRUE(GameConfig::Parse(R"({"adsFrequencyDef":{"Interstitial":30}})", config, error));
    EXPECT_EQ(config.adsFrequencyDef->Interstitial, 30);
    EXPECT_EQ(config.adsFrequencyDef->NumOfRetry, 2);
}

TEST(GameConfig, AWrongTypeRejectsTheDocumentNamingTheField) {
    // Each row pairs a document with text that the error must contain. In the last two rows that
    // text is no field name: an array at the root is reported as not being an object, and the
    // missing closing brace as bad JSON. The rows with 5.5 and 99999999999 hold real JSON numbers,
    // but one has a fraction and the other is beyond a 32-bit int.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"cfgId":5})", "cfgId"},
        {R"({"reviewLevel":"5"})", "reviewLevel"},
        {R"({"reviewLevel":5.5})", "reviewLevel"},
        {R"({"pushNotificationMinLevel":99999999999})", "pushNotificationMinLevel"},
        {R"({"pushNotificationMinLevel":18446744073709551615})", "pushNotificationMinLevel"},  // -1 if read signed
        {R"({"showAds":"yes"})", "showAds"},
        {R"({"levelsData":"Sample"})", "levelsData"},
        {R"({"levelsData":[]})", "levelsData"},
        {R"({"levelsData":["A",""]})", "levelsData"},
        {R"({"adsFrequencyDef":{"Banner":"0"}})", "Banner"},
        {R"([1,2])", "object"},
        {R"({"cfgId":"x")", "JSON"},
    };
    for (const auto& [json, field] : cases) {
        GameConfig config;
        // A marker that differs from the default, so that a Parse which wrote to its output before
        // failing, or reset it, would be noticed below.
        config.cfgId = "untouched";
        std::string error;
        EXPECT_FALSE(GameConfig::Parse(json, config, error)) << json;
        EXPECT_NE(error.find(field), std::string::npos) << json << " -> " << error;
        EXPECT_EQ(config.cfgId, "untouched") << json;
    }
}

TEST(GameConfig, WritesWhatItReads) {
    GameConfig config;
    config.cfgId = "c";
    config.debugCode = "sos";
    config.levelsData = std::vector<std::string>{"L1", "L2"};
    config.adsFrequencyDef = Tarvex::AdsFrequencyDef{1, 2, 3, 4, 5};
    config.hasPoop = false;
    GameConfig back;
    std::string error;
    ASSERT_TRUE(GameConfig::Parse(config.ToJson(), back, error)) << error;
    EXPECT_EQ(back.ToJson(), config.ToJson());
    // Pins the order of the keys, which the comparison above cannot do because both of its sides
    // come from the same writer.
    EXPECT_TRUE(config.ToJson().starts_with(R"({"cfgId":"c","pushNotificationMinLevel":15,)"));
}

TEST(GameConfig, TheInstalledDefaultMatchesItsSource) {
    std::string bytes, source, error;
    ASSERT_TRUE(platform::ReadFileBytes(std::string(GAME_DATA_DIR) + "/Config/data.bin", bytes, &error)) << error;
    ASSERT_TRUE(platform::ReadFileBytes(std::string(GAME_DATA_DIR) + "/Config/default-config.json", source, &error));
    auto installed = Tarvex::Utils::ConvertByteArrayToSerializeObject<GameConfig>(bytes);
    ASSERT_TRUE(installed.ok && installed.value) << installed.error;
    GameConfig expected;
    ASSERT_TRUE(GameConfig::Parse(source, expected, error)) << error;
    // Both sides have been parsed and written again, so spacing and key order in the source file
    // do not count, only the values.
    EXPECT_EQ(installed.value->ToJson(), expected.ToJson()) << "run tools/make_default_config.py";
    // The sets below dereference levelsData, so it has to be present as well as filled.
    ASSERT_TRUE(installed.value->levelsData && !installed.value->levelsData->empty());

    // Offline the installed list is what is played: a shipped level missing from it is never seen,
    // and a listed name that is no scene plays the fallback level.
    engine::World world;
    engine::SceneManager scenes(world, GAME_DATA_DIR);
    const std::vector<std::string>& built = scenes.ScenesInBuild();
    // At least the application scene and one level: this keeps begin() + 1 in range and the
    // shipped set from being empty.
    ASSERT_GT(built.size(), 1u);
    const std::set<std::string> shipped(built.begin() + 1, built.end());  // the first is the application scene
    const std::set<std::string> listed(installed.value->levelsData->begin(), installed.value->levelsData->end());
    // As sets, the two lists are compared by membership alone; the order of the levels is free.
    EXPECT_EQ(listed, shipped) << "data/Config/default-config.json levelsData and data/Scenes/list.json";
}

TEST(GameInfo, ReadsTheDataFileAndTakesSecretsFromTheEnvironment) {
    ScratchFolder folder;
    std::ofstream(folder.Path() / "info.json") << R"({"apiURL":"aHR0cDovL2FwaS8=","buildNumber":"42","tarvexToken":""})";
    Tarvex::GameInfo info;
    std::string error;
    ASSERT_TRUE(Tarvex::GameInfo::Load(folder.Path() / "info.json", info, error)) << error;
    // apiURL is kept as Base64 text in the file, and ApiBase returns it decoded.
    EXPECT_EQ(info.ApiBase(), "http://api/");
    EXPECT_EQ(info.ParsedBuildNumber(), 42);
    // Digits followed by a letter give no number at all, not the leading 4.
    info.buildNumber = "4x";
    EXPECT_FALSE(info.ParsedBuildNumber());

    // The build number must be a JSON string, so a bare 42 fails the load. The error has to name
    // both the field and the file.
    std::ofstream(folder.Path() / "bad.json") << R"({"buildNumber":42})";
    EXPECT_FALSE(Tarvex::GameInfo::Load(folder.Path() / "bad.json", info, error));
    EXPECT_NE(error.find("buildNumber"), std::string::npos);
    EXPECT_NE(error.find("bad.json"), std::string::npos);

    // The installed file carries no secrets; the environment supplies them.
    const platform::DataFolders installed({}, GAME_DATA_DIR);
    {
        // The inner block ends this override before the next one for the same variable begins, so
        // the two never overlap.
        ScopedEnv noToken("TARVEX_TOKEN", nullptr);
        ASSERT_TRUE(Tarvex::GameInfo::LoadInstalled(installed, info, error)) << error;
        EXPECT_EQ(info.tarvexToken, "");
    }
    ScopedEnv token("TARVEX_TOKEN", "from-env");
    ScopedEnv attribution("GAME_ATTRIBUTION_KEY", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    ASSERT_TRUE(Tarvex::GameInfo::LoadInstalled(installed, info, error));
    EXPECT_EQ(info.tarvexToken, "from-env");
    EXPECT_EQ(info.attributionKey, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    // The API path has no leading slash and is appended to the base, so the base must end with
    // one.
    EXPECT_TRUE(info.ApiBase().ends_with("/"));
    EXPECT_EQ(info.remoteConfigAPI, "game/config");
}
