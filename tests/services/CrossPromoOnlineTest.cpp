// Cross-promotion against the publisher test server over loopback: the campaign list, the sheets,
// the rotation through the slots, the pings and the store page.
#include <set>

#include "engine/render/Material.h"
#include "platform/storage/AtomicFile.h"
#include "services/CrossPromoFixture.h"
#include "services/tracking/EventsDef.h"
#include "support/CapturedLog.h"

using EventsDef = Tarvex::SDK::EventsDef;
using publisher::Failure;
using publisher::FailureKind;

// Runs cross-promotion through real HTTP requests and reads the outcome from the server's request
// list, the tracking queue and the device journal. Fetch gets the campaign list, saves it and
// stores the sheets as files, which are decoded only as the rotation needs them. UpdateButton then
// moves the slot to the next usable campaign and records an impression, and a press records a
// click and opens the store. The later tests disturb one stage each: the installed games, the
// reply, the sheets, the package id or the end of the component.
TEST_F(CrossPromoRun, FetchedCampaignsRotateThroughTheSlotWithImpressionsPingsAndAStoreLink) {
    ASSERT_TRUE(Fetch());

    const auto asked = server.Requests(CrossPromo::PROMO_API);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Header("Tarvex-Token"), "<valid>");
    // The values come from the identity function the fixture hands to CrossPromo. Comparing the
    // whole text also fixes the order of the keys.
    EXPECT_EQ(asked[0].body, R"({"txUid":"tx-7","platform":"Android","bundleId":"com.tarvex.flushgame"})");
    ASSERT_EQ(promo->Campaigns().size(), 3u);
    // All three sheets are on disk after the fetch, each under its campaign's index, although only
    // one is decoded.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::filesystem::exists(promo->SheetFile(i))) << i;
    EXPECT_EQ(promo->SheetFile(2).filename(), "data2.bin");
    EXPECT_EQ(LoadedSheets(), 1) << "only the first sheet is decoded after the fetch";
    EXPECT_EQ(promo->GetGridSize(0), glm::vec2(4, 2)) << "256 x 128 pixels in cells of 64";
    EXPECT_FALSE(Tarvex::OfflineData(&world).GetString(CrossPromo::PROMO_SAVE).empty());

    std::vector<std::string> names;
    // Four showings of three campaigns, so the last one wraps round to "Game 0" and campaign-0
    // gets two impressions.
    for (int showing = 0; showing < 4; ++showing) {
        promo->UpdateButton(button);
        names.push_back(promo->GetGameName(button->index));
        EXPECT_LE(LoadedSheets(), 2) << "at most the sheet on show and the next one";
        EXPECT_TRUE(button->hasContent);
        EXPECT_EQ(button->SheetMaterial()->GetTexture(Tarvex::CrossPromoButton::TEXTURE_PROPERTY),
                  promo->GetTexture(button->index));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Game 0", "Game 1", "Game 2", "Game 0"}));
    EXPECT_EQ(TrackedIds(EventsDef::IMPRESSION_CROSS_PROMO),
              (std::vector<std::string>{"campaign-0", "campaign-1", "campaign-2", "campaign-0"}));

    button->OnButtonPressed();
    EXPECT_EQ(TrackedIds(EventsDef::CLICKED_CROSS_PROMO), std::vector<std::string>{"campaign-0"});
    ASSERT_NE(device.Journal().Last("OpenUrl"), nullptr);
    EXPECT_EQ(device.Journal().Last("OpenUrl")->detail,
              "market://details?id=com.example.game0&referrer=campaign_id%253Dcampaign-0");

    // Four impressions and one click make five pings. They arrive over the network, so frames must
    // run until the server has them.
    ASSERT_TRUE(RunUntil([this] { return server.Requests("promo/ping").size() >= 5; }));
    // A multiset keeps repeated paths and ignores the order of arrival, which the test does not
    // rely on.
    std::multiset<std::string> pings;
    for (const auto& ping : server.Requests("promo/ping")) {
        pings.insert(ping.path);
        EXPECT_EQ(ping.Header("Tarvex-Token"), "") << "the token goes to the publisher's API only";
    }
    EXPECT_EQ(pings.count("/promo/ping/impression/campaign-0"), 2u);
    EXPECT_EQ(pings.count("/promo/ping/impression/campaign-2"), 1u);
    EXPECT_EQ(pings.count("/promo/ping/click/campaign-0"), 1u);

    // Setting the user id lets the queued events go out, so this comes after the TrackedIds checks
    // that read the queue.
    tracking->SetTXUID("tx-7");
    ASSERT_TRUE(RunUntil([this] { return !server.Requests("tracking/xpromo").empty(); }));
    const auto batch = nlohmann::json::parse(server.Requests("tracking/xpromo")[0].body);
    EXPECT_EQ(batch["subMessages"].size(), 5u);
    // Events keep their order in the batch: impressions at 0 to 3, then the click at 4.
    EXPECT_EQ(batch["subMessages"][4]["eventName"], EventsDef::CLICKED_CROSS_PROMO);
}

