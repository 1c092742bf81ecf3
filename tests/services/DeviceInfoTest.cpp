// The device identity: what Init reads and how long it waits, and the user-id request, against the
// publisher test server over loopback.
#include "services/identity/DeviceInfo.h"
#include "services/identity/TarvexSDK.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "platform/device/ScriptedCompanionLibrary.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/http/HttpSystem.h"
#include "platform/http/LoopbackTestKit.h"
#include "shell/persistence/Base64.h"
#include "platform/storage/PreferenceStore.h"
#include "publisher-server/PublisherServer.h"
#include "shell/persistence/OfflineData.h"
#include "shell/persistence/SaveString.h"
#include "support/CapturedLog.h"
#include "support/ProvidedService.h"

using Tarvex::SDK::DeviceInfo;
using Tarvex::SDK::SaveString;

namespace {

// Checks how a DeviceInfo gets its values: from the device and the stored user id in Init, then
// from the server in RequestingTXUID. Both are tasks, so the fixture starts them on a component
// and ticks the world until they end. Run is for real HTTP and stops at a time limit, while
// RunVirtual counts fixed frames, which lets a test measure how long Init waits. The last test
// leaves DeviceInfo aside and calls the static TarvexSDK functions, which find the device through
// the world they are given.
class DeviceIdentity : public ::testing::Test {
protected:
    // Tasks are started on a component, so this empty one exists just to run them.
    class Host : public engine::Component {};

    DeviceIdentity() {
        world.SetService<platform::PreferenceStore>(&prefs);
        // The constructor body runs after all members are built, so the pump can take the queue
        // that is declared further down.
        world.AddSystem(std::make_unique<platform::DeliveryPump>(deliveries));
    }

    bool Run(engine::Task task, double limitSeconds = 10) {
        engine::TaskHandle handle = host->StartTask(std::move(task));
        return loopback::RunFramesUntil(world, [&] { return handle.IsDone(); }, limitSeconds);
    }
    // Ticks quarter-second frames until the task ends; false after `frames` frames.
    bool RunVirtual(engine::Task task, int frames) {
        engine::TaskHandle handle = host->StartTask(std::move(task));
        // With `frames` at 0 the loop does not run, so the task has to finish inside StartTask for
        // the result to be true.
        for (int i = 0; i < frames && handle.IsRunning(); ++i) world.Tick(0.25f);
        return handle.IsDone();
    }

    // Declared before the world and so destroyed after it, because the world holds a pointer to
    // this store.
    platform::MemoryPreferenceStore prefs;
    engine::World world;
    platform::HttpSystem* http = world.AddSystem(std::make_unique<platform::HttpSystem>());
    platform::WorldClock clock{world};
    platform::DeliveryQueue deliveries{clock};
    platform::ScriptedDevice device{deliveries, 7};
    platform::ScriptedCompanionLibrary companion;
    Host* host = world.CreateScene("S")->CreateNode("N")->AddComponent<Host>();
};

}  // namespace

TEST_F(DeviceIdentity, InitTakesTheAnswerOrGivesUpAfterThreeSeconds) {
    struct Case {
        platform::AdvertisingIdMode mode;
        bool trackingEnabled;
        const char* expectedId;  // null: the seeded id
        int limited;
        int maxFrames;  // quarter seconds
    };
    // The frame limits prove the waiting time. 13 frames of 0.25 s are 3.25 s, just past the
    // three-second limit, and 0 frames means Init must end without waiting when the device cannot
    // ask. Without an answer the id is a placeholder and tracking counts as limited, even where
    // the script allows it.
    const Case cases[] = {
        {platform::AdvertisingIdMode::ANSWERS, true, nullptr, 0, 2},
        {platform::AdvertisingIdMode::ANSWERS, false, nullptr, 1, 2},
        {platform::AdvertisingIdMode::NEVER_ANSWERS, true, DeviceInfo::UNKNOWN_BEFORE_ANSWER, 1, 13},
        {platform::AdvertisingIdMode::CANNOT_ASK, true, DeviceInfo::UNKNOWN_CANNOT_ASK, 1, 0},
    };
    // Stored before any Init, which is where each new DeviceInfo picks it up.
    Tarvex::OfflineData(&world).SetString(SaveString::TXUID, "tx-stored");
    for (const Case& c : cases) {
        device.Script().advertisingIdMode = c.mode;
        device.Script().advertisingId.trackingEnabled = c.trackingEnabled;
        device.Script().advertisingId.id = "ad-id";
        // Each row needs a new object, since Init does its work only once per DeviceInfo.
        DeviceInfo info(world, device, &companion, clock);
        int called = 0;
        EXPECT_TRUE(RunVirtual(info.Init([&] { ++called; }), c.maxFrames)) << static_cast<int>(c.mode);
        EXPECT_EQ(called, 1);
        EXPECT_EQ(info.AdvertisingID(), c.expectedId ? c.expectedId : "ad-id");
        EXPECT_EQ(info.LimitedAdTrackingInteger(), c.limited);
        EXPECT_EQ(info.TXUID(), "tx-stored");
        EXPECT_EQ(info.DeviceModel(), device.DeviceModel());
        EXPECT_EQ(info.OsVersion(), device.OperatingSystem());
        EXPECT_EQ(info.Platform(), "Android");
        EXPECT_EQ(info.Country(), "VN");
        // The second Init must still end, within one frame, but without calling back.
        EXPECT_TRUE(RunVirtual(info.Init([&] { ++called; }), 1));
        EXPECT_EQ(called, 1) << "Init runs once";
    }
}

