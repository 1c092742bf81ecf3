/*
 * Checks the balance from its stored number to the text and coins on screen. The balance tests run
 * a money controller on a real preference file and read that file back through a second store, so
 * they see what has reached the disk rather than what is in memory. The counter test follows the
 * label while it climbs to the balance, and the last test collects a single coin and watches the
 * event that carries its value.
 */
#include <gtest/gtest.h>

#include <limits>

#include "economy/money/CoinItem3D.h"
#include "economy/money/MetaController.h"
#include "economy/money/MoneyHelper.h"
#include "economy/money/MoneyUpdate.h"
#include "engine/data/AssetStore.h"
#include "engine/ui/TextLabel.h"
#include "platform/storage/PreferenceFlush.h"
#include "platform/storage/PreferenceStore.h"
#include "support/ScratchFolder.h"

namespace {

// The balance in a world whose save store is a file, as in the game.
struct Balance : ::testing::Test {
    // Declared first because the file path is built from it, and destroyed last, after the world
    // that writes there.
    ScratchFolder folder;
    std::filesystem::path file = folder.Path() / "prefs.json";
    engine::World world;
    engine::AssetStore* store = world.AddSystem(std::make_unique<engine::AssetStore>(GAME_DATA_DIR));
    MetaController* meta = nullptr;
    int changes = 0;

    Balance() {
        world.AddService<platform::PreferenceStore>(std::make_unique<platform::FilePreferenceStore>(file));
        world.AddSystem(std::make_unique<platform::PreferenceFlush>());
        meta = world.CreateScene("App")->CreateNode("Money")->AddComponent<MetaController>();
        meta->MoneyChangeEvent = store->Load<Events::BasicEvent>("Events/MoneyChanged");
        meta->MoneyChangeEvent->Subscribe([this] { ++changes; });
        // Two frames let the controller start; whatever it announces meanwhile is wiped by the
        // reset below, so the tests count only their own changes.
        world.Tick(0.02f);
        world.Tick(0.02f);
        changes = 0;
    }
    // Opens a fresh store on each call, so it can only see written data; -1 means the key is not
    // in the file.
    int32_t OnDisk() const { return platform::FilePreferenceStore(file).GetInt(MetaController::SAVE_MONEY, -1); }
};

}  // namespace

TEST(MoneyHelper, AbbreviatesByTheLargestThresholdReached) {
    // The quotient rounds down, not toward zero: 1999 gives 1.999 and so 1K, while -1500 gives
    // -1.5 and so -2K.
    const std::pair<float, const char*> cases[] = {
        {0, "0"},        {950, "950"},    {999, "999"},   {1000, "1K"},         {1999, "1K"},       {30000, "30K"},
        {2.5e6f, "2M"},  {1e9f, "1B"},    {-1500, "-2K"}, {-999, "-999"},       {2147483647.0f, "2B"},
    };
    for (const auto& [number, text] : cases) EXPECT_EQ(MoneyHelper::AbbreviateNumber(number), text) << number;
}

TEST_F(Balance, APayoutIsOnTheDiskAtOnceAndAnnounced) {
    meta->AddMoney(10000);
    EXPECT_EQ(OnDisk(), 10000) << "no frame had to pass: a kill now keeps it";
    EXPECT_EQ(meta->Money(), 10000);
    EXPECT_EQ(changes, 1);
    meta->SetMoney(10000);
    EXPECT_EQ(changes, 1) << "writing the balance it has changes nothing";
}

TEST_F(Balance, SumsSaturateInsteadOfWrappingOrGoingNegative) {
    constexpr int64_t MAX = std::numeric_limits<int32_t>::max();
    struct Case {
        int64_t start, add, expected;
    } cases[] = {
        {MAX - 10, 100, MAX},               // would wrap to a large negative number in 32 bits
        {MAX, MAX, MAX},
        {5000, -200000, 0},                 // never below 0
        {0, std::numeric_limits<int64_t>::max() / 2, MAX},
        {123, 30000, 30123},
    };
    for (const Case& c : cases) {
        meta->SetMoney(c.start);
        meta->AddMoney(c.add);
        EXPECT_EQ(meta->Money(), c.expected) << c.start << " + " << c.add;
        EXPECT_EQ(OnDisk(), c.expected) << c.start << " + " << c.add;
    }
}

TEST_F(Balance, ACounterCountsUpInFourStepsThenShowsTheExactBalance) {
    engine::Node* node = world.SceneAt(1)->CreateNode("Counter");
    // Kept inactive until the label is assigned, because enabling the counter already writes the
    // balance to it.
    node->SetActive(false);
    auto* label = node->AddComponent<engine::TextLabel>();
    auto* counter = node->AddComponent<MoneyUpdate>();
    counter->txtMoney = label;
    node->SetActive(true);
    EXPECT_EQ(label->text, "0") << "shows the balance when enabled";

    struct Case {
        int64_t add;
        std::vector<std::string> shown;
    } cases[] = {
        {12, {"2", "4", "6", "8", "12"}},       // steps of 12 / 5, then the exact balance
        {3, {"15"}},                            // under 5 apart: straight to the balance
    };
    for (const Case& c : cases) {
        meta->AddMoney(c.add);
        counter->OnUpdateMoney();
        std::vector<std::string> shown;
        std::string before = label->text;
        // At most 200 frames, or 4 seconds, so a counter that never stops fails the check below
        // instead of hanging the test.
        for (int i = 0; i < 200 && counter->isRunUpdate; ++i) {
            world.Tick(0.02f);
            // Records changes of the text only, since several frames can show the same number.
            if (label->text != before) shown.push_back(before = label->text);
        }
        EXPECT_FALSE(counter->isRunUpdate);
        EXPECT_EQ(shown, c.shown) << "+" << c.add;
        EXPECT_EQ(label->GetNode()->LocalScale(), glm::vec3(1)) << "the pulse ends at full size";
    }
}

TEST(CoinItem3D, ACoinTouchedTwicePaysOnceAndLeavesItsEffectBehind) {
    engine::World world;
    auto* store = world.AddSystem(std::make_unique<engine::AssetStore>(GAME_DATA_DIR));
    engine::Node* level = world.CreateScene("Level")->CreateNode("Level");
    engine::Node* coinNode = level->CreateChild("Coin");
    coinNode->SetActive(false);
    engine::Node* effect = coinNode->CreateChild("Sparkle");
    auto* coin = coinNode->AddComponent<CoinItem3D>();
    coin->objEffect = effect;
    coin->InGameCoinEvent = store->Load<Events::IntEvent>("Events/InGameCoin");
    coinNode->SetActive(true);
    std::vector<int> paid;
    coin->InGameCoinEvent->Subscribe([&](const int& coins) { paid.push_back(coins); });
    world.Tick(0.02f);
    EXPECT_FALSE(effect->ActiveSelf());
    coin->Collect();
    coin->Collect();
    world.Tick(0.2f);
    EXPECT_EQ(paid, std::vector<int>{CoinItem3D::COIN_VALUE});
    // Searched by name from the level, since coin and coinNode must not be used once the coin has
    // been removed.
    EXPECT_EQ(level->FindChild("Coin"), nullptr) << "the coin is gone";
    EXPECT_EQ(effect->Parent(), level) << "its effect stays in the level";
    EXPECT_TRUE(effect->ActiveSelf());
}
