// The slot: the default campaign, the sheet's grid and the frame animation, hiding, and store links.
#include <optional>

#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/NodeTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "platform/storage/AtomicFile.h"
#include "services/CrossPromoFixture.h"
#include "services/xpromo/StoreLink.h"

using Tarvex::CrossPromoButton;
using Tarvex::CrossPromoData;

namespace {

// Follows a campaign from the default files or a fetch into the slot through UpdateButton, and
// from a tap into the device's OpenUrl journal. Loading has to end before UpdateButton, which
// picks the campaign and sets the slot's index, grid and material. After that the animation moves
// only when the world ticks. The cell-size and store-link rules are static functions, so the last
// two tests call them directly with tables of input.
constexpr const char* DEFAULT_CAMPAIGN =
    R"({"imageLink":"","clickedLink":"","name":"Flush Deluxe","impressionLink":"","campaignId":"def 1",)"
    R"("bundleId":"com.example.deluxe","appId":"9","resolution":"256x256"})";

// Returns the part of the sheet on show: x and y are the cell's share of the sheet, z and w its
// offset. The fallback of -1 matches no real window, so a property that was never set fails the
// comparison.
glm::vec4 Window(CrossPromoButton* button) {
    return button->SheetMaterial()->GetColor(CrossPromoButton::TEXTURE_ST_PROPERTY, glm::vec4(-1));
}

}  // namespace

TEST_F(CrossPromoRun, TheDefaultCampaignPlaysItsSheetAndATapOpensItsStorePageWithoutAClick) {
    // A 1024 x 512 sheet in cells of 256 gives 1024 / 256 = 4 columns and 512 / 256 = 2 rows.
    InstallDefault(DEFAULT_CAMPAIGN, publisher::MakeCheckerPng(1024, 512, 256));
    ASSERT_TRUE(LoadDefault());
    ASSERT_TRUE(promo->HasDefaultCrossPromo());
    promo->UpdateButton(button);
    // Index -1 stands for the default campaign, here and in GetGameName, GetTexture and
    // GetGridSize.
    ASSERT_EQ(button->index, -1);
    EXPECT_EQ(promo->GetGameName(-1), "Flush Deluxe");
    EXPECT_EQ(button->crossPromoCol, 4);
    EXPECT_EQ(button->crossPromoRow, 2);
    // Frames count from the top row but the vertical offset counts from the bottom, so the top one
    // of two rows sits at 0.5.
    EXPECT_EQ(Window(button), glm::vec4(0.25f, 0.5f, 0, 0.5f)) << "frame 0: top row, first column";
    EXPECT_EQ(button->SheetMaterial()->GetTexture(CrossPromoButton::TEXTURE_PROPERTY), promo->GetTexture(-1));

    // Eight frames at 20 a second: frame 5 after 0.27 s (second row, second column), frame 0 again
    // once the 0.4 s loop is over.
    for (int i = 0; i < 27; ++i) world.Tick(0.01f);
    EXPECT_EQ(button->crossPromoFrame, 5);
    // Frame 5 is 1 * 4 + 1, so row 1 and column 1: the offset is 0.25 across and 0 up.
    EXPECT_EQ(Window(button), glm::vec4(0.25f, 0.5f, 0.25f, 0));
    // 42 ticks make 0.42 s, and 0.42 * 20 = 8.4, so the ninth frame wraps round to frame 0.
    for (int i = 0; i < 15; ++i) world.Tick(0.01f);
    EXPECT_EQ(button->crossPromoFrame, 0);

    button->OnButtonPressed();
    ASSERT_NE(device.Journal().Last("OpenUrl"), nullptr);
    // The "=" inside the referrer is encoded twice (%253D), while the campaign id is encoded once,
    // so the space in "def 1" becomes %20.
    EXPECT_EQ(device.Journal().Last("OpenUrl")->detail,
              "market://details?id=com.example.deluxe&referrer=campaign_id%253Ddef%201");
    EXPECT_TRUE(tracking->GetCrossPromoQueue().empty()) << "the default sends neither impressions nor clicks";
    // A further tick gives a wrongly started request the chance to go out before the server's list
    // is checked.
    world.Tick(0.1f);
    EXPECT_TRUE(server.Requests().empty());
}

// The campaign the game ships with (tools/make_default_campaign.py) reads and decodes as one.
TEST_F(CrossPromoRun, TheInstalledDefaultCampaignLoads) {
    std::string campaign, sheet, error;
    ASSERT_TRUE(platform::ReadFileBytes(std::filesystem::path(GAME_DATA_DIR) / CrossPromo::DEFAULT_DATA_PATH, campaign, &error))
        << error;
    ASSERT_TRUE(platform::ReadFileBytes(std::filesystem::path(GAME_DATA_DIR) / CrossPromo::DEFAULT_IMAGE_PATH, sheet, &error))
        << error;
    // Copies the shipped files into the fixture's read-only folder, so LoadDefault reads them by
    // the same path as the made-up campaigns.
    InstallDefault(campaign, sheet);
    ASSERT_TRUE(LoadDefault());
    ASSERT_TRUE(promo->HasDefaultCrossPromo());
    EXPECT_EQ(promo->GetGridSize(-1), glm::vec2(4, 2));
    EXPECT_FALSE(promo->GetGameName(-1).empty());
}