TEST_F(CrossPromoRun, GamesAlreadyInstalledAreNeverShown) {
    // Set before the fetch, because installed games are left out of the campaign list itself:
    // three offered, two kept, and game2 moves up to index 1.
    device.Script().installedPackages = {"com.example.game1"};
    ASSERT_TRUE(Fetch());
    ASSERT_EQ(promo->Campaigns().size(), 2u);
    EXPECT_EQ(promo->Campaigns()[1].response->bundleId, "com.example.game2");
    // No sheet is downloaded for the game that was left out.
    EXPECT_EQ(server.Requests("promo/sheets").size(), 2u);
    for (int showing = 0; showing < 4; ++showing) {
        promo->UpdateButton(button);
        EXPECT_NE(promo->GetGameName(button->index), "Game 1");
    }

    // A second fetch replaces the list of the first, here with an empty one.
    device.Script().installedPackages = {"com.example.game0", "com.example.game1", "com.example.game2"};
    ASSERT_TRUE(Fetch());
    EXPECT_FALSE(promo->HasCrossPromo());
    promo->UpdateButton(button);
    EXPECT_FALSE(button->GetNode()->ActiveSelf()) << "no campaign and no default: the slot hides";
    EXPECT_TRUE(replacement->ActiveSelf());
}

// Each row: how the campaign request fails, and whether a good reply was stored by an earlier run.
TEST_F(CrossPromoRun, AMissingOrUnreadableReplyFallsBackToTheStoredOne) {
    // Two campaigns, where the server's own list has three, so a count of 2 can only come from the
    // stored reply.
    const std::string stored = nlohmann::ordered_json::array({Campaign(0), Campaign(2)}).dump();
    struct Case {
        const char* name;
        Failure failure;
        bool hasStored;
        size_t campaigns;
    } cases[] = {
        {"broken JSON", Failure(FailureKind::BROKEN_JSON), true, 2},
        {"truncated JSON", Failure(FailureKind::TRUNCATED_JSON), true, 2},
        {"server error", Failure(FailureKind::HTTP_STATUS, 503), true, 2},
        {"connection reset", Failure(FailureKind::RESET), true, 2},
        {"broken JSON, nothing stored", Failure(FailureKind::BROKEN_JSON), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each row, so a row never sees what the one before it left in the save.
        Tarvex::OfflineData(&world).SetString(CrossPromo::PROMO_SAVE, c.hasStored ? stored : "");
        server.SetFailure(CrossPromo::PROMO_API, c.failure);
        CapturedLog log;
        ASSERT_TRUE(Fetch());
        EXPECT_EQ(promo->Campaigns().size(), c.campaigns);
        EXPECT_EQ(Tarvex::OfflineData(&world).GetString(CrossPromo::PROMO_SAVE), c.hasStored ? stored : "")
            << "a bad answer does not cost the last good one";
        EXPECT_TRUE(log.Contains(CrossPromo::TAG) || log.Contains(CrossPromo::PARSE_TAG));
    }

    server.ClearFailures();
    // This is valid JSON, but the name is a number, so it does not read as a campaign. The server
    // fails too, which makes the fetch turn to this stored text.
    Tarvex::OfflineData(&world).SetString(CrossPromo::PROMO_SAVE, "[{\"name\": 5}]");
    server.SetFailure(CrossPromo::PROMO_API, Failure(FailureKind::HTTP_STATUS, 500));
    ASSERT_TRUE(Fetch());
    EXPECT_FALSE(promo->HasCrossPromo());
    EXPECT_EQ(Tarvex::OfflineData(&world).GetString(CrossPromo::PROMO_SAVE), "") << "an unreadable stored reply is forgotten";
}

TEST_F(CrossPromoRun, CampaignsWithoutAGoodSheetAreSkippedInTheRotation) {
    // Campaigns 0 and 5 are good. Sheet 1 is no picture, 2 is missing on the server, 3 is 16
    // pixels too wide, and 4 has a link that is not http.
    auto list = nlohmann::ordered_json::array();
    for (int i = 0; i < 6; ++i) list.push_back(Campaign(i));
    server.SetSheet("1.png", "this is not a picture");
    list[2]["imageLink"] = server.BaseUrl() + "promo/sheets/missing.png";
    server.SetSheet("3.png", publisher::MakeCheckerPng(CrossPromo::MAX_SHEET_SIDE + 16, 16, 16));
    list[4]["imageLink"] = "file:///etc/passwd";
    server.SetSheet("5.png", publisher::MakeCheckerPng(128, 64, 64));
    ServeCampaigns(list);
    // Sheets of an earlier list in the places of the failing downloads must not show for these campaigns.
    std::filesystem::create_directories(promo->SheetFile(2).parent_path());
    // The old sheets are valid pictures, so if they stayed in place campaigns 2 and 4 would
    // wrongly join the rotation.
    for (int stale : {2, 4})
        ASSERT_TRUE(platform::WriteFileAtomic(promo->SheetFile(stale), publisher::MakeCheckerPng(64, 64, 64), nullptr));

    CapturedLog log;
    ASSERT_TRUE(Fetch());
    EXPECT_FALSE(std::filesystem::exists(promo->SheetFile(2))) << "a failed download leaves no file";
    EXPECT_FALSE(std::filesystem::exists(promo->SheetFile(4))) << "only http and https are fetched";
    // Five of the six links reach the server, the missing sheet included; the file link is never
    // requested.
    EXPECT_EQ(server.Requests("promo/sheets").size(), 5u);

    std::vector<int> shown;
    for (int showing = 0; showing < 4; ++showing) {
        promo->UpdateButton(button);
        shown.push_back(button->index);
    }
    // Sheets 1 and 3 do download and are passed over because they cannot be used as pictures, so
    // the rotation swaps between 0 and 5.
    EXPECT_EQ(shown, (std::vector<int>{0, 5, 0, 5}));
    // One impression per showing: a campaign that is passed over adds none.
    EXPECT_EQ(TrackedIds(EventsDef::IMPRESSION_CROSS_PROMO).size(), 4u);
    EXPECT_TRUE(log.Contains(CrossPromo::PARSE_TAG));
    EXPECT_EQ(promo->GetGridSize(5), glm::vec2(2, 1));
}

TEST_F(CrossPromoRun, AStoreLinkIsOnlyOpenedForAValidPackageId) {
    auto list = nlohmann::ordered_json::array({Campaign(0), Campaign(1)});
    // The "&" makes the first package id invalid, while the second campaign has a good package id
    // and a campaign id full of characters that need encoding.
    list[0]["bundleId"] = "com.example.game0&referrer=somebody_else";
    list[1]["campaignId"] = "spring sale/2&x=1";
    ServeCampaigns(list);
    ASSERT_TRUE(Fetch());
    ASSERT_TRUE(RunUntil([this] { return LoadedSheets() == 1; }));

    CapturedLog log;
    promo->UpdateButton(button);
    // The campaign is still shown, and its package id stops only the store link.
    button->OnButtonPressed();
    EXPECT_EQ(device.Journal().Count("OpenUrl"), 0u);
    EXPECT_TRUE(log.Contains("bundleId"));

    // Moves on to campaign 1, so the single OpenUrl counted below belongs to this press.
    promo->UpdateButton(button);
    button->OnButtonPressed();
    ASSERT_EQ(device.Journal().Count("OpenUrl"), 1u);
    // In the campaign id the space becomes %20, "/" %2F, "&" %26 and "=" %3D.
    EXPECT_EQ(device.Journal().Last("OpenUrl")->detail,
              "market://details?id=com.example.game1&referrer=campaign_id%253Dspring%20sale%2F2%26x%3D1");
}

TEST_F(CrossPromoRun, ARunEndingMidDownloadLeavesNoPartialSheet) {
    server.SetFailure("promo/sheets", Failure(FailureKind::SLOW_DRIP, 500, 20));
    // Started directly and not through Fetch, which would wait until the downloads were over.
    promo->CheckCrossPromoLink(info);
    ASSERT_TRUE(RunUntil([this] { return !server.Requests("promo/sheets").empty(); }));
    for (int i = 0; i < 5; ++i) world.Tick(1.0f / 60);
    // Taken now because promo must not be used once its node is destroyed.
    const auto folder = promo->SheetFile(0).parent_path();
    world.Destroy(promo->GetNode());
    world.Tick(1.0f / 60);
    EXPECT_EQ(CrossPromo::Instance(), nullptr);
    // is_empty throws for a missing folder, so its existence is asserted first.
    ASSERT_TRUE(std::filesystem::exists(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}
