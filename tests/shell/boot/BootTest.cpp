// The boot of the whole game from data/: offline on the installed configuration, and online against
// the publisher test server in the process.
#include <gtest/gtest.h>

#include "ads/AdMediation.h"
#include "publisher-server/PublisherServer.h"
#include "services/xpromo/CrossPromo.h"
#include "shell/GameRig.h"
#include "shell/boot/SplashScreen.h"
#include "shell/persistence/Base64.h"
#include "shell/persistence/OfflineData.h"
#include "shell/view/UIManager.h"

namespace {

// Boots the whole game on virtual time and checks what the player gets first, which configuration
// is in force and when ads and tracking events come. The offline test steps through the splash by
// the clock. The others use a fixture that loads the installed game info, redirects it to a local
// publisher server and gives that server a configuration with values of its own.
// ExpectServerConfiguration then looks for those values in the systems they are spread to, both
// for a boot that is online from the start and for a configuration that arrives during a level.
SplashScreen* Splash() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->GetActiveView<SplashScreen>(UILayer::OVERLAY) : nullptr;
}

constexpr const char* TOKEN = "boot-test-token";

// The publisher test server handing out its own configuration.
struct Online : ::testing::Test {
    publisher::PublisherServer server{{TOKEN, ""}};
    Tarvex::GameInfo info;

    void SetUp() override {
        ASSERT_TRUE(server.Start());
        // ExpectServerConfiguration repeats these values, so the two change together. For instance
        // reviewLevel 9 is looked for as RatingMinLevel and Interstitial 33 in the ad frequency.
        server.SetDocument("current.json",
                           R"({"cfgId":"server-cfg","pushNotificationMinLevel":11,"debugCode":"xyz","reviewLevel":9,)"
                           R"("showCrossPromote":true,"levelsData":["PullPin02","Sample","PullPin01"],)"
                           R"("adsFrequencyDef":{"Banner":0,"Interstitial":33,"RetryTime":2,"WaitingTime":2,"NumOfRetry":2},)"
                           R"("hasPoop":false,"showAds":false})");
        std::string error;
        ASSERT_TRUE(Tarvex::GameInfo::Load(std::filesystem::path(GAME_DATA_DIR) / Tarvex::GameInfo::INSTALLED_PATH, info,
                                           error))
            << error;
        // Only the address and the token differ from the installed game info; the token is the one
        // the server was built with.
        info.apiURL = Tarvex::Utils::EncodeBase64(server.BaseUrl());
        info.tarvexToken = TOKEN;
    }
    // What every configuration is spread to.
    static void ExpectServerConfiguration(GameRig& rig) {
        GameApplication* app = rig.App();
        EXPECT_EQ(*app->levelList, (std::vector<std::string>{"PullPin02", "Sample", "PullPin01"}));
        EXPECT_FALSE(app->isShowAds);
        EXPECT_FALSE(app->hasPoop);
        EXPECT_EQ(app->RatingMinLevel, 9);
        EXPECT_EQ(app->PushNotificationMinLevel, 11);
        EXPECT_EQ(app->GetDebugCode(), "xyz");
        EXPECT_EQ(Tarvex::SDK::Tracking::Of(&rig.world)->CfgId(), "server-cfg");
        // The id is looked for in the offline data as well as in tracking, so it has to be stored
        // and not just held in memory.
        EXPECT_EQ(Tarvex::OfflineData(&rig.world).GetString("CFGID"), "server-cfg");
        EXPECT_TRUE(Tarvex::CrossPromo::Instance()->IsEnableCP());
        EXPECT_EQ(Ads::AdMediation::Instance()->AdsFrequency().Interstitial, 33);
    }
};

}  // namespace