TEST_F(CrossPromoRun, ADisabledOrEmptyCrossPromotionHidesTheSlot) {
    InstallDefault(DEFAULT_CAMPAIGN, publisher::MakeCheckerPng(256, 256, 256));
    ASSERT_TRUE(LoadDefault());
    promo->UpdateButton(button);
    // The slot must show something first, or the hiding below would prove nothing.
    ASSERT_TRUE(button->hasContent);
    EXPECT_EQ(Window(button), glm::vec4(1, 1, 0, 0)) << "one cell: the whole sheet";

    promo->SetEnableCP(false);
    // The slot is checked only after another UpdateButton, the call that brings the new setting to
    // it.
    promo->UpdateButton(button);
    EXPECT_FALSE(button->hasContent);
    EXPECT_FALSE(button->GetNode()->ActiveSelf());
    EXPECT_TRUE(replacement->ActiveSelf());
    EXPECT_EQ(button->SheetMaterial()->GetTexture(CrossPromoButton::TEXTURE_PROPERTY), nullptr);

    // A tap on the emptied slot must not open the store page of the campaign it showed before.
    button->OnButtonPressed();
    EXPECT_EQ(device.Journal().Count("OpenUrl"), 0u);
}

TEST_F(CrossPromoRun, TheSlotTemplateShowsTheCampaignAndItsButtonOpensTheStore) {
    ASSERT_TRUE(Fetch());
    std::string error;
    engine::Node* panel = engine::Instantiate(world, "xpromo/Templates/CrossPromoPanel",
                                              world.CreateScene("Results")->CreateNode("Canvas"), &error);
    ASSERT_NE(panel, nullptr) << error;
    engine::Node* slotNode = panel->FindChild("Slot");
    // This slot comes from the template and not from the fixture, so its content, native ad and
    // replacement nodes are the ones wired up in the template.
    auto* slot = slotNode->GetComponent<CrossPromoButton>();
    promo->UpdateButton(slot);
    EXPECT_TRUE(slotNode->FindChild("Content")->ActiveSelf());
    EXPECT_FALSE(slotNode->FindChild("NativeAd")->ActiveSelf());
    EXPECT_FALSE(panel->FindChild("Replacement")->ActiveSelf());
    EXPECT_EQ(slotNode->FindChild("Content/Name")->GetComponent<engine::TextLabel>()->text, "Game 0");

    // Clicks the engine button instead of calling OnButtonPressed, which also tests the template's
    // link between the two.
    slotNode->GetComponent<engine::Button>()->Click();
    ASSERT_NE(device.Journal().Last("OpenUrl"), nullptr);
    EXPECT_EQ(device.Journal().Last("OpenUrl")->detail,
              "market://details?id=com.example.game0&referrer=campaign_id%253Dcampaign-0");

    promo->SetEnableCP(false);
    promo->UpdateButton(slot);
    EXPECT_FALSE(slotNode->ActiveSelf());
    EXPECT_TRUE(panel->FindChild("Replacement")->ActiveSelf());
}

TEST_F(CrossPromoRun, ABrokenDefaultCampaignLeavesNoDefault) {
    // The JSON stops after a key and the sheet bytes are no image, so both halves of the default
    // fail.
    InstallDefault("{\"name\": ", "not a picture");
    // True means only that the load task ended, not that it found a usable campaign.
    ASSERT_TRUE(LoadDefault());
    EXPECT_FALSE(promo->DefaultData().response);
    EXPECT_FALSE(promo->DefaultData().texture);
    EXPECT_FALSE(promo->HasDefaultCrossPromo());
}

TEST(CrossPromoSheet, TheCellSizeComesFromTheResolutionWidthAndFallsBackToTheDefault) {
    // The number before the "x" is the cell size and the height is ignored, so "128x999" gives
    // 128. Spaces around the number are accepted. Zero, a negative width or no number at all gives
    // 256.
    struct Case {
        const char* resolution;
        int cellSize;
    } cases[] = {{"256x256", 256}, {"128x999", 128}, {"128", 128}, {" 64 x64", 64}, {"0x0", 256},
                 {"-64x64", 256},  {"wide", 256},    {"", 256},    {"x256", 256}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resolution);
        CrossPromoData data;
        data.response = Tarvex::CrossPromoResponse{};
        data.response->resolution = c.resolution;
        data.texture = engine::Texture::Decode(publisher::MakeCheckerPng(1024, 512, 256), 4096, 4096);
        ASSERT_NE(data.texture, nullptr);
        Tarvex::CrossPromo::UpdateCrossPromoImageInfo(data);
        EXPECT_EQ(data.cellSize, c.cellSize);
        EXPECT_EQ(data.textureSize, glm::vec2(1024, 512));
        // The grid follows from the cell size: a cell of 128 gives 1024 / 128 = 8 columns and 512
        // / 128 = 4 rows.
        EXPECT_EQ(data.gridSize, glm::vec2(1024.0f / c.cellSize, 512.0f / c.cellSize));
    }
}

TEST(CrossPromoStoreLink, PackageIdsAreCheckedAndCampaignIdsEncoded) {
    // Letters, digits, dots and underscores pass in a package id, while "&", "/", a space or an
    // empty id gives no link at all. A campaign id is encoded instead of refused, so "a&id=b"
    // cannot add a second id parameter, and an empty one drops the referrer.
    struct Case {
        const char* bundleId;
        const char* campaignId;
        std::optional<std::string> link;
    } cases[] = {
        {"com.example.game", "", "market://details?id=com.example.game"},
        {"com.example_2.game", "c-7", "market://details?id=com.example_2.game&referrer=campaign_id%253Dc-7"},
        {"com.example.game", "a&id=b", "market://details?id=com.example.game&referrer=campaign_id%253Da%26id%3Db"},
        {"com.example.game&id=other", "", std::nullopt},
        {"com.example/../game", "", std::nullopt},
        {"com.example game", "", std::nullopt},
        {"", "c-7", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bundleId);
        EXPECT_EQ(Tarvex::StoreLink(c.bundleId, c.campaignId), c.link);
    }
}
