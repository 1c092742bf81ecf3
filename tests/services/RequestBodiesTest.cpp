// Every request body and stored record the services write is valid UTF-8 JSON, whatever bytes its
// texts hold: device texts, server replies echoed back (the user id, the configuration id) and event
// values reach the writers as plain bytes.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "services/config/GameConfig.h"
#include "services/config/PublisherMessages.h"
#include "services/identity/AuthenInfo.h"
#include "services/push/PushRegisterParams.h"
#include "services/tracking/TrackingRecords.h"
#include "services/xpromo/CrossPromoRecords.h"
#include "shell/persistence/RequestBuilder.h"

using Tarvex::Utils::GetBodyRawFromSerializeClass;

// Puts one text with broken bytes into the text fields of each record, keeps the writers as named
// functions in a table, then runs them one by one through the same three checks. A body has to
// parse as JSON, hold the replaced text and be free of the raw byte FF. The name beside each
// writer goes into the failure message, so a failing row can be told from the others.
TEST(RequestBodies, AreValidJsonWithEveryBadByteReplaced) {
    // The literal is split before the b because a hex escape takes in every hex digit that follows
    // it: in one piece, \xFEb would be read as a single escape.
    const std::string bad = "a\xFF\xFE" "b\xC3";  // two stray bytes and a sequence cut short
    const std::string replaced = "a\uFFFD\uFFFDb\uFFFD";
    const std::pair<const char*, std::function<std::string()>> writers[] = {
        {"user-id request", [&] {
             return GetBodyRawFromSerializeClass(Tarvex::SDK::AuthenInfo{bad, bad, bad, bad, bad, bad, bad, bad, bad});
         }},
        {"configuration request",
         [&] { return GetBodyRawFromSerializeClass(Tarvex::SDK::RemoteConfigRequestInfo{bad, bad, bad, 3}); }},
        {"version check", [&] { return GetBodyRawFromSerializeClass(Tarvex::SDK::VersionData{bad, bad}); }},
        {"push registration",
         [&] { return GetBodyRawFromSerializeClass(Tarvex::PushRegisterParams{bad, bad, bad, bad, bad}); }},
        {"campaign request", [&] { return GetBodyRawFromSerializeClass(Tarvex::CrossPromoRequest{bad, bad, bad}); }},
        {"event batch",
         [&] {
             Tarvex::SDK::TrackingMessage batch{bad, bad, bad, bad, bad, bad, bad, {}};
             batch.subMessages.push_back({bad, bad, 1, bad, bad, bad, bad});
             return GetBodyRawFromSerializeClass(batch);
         }},
        {"impression",
         [&] {
             Tarvex::SDK::TrackingImpressionEvent impression;
             impression.adUnitId = impression.adNetwork = impression.userId = impression.bundleId = bad;
             return GetBodyRawFromSerializeClass(impression);
         }},
        {"cached configuration",
         [&] {
             Tarvex::GameConfig config;
             config.cfgId = config.debugCode = bad;
             config.levelsData = std::vector<std::string>{bad};
             return config.ToJson();
         }},
    };
    for (const auto& [what, write] : writers) {
        const std::string body = write();
        // With false as the last argument a bad body gives a discarded value instead of an
        // exception, so the failure can still name the writer.
        const auto json = nlohmann::json::parse(body, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << what << ": " << body;
        EXPECT_NE(body.find(replaced), std::string::npos) << what << ": " << body;
        EXPECT_EQ(body.find('\xFF'), std::string::npos) << what;
    }
}
