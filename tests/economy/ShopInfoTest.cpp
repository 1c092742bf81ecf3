#include <gtest/gtest.h>

#include "economy/shop/ShopInfo.h"
#include "framework/events/Events.h"
#include "platform/storage/PreferenceStore.h"
#include "shell/persistence/OfflineData.h"

using namespace engine;

namespace {
struct Shop : ::testing::Test {
    platform::MemoryPreferenceStore prefs;
    World world;
    AssetStore* store = world.AddSystem(std::make_unique<AssetStore>(GAME_TEST_DATA_DIR));
    ShopInfo* shop = nullptr;
    std::vector<int> charChanges, hatChanges;

    Shop() {
        Tarvex::OfflineData::SetStore(&prefs);
        std::string error;
        shop = store->Load<ShopInfo>("shop/Shop", &error);
        EXPECT_NE(shop, nullptr) << error;
        shop->CharChangeEvent->Subscribe([this](int pos) { charChanges.push_back(pos); });
        shop->HatChangeEvent->Subscribe([this](int pos) { hatChanges.push_back(pos); });
    }
    ~Shop() override { Tarvex::OfflineData::SetStore(nullptr); }
};
}  // namespace

TEST_F(Shop, ANewInstallHasTheFirstSkinAndNoHat) {
    ASSERT_EQ(shop->ShopCharsList.size(), 3u);
    ASSERT_EQ(shop->ShopHatsList.size(), 2u);
    EXPECT_EQ(shop->currentChar(), 0);
    EXPECT_EQ(shop->currentHat(), -1);
    EXPECT_EQ(shop->GetCharacterData(), &shop->ShopCharsList[0]);
    EXPECT_FALSE(shop->ShopCharsList[1].IsUnlock());
    EXPECT_TRUE(shop->ShopHatsList[0].sprire);
}

TEST_F(Shop, SelectingStoresUnlocksAndLeavesOneActive) {
    shop->SellectChar(2);
    shop->SellectChar(1);
    EXPECT_EQ(charChanges, (std::vector<int>{2, 1}));
    EXPECT_EQ(Tarvex::OfflineData::GetInt(ShopInfo::CURRENT_CHAR, -5), 1);
    EXPECT_TRUE(shop->ShopCharsList[2].IsUnlock()) << "a bought item stays unlocked";
    EXPECT_FALSE(shop->ShopCharsList[2].IsActive());
    EXPECT_TRUE(shop->ShopCharsList[1].IsActive());
    EXPECT_EQ(shop->GetCharacterData()->name, "Ninja");

    shop->SellectHat(1);
    EXPECT_EQ(shop->currentHat(), 1);
    EXPECT_EQ(hatChanges, std::vector<int>{1});
    EXPECT_TRUE(Tarvex::OfflineData::GetBool("Crown_Active"));
}

TEST_F(Shop, PositionsOutsideTheListSelectTheFirstItem) {
    for (int pos : {7, -3}) {
        shop->SellectHat(pos);
        EXPECT_EQ(shop->currentHat(), 0) << pos;
    }
    EXPECT_EQ(hatChanges, (std::vector<int>{0, 0}));
    Tarvex::OfflineData::SetInt(ShopInfo::CURRENT_CHAR, 9);  // a save from a longer catalogue
    EXPECT_EQ(shop->GetCharacterData(), &shop->ShopCharsList[0]);
}

TEST_F(Shop, BadCatalogueNamesTheFileAndItem) {
    std::string error;
    EXPECT_EQ(store->Load<ShopInfo>("shop/BadTexture", &error), nullptr);
    EXPECT_NE(error.find("shop/BadTexture.json: characters[1].bodyTextureBoy"), std::string::npos) << error;
}
