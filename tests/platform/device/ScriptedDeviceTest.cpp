/*
 * Checks the device double and the companion library double, which stand in for identifiers,
 * reachability, installed packages, URLs, toasts and the country code. Only the advertising id is
 * answered later, through a delivery queue on a virtual clock; the other calls are checked right
 * after they are made. What a test scripts takes the place of what the seed would produce, and the
 * journal records outgoing actions with their time.
 */
#include "platform/device/ScriptedDevice.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>

#include "platform/device/ScriptedCompanionLibrary.h"

using platform::AdvertisingIdAnswer;
using platform::AdvertisingIdMode;
using platform::NetworkReachability;
using platform::ScriptedDevice;

namespace {

struct DeviceFixture : ::testing::Test {
    platform::VirtualClock clock;
    platform::DeliveryQueue queue{clock};

    void Run(double seconds) {
        // Jumps the whole span in one step and pumps once, so a test that checks for an early
        // answer has to split the wait itself.
        clock.Advance(seconds);
        queue.Pump();
    }
};

}  // namespace

TEST_F(DeviceFixture, SeedMakesTheIdentifiersAndAScriptedOneWins) {
    ScriptedDevice a(queue, 7), b(queue, 7), c(queue, 8);
    EXPECT_EQ(a.DeviceUniqueIdentifier(), b.DeviceUniqueIdentifier());
    EXPECT_NE(a.DeviceUniqueIdentifier(), c.DeviceUniqueIdentifier());
    EXPECT_EQ(a.Script().advertisingId.id, b.Script().advertisingId.id);
    const std::string& guid = a.Script().advertisingId.id;
    ASSERT_EQ(guid.size(), 36u);
    for (size_t i = 0; i < guid.size(); ++i) {
        // Dashes at these places split 36 characters into groups of 8, 4, 4, 4 and 12, which
        // leaves 32 hex digits.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        EXPECT_EQ(guid[i] == '-', dash) << guid;
        if (!dash) {
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(guid[i]))) << guid;
        }
    }

    ScriptedDevice scripted(queue, 7, {.deviceUniqueIdentifier = "fixed-id"});
    EXPECT_EQ(scripted.DeviceUniqueIdentifier(), "fixed-id");
}

TEST_F(DeviceFixture, AdvertisingIdAnswersLateNeverOrCannotBeAsked) {
    struct Case {
        const char* name;
        AdvertisingIdMode mode;
        AdvertisingIdAnswer answer;
        bool accepted;
        bool answered;
    };
    const Case cases[] = {
        {"tracking on", AdvertisingIdMode::ANSWERS, {"ad-id-1", true, ""}, true, true},
        {"limited tracking", AdvertisingIdMode::ANSWERS, {"", false, "tracking limited"}, true, true},
        {"never answers", AdvertisingIdMode::NEVER_ANSWERS, {}, true, false},
        {"cannot ask", AdvertisingIdMode::CANNOT_ASK, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDevice device(queue, 1, {.advertisingIdMode = c.mode, .advertisingIdLatency = 2});
        // The script stays writable after construction. Without this line the device would answer
        // with the id made from its seed; the other modes deliver no answer, so theirs is left
        // alone.
        if (c.mode == AdvertisingIdMode::ANSWERS) device.Script().advertisingId = c.answer;
        std::optional<AdvertisingIdAnswer> got;
        EXPECT_EQ(device.RequestAdvertisingId([&](const AdvertisingIdAnswer& a) { got = a; }), c.accepted);
        // Stops 0.1 s short of the scripted latency of 2, and the next Run reaches it.
        Run(1.9);
        EXPECT_FALSE(got);  // neither inside the call nor early
        Run(0.1);
        // An assertion, so that a case with the wrong outcome ends the test before the answer is
        // read.
        ASSERT_EQ(got.has_value(), c.answered);
        if (got) {
            EXPECT_EQ(got->id, c.answer.id);
            EXPECT_EQ(got->trackingEnabled, c.answer.trackingEnabled);
            EXPECT_EQ(got->error, c.answer.error);
        }
        Run(1000);
    }
}

TEST_F(DeviceFixture, DestroyedDeviceNeverAnswersAStaleQuestion) {
    bool answered = false;
    {
        // The inner block destroys the device while its question is still open. The queue belongs
        // to the fixture and is pumped afterwards, so a delivery left in it would reach the
        // callback and set the flag.
        ScriptedDevice device(queue);
        device.RequestAdvertisingId([&](const AdvertisingIdAnswer&) { answered = true; });
    }
    Run(10);
    EXPECT_FALSE(answered);
}

TEST_F(DeviceFixture, ReachabilityPackagesUrlsAndToastsFollowTheScript) {
    ScriptedDevice device(queue, 1, {.installedPackages = {"com.tarvex.othergame"}});
    EXPECT_TRUE(device.IsInternetReachable());
    device.SetReachability(NetworkReachability::NOT_REACHABLE);
    EXPECT_FALSE(device.IsInternetReachable());
    device.SetReachability(NetworkReachability::VIA_CARRIER);
    EXPECT_TRUE(device.IsInternetReachable());

    EXPECT_TRUE(device.IsAppInstalled("com.tarvex.othergame"));
    EXPECT_FALSE(device.IsAppInstalled("com.tarvex.missing"));

    // Moves the clock off its start so that the journal's time for OpenUrl can be told from a
    // default of 0.
    clock.Set(4);
    device.OpenUrl("market://details?id=com.tarvex.othergame");
    device.ShowToast("Copied");
    device.ShowToast("Copied again");
    EXPECT_EQ(device.Journal().DetailsOf("OpenUrl"),
              std::vector<std::string>{"market://details?id=com.tarvex.othergame"});
    EXPECT_EQ(device.Journal().DetailsOf("ShowToast"), (std::vector<std::string>{"Copied", "Copied again"}));
    EXPECT_EQ(device.Journal().Last("OpenUrl")->time, 4);
}

TEST(ScriptedCompanionLibrary, AnswersTheCountryOrTheBridgesFailure) {
    platform::ScriptedCompanionLibrary library("vn");
    std::string country, error;
    EXPECT_TRUE(library.GetCountryCode(country, error));
    EXPECT_EQ(country, "vn");

    library.SetFailure("class not found");
    // A marker value: a failed question must fill in the error and leave the caller's country
    // untouched.
    country = "kept";
    EXPECT_FALSE(library.GetCountryCode(country, error));
    EXPECT_EQ(error, "class not found");
    EXPECT_EQ(country, "kept");

    // Setting a country also ends the scripted failure. The final count of 3 includes the question
    // that failed.
    library.SetCountry("de");
    EXPECT_TRUE(library.GetCountryCode(country, error));
    EXPECT_EQ(country, "de");
    EXPECT_EQ(library.QuestionCount(), 3);
}