TEST_F(DeviceIdentity, UserIdIsReadFromJsonAndFromTheOldTextForm) {
    // The key matches in any letter case, and a value that is not text, another key or an array
    // gives an empty id. Text that is not valid JSON is still searched for the old form, so
    // "txuid:abc" and the JSON with its closing quote and brace cut off both give "abc".
    const std::pair<const char*, const char*> cases[] = {
        {R"({"txuid":"abc"})", "abc"},   {R"({"TxUid":"abc","x":1})", "abc"}, {R"({"other":"abc"})", ""},
        {R"({"txuid":5})", ""},          {R"(["txuid","abc"])", ""},          {"txuid:abc", "abc"},
        {R"({"txuid":"abc)", "abc"},     {"nonsense", ""},                    {"", ""},
    };
    for (auto [body, expected] : cases) EXPECT_EQ(DeviceInfo::ParseTXUID(body), expected) << body;
}

TEST_F(DeviceIdentity, UserIdIsObtainedFromTheServerAndStored) {
    publisher::PublisherServer server{{loopback::TOKEN, ""}};
    ASSERT_TRUE(server.Start());
    Tarvex::GameInfo info;
    // GameInfo carries the server address in Base64, so the plain loopback address is encoded
    // first.
    info.apiURL = Tarvex::Utils::EncodeBase64(server.BaseUrl());
    info.playerAuthAPI = "player/auth";
    info.tarvexToken = loopback::TOKEN;
    device.Script().advertisingId.trackingEnabled = false;  // limited: the advertising id is not sent

    DeviceInfo identity(world, device, &companion, clock);
    // Init runs first because the request sends the device values it reads. It also has to accept
    // an empty callback.
    ASSERT_TRUE(Run(identity.Init({})));
    // A start value that cannot pass the "tx-" check below, so a callback that never comes is
    // noticed.
    std::string answered = "<none>";
    CapturedLog log;
    ASSERT_TRUE(Run(identity.RequestingTXUID(info, http->Client(), [&](const std::string& id) { answered = id; })));
    EXPECT_FALSE(answered.empty());
    EXPECT_EQ(answered.rfind("tx-", 0), 0u) << answered;
    EXPECT_EQ(identity.TXUID(), answered);
    // The id is also written to the save, from which a later Init can read it.
    EXPECT_EQ(Tarvex::OfflineData(&world).GetString(SaveString::TXUID), answered);
    EXPECT_FALSE(identity.IsRequestingTXUID());

    const auto asked = server.Requests("player/auth");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Header("Tarvex-Token"), "<valid>");
    // ordered_json keeps the keys as they were sent, so the comparison below checks their order as
    // well as their names.
    const auto body = nlohmann::ordered_json::parse(asked[0].body);
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"advertisingId", "developerDeviceId", "bundleId", "platform", "country",
                                              "device", "osVersion", "txUid", "facebookId"}));
    EXPECT_EQ(body["advertisingId"], "");
    EXPECT_EQ(body["developerDeviceId"], identity.DeveloperDeviceID());
    // Goes through the lines of every log level, since the device id must not appear in any of
    // them.
    for (const auto& [level, line] : log.lines)
        EXPECT_EQ(line.find(identity.DeveloperDeviceID()), std::string::npos) << "device ids stay out of the log";

    // A failing server leaves the id as it was.
    server.SetFailure("player/auth", publisher::Failure(publisher::FailureKind::HTTP_STATUS, 503));
    ASSERT_TRUE(Run(identity.RequestingTXUID(info, http->Client(), [&](const std::string& id) { answered = id; })));
    // `answered` still holds the first id unless the callback changes it, so this and the next
    // check fail if the error replaced or emptied either one.
    EXPECT_EQ(identity.TXUID(), answered);
    EXPECT_FALSE(answered.empty());
    EXPECT_TRUE(log.Contains("503 - Authen Error with message: "));
}

TEST_F(DeviceIdentity, TheStaticFaceAnswersSafelyWithoutADeviceAndAsksTheWorldsDeviceWhenThereIsOne) {
    using Tarvex::SDK::TarvexSDK;
    // Tries no world at all and then a world without a device service: the fixture owns a device
    // but has not lent it yet. The casts give both entries the one type the list needs.
    for (const engine::World* bare : {static_cast<const engine::World*>(nullptr), static_cast<const engine::World*>(&world)}) {
        EXPECT_FALSE(TarvexSDK::IsInternetConnected(bare));
        EXPECT_FALSE(TarvexSDK::IsAppInstalled(bare, "com.other.game"));
        EXPECT_EQ(TarvexSDK::GetCountryCode(bare), "");
        TarvexSDK::ShowToast(bare, "nobody sees this");
    }

    device.Script().installedPackages = {"com.other.game"};
    // From here until the end of the test the world has a device and a companion library, so the
    // same calls now get real answers.
    ProvidedService<platform::Device> lentDevice(world, device);
    ProvidedService<platform::CompanionLibrary> lentCompanion(world, companion);
    EXPECT_TRUE(TarvexSDK::IsInternetConnected(&world));
    EXPECT_TRUE(TarvexSDK::IsAppInstalled(&world, "com.other.game"));
    EXPECT_FALSE(TarvexSDK::IsAppInstalled(&world, "com.missing"));
    // This call gives the country in lower case, while DeviceInfo::Country gives "VN".
    EXPECT_EQ(TarvexSDK::GetCountryCode(&world), "vn");
    CapturedLog log;
    // A failing library shows up as an empty code for the caller, with its message in the log.
    companion.SetFailure("bridge down");
    EXPECT_EQ(TarvexSDK::GetCountryCode(&world), "");
    EXPECT_TRUE(log.Contains("bridge down"));
}
