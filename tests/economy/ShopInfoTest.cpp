/*
 * Checks the shop catalogue without its screen: loading it from test data, selecting items and
 * falling back on bad positions. The catalogue holds the items, while what is unlocked, active or
 * current lives in the saves passed to its methods, here backed by a store in memory. Selections
 * also go out on two events, whose positions the fixture records in order.
 */
#include <gtest/gtest.h>

#include "economy/shop/ShopInfo.h"
#include "engine/events/Events.h"
#include "platform/storage/PreferenceStore.h"
#include "shell/persistence/OfflineData.h"

using namespace engine;

namespace {
struct Shop : ::testing::Test {
    // Declared before the world, which gets only a pointer to it, so it is destroyed after the
    // world.
    platform::MemoryPreferenceStore prefs;
    World world;
    AssetStore* store = world.AddSystem(std::make_unique<AssetStore>(GAME_TEST_DATA_DIR));
    const Tarvex::OfflineData saves{&world};
    ShopInfo* shop = nullptr;
    std::vector<int> charChanges, hatChanges;

    Shop() {
        world.SetService<platform::PreferenceStore>(&prefs);
        std::string error;
        shop = store->Load<ShopInfo>("shop/Shop", &error);
        EXPECT_NE(shop, nullptr) << error;
        shop->CharChangeEvent->Subscribe([this](int pos) { charChanges.push_back(pos); });
        shop->HatChangeEvent->Subscribe([this](int pos) { hatChanges.push_back(pos); });
    }
};
}  // namespace

TEST_F(Shop, ANewInstallHasTheFirstSkinAndNoHat) {
    ASSERT_EQ(shop->ShopCharsList.size(), 3u);
    ASSERT_EQ(shop->ShopHatsList.size(), 2u);
    EXPECT_EQ(shop->currentChar(saves), 0);
    EXPECT_EQ(shop->currentHat(saves), -1);
    EXPECT_EQ(shop->GetCharacterData(saves), &shop->ShopCharsList[0]);
    EXPECT_FALSE(shop->ShopCharsList[1].IsUnlock(saves));
    EXPECT_TRUE(shop->ShopHatsList[0].sprire);
}

TEST_F(Shop, SelectingStoresUnlocksAndLeavesOneActive) {
    shop->SellectChar(saves, 2);
    shop->SellectChar(saves, 1);
    EXPECT_EQ(charChanges, (std::vector<int>{2, 1}));
    // A default of -5 cannot be mistaken for a position that was really stored.
    EXPECT_EQ(saves.GetInt(ShopInfo::CURRENT_CHAR, -5), 1);
    EXPECT_TRUE(shop->ShopCharsList[2].IsUnlock(saves)) << "a bought item stays unlocked";
    EXPECT_FALSE(shop->ShopCharsList[2].IsActive(saves));
    EXPECT_TRUE(shop->ShopCharsList[1].IsActive(saves));
    EXPECT_EQ(shop->GetCharacterData(saves)->name, "Ninja");

    shop->SellectHat(saves, 1);
    EXPECT_EQ(shop->currentHat(saves), 1);
    EXPECT_EQ(hatChanges, std::vector<int>{1});
    EXPECT_TRUE(saves.GetBool("Crown_Active"));
}

TEST_F(Shop, PositionsOutsideTheListSelectTheFirstItem) {
    for (int pos : {7, -3}) {
        shop->SellectHat(saves, pos);
        EXPECT_EQ(shop->currentHat(saves), 0) << pos;
    }
    // The events carry the corrected position, and the second selection of 0 is announced again.
    EXPECT_EQ(hatChanges, (std::vector<int>{0, 0}));
    // Written past SellectChar, so the range has to be checked on reading too: with three skins, 9
    // falls back to the first.
    saves.SetInt(ShopInfo::CURRENT_CHAR, 9);  // a save from a longer catalogue
    EXPECT_EQ(shop->GetCharacterData(saves), &shop->ShopCharsList[0]);
}

TEST_F(Shop, BadCatalogueNamesTheFileAndItem) {
    std::string error;
    EXPECT_EQ(store->Load<ShopInfo>("shop/BadTexture", &error), nullptr);
    EXPECT_NE(error.find("shop/BadTexture.json: characters[1].bodyTextureBoy"), std::string::npos) << error;
}