TEST(Boot, OfflineTheFirstLevelBeginsAfterTheSplashOnTheInstalledConfiguration) {
    GameRig rig;
    rig.Seconds(1.1);
    ASSERT_NE(Splash(), nullptr) << "the splash comes first and has faded in";
    EXPECT_EQ(rig.Tracked(), (std::vector<std::string>{"loading_start", "open"}));
    // Seconds rounds to whole frames: 1.1 s is 70 frames and 1.8 s is 115, so the clock stands at
    // 185 / 64, about 2.89 s, just short of the 3 s splash.
    rig.Seconds(1.8);
    EXPECT_NE(Splash(), nullptr) << "everything was ready within a second, the splash still stays 3 s";
    EXPECT_EQ(rig.Host(), nullptr);
    ASSERT_TRUE(rig.UntilLevelBegun(1, 10));
    const double begun = rig.Now();
    EXPECT_GE(begun, 3 + 1) << "3 s of splash, then its fade-out";
    EXPECT_EQ(Splash(), nullptr);
    EXPECT_EQ(rig.Host()->levelName, "Sample");
    // The first scene in the build is not a level, so the comparison starts from the second.
    const std::vector<std::string>& shipped = rig.game.scenes->ScenesInBuild();
    EXPECT_EQ(*rig.App()->levelList, std::vector<std::string>(shipped.begin() + 1, shipped.end()))
        << "the installed configuration, which plays every level the game ships";
    EXPECT_EQ(rig.Tracked(), (std::vector<std::string>{"loading_start", "open", "loading_end", "level_attempts_1"}));
    EXPECT_EQ(rig.Boot()->ConfigCount(), 1);
    EXPECT_TRUE(Ads::AdMediation::Instance()->ShouldShowBanner()) << "the banner is asked for at the end";
    ASSERT_EQ(rig.Ads().Journal().Count("InitializeSdk"), 1u);
    EXPECT_GE(rig.Ads().Journal().TimesOf("InitializeSdk")[0], begun - 1e-6) << "ads come after the first level";
    EXPECT_EQ(Tarvex::OfflineData(&rig.world).GetString("BUILD_NUMBER"), rig.Boot()->GameInfo().buildNumber);
}

TEST_F(Online, TheServersConfigurationIsTakenAndSpread) {
    GameRig rig(info, true);
    // The limit is virtual time: 30 s is 1920 frames. Each sleeps 200 microseconds when online,
    // which leaves the server at least 0.38 s of real time to answer.
    ASSERT_TRUE(rig.UntilLevelBegun(1, 30));
    EXPECT_EQ(rig.Host()->levelName, "PullPin02") << "the server's list";
    ExpectServerConfiguration(rig);
    EXPECT_EQ(server.Requests("game/config").size(), 1u);
    ASSERT_EQ(server.Requests("player/auth").size(), 1u);
    EXPECT_EQ(rig.Boot()->DeviceIdentity()->TXUID(), "tx-1") << "the user id the server handed out";
    EXPECT_EQ(rig.Ads().UserId(), "tx-1");
}

TEST_F(Online, AConfigurationArrivingMidLevelKeepsTheLevelBeingPlayed) {
    GameRig rig(info, false);  // the network is down at the start
    ASSERT_TRUE(rig.UntilLevelBegun(1, 30));
    ASSERT_EQ(rig.Host()->levelName, "Sample");
    EXPECT_TRUE(server.Requests().empty()) << "offline, nothing asks the server";

    rig.game.standIns->SetOnline(true);
    rig.online = true;
    rig.world.SetApplicationFocus(true);  // the player comes back with a network
    // The installed configuration was the first, so a count of 2 means the server's has been taken
    // as well.
    ASSERT_TRUE(rig.Until([&] { return rig.Boot()->ConfigCount() == 2; }, 30));
    ExpectServerConfiguration(rig);
    // Sample is at index 1 of PullPin02, Sample, PullPin01. A position kept from the old list
    // would point at another level.
    EXPECT_EQ(rig.App()->levelIndexPos, 1) << "the position follows the level being played";
    EXPECT_EQ(rig.Host()->levelName, "Sample");

    rig.Game()->SetWin();
    // One frame lets the win be handled before the saved levels are read.
    rig.Frames(1);
    EXPECT_EQ(rig.App()->savedLevelHashes.count(GameApplication::LevelHash::Of("Sample")), 1u)
        << "the win records the level that was played";
    EXPECT_EQ(rig.App()->savedLevelHashes.size(), 1u);
    EXPECT_EQ(rig.App()->GetLevelName(), "PullPin01") << "the level after it in the new list";
}

TEST_F(Online, AConfigurationThatDoesNotArriveFallsBackToTheInstalledOne) {
    // Only the configuration request is made to fail; player/auth still answers, which is why the
    // user id is expected below.
    server.SetFailure("game/config", publisher::Failure(publisher::FailureKind::HTTP_STATUS, 500));
    GameRig rig(info, true);
    ASSERT_TRUE(rig.UntilLevelBegun(1, 30)) << "the boot goes on without the server's configuration";
    EXPECT_EQ(rig.Boot()->ConfigCount(), 1);
    EXPECT_EQ(rig.Host()->levelName, "Sample") << "the installed list";
    EXPECT_EQ(Tarvex::SDK::Tracking::Of(&rig.world)->CfgId(), "localConfig");
    EXPECT_EQ(rig.Boot()->DeviceIdentity()->TXUID(), "tx-1") << "the user id still came";
}
