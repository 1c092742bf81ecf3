#pragma once
// A run of cross-promotion against the in-process publisher server: private and read-only folders,
// the save store, a device stand-in, tracking (without a user id, so its cross-promotion events stay
// in the queue for the test to read) and one slot.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/http/HttpSystem.h"
#include "platform/http/LoopbackTestKit.h"
#include "shell/persistence/Base64.h"
#include "platform/sdk/Clock.h"
#include "platform/sdk/DeliveryQueue.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolders.h"
#include "platform/storage/PreferenceStore.h"
#include "publisher-server/PngSheet.h"
#include "publisher-server/PublisherServer.h"
#include "services/tracking/TrackingManager.h"
#include "services/xpromo/CrossPromo.h"
#include "services/xpromo/CrossPromoButton.h"
#include "shell/persistence/OfflineData.h"
#include "support/ProvidedService.h"
#include "support/ScratchSaves.h"

class CrossPromoRun : public ::testing::Test {
protected:
    using CrossPromo = Tarvex::CrossPromo;

    // The folders and the save store outlive the world, whose components still write when destroyed.
    struct Storage {
        ScratchFolder readOnly;
        ScratchSaves saves{readOnly.Path()};
    };

    CrossPromoRun() {
        EXPECT_TRUE(server.Start());
        storage.saves.ProvideTo(world);
        info.apiURL = Tarvex::Utils::EncodeBase64(server.BaseUrl());
        info.tarvexToken = loopback::TOKEN;
        info.buildVersion = "1.0";
        info.buildNumber = "3";

        world.AddSystem(std::make_unique<engine::AssetStore>(GAME_TEST_DATA_DIR));
        world.AddSystem(std::make_unique<platform::DeliveryPump>(deliveries));
        http = world.AddSystem(std::make_unique<platform::HttpSystem>(std::make_unique<platform::CurlHttpClient>()));
        engine::Scene* scene = world.CreateScene("App");
        tracking = scene->CreateNode("Tracking")->AddComponent<Tarvex::SDK::TrackingManager>();
        tracking->SetServices({&http->Client(), nullptr, nullptr, [] { return int64_t{1'700'000'000'000}; }});
        tracking->Initialize(info);
        promo = scene->CreateNode("CrossPromo")->AddComponent<CrossPromo>();
        promo->SetServices({nullptr, tracking, [] {
                                return Tarvex::SDK::AppIdentity{"com.tarvex.flushgame", "tx-7", "Android"};
                            }});
        promo->SetEnableCP(true);
        engine::Node* slot = scene->CreateNode("Slot");
        replacement = scene->CreateNode("Replacement");
        button = slot->AddComponent<Tarvex::CrossPromoButton>();
        button->replacementObject = replacement;
    }
    std::filesystem::path ReadOnly() const { return storage.readOnly.Path(); }

    // Runs frames of 1/60 s until `done`; false after 10 s of real time.
    bool RunUntil(const std::function<bool()>& done) { return loopback::RunFramesUntil(world, done); }
    bool Fetch() {
        promo->CheckCrossPromoLink(info);
        return RunUntil([this] { return !promo->IsFetching(); });
    }
    // Runs the frame task to its end on the cross-promotion component.
    bool LoadDefault() {
        engine::TaskHandle task = promo->StartTask(promo->LoadDefaultData());
        return RunUntil([&task] { return task.IsDone(); });
    }
    void InstallDefault(const std::string& campaignJson, const std::string& sheetBytes) {
        ASSERT_TRUE(platform::WriteFileAtomic(ReadOnly() / CrossPromo::DEFAULT_DATA_PATH, campaignJson, nullptr));
        ASSERT_TRUE(platform::WriteFileAtomic(ReadOnly() / CrossPromo::DEFAULT_IMAGE_PATH, sheetBytes, nullptr));
    }

    // A campaign as the test server would list it, with its sheet "<i>.png" and its pings.
    nlohmann::ordered_json Campaign(int i) const {
        const std::string base = server.BaseUrl(), id = "campaign-" + std::to_string(i);
        return {{"imageLink", base + "promo/sheets/" + std::to_string(i) + ".png"},
                {"clickedLink", base + "promo/ping/click/" + id},
                {"name", "Game " + std::to_string(i)},
                {"impressionLink", base + "promo/ping/impression/" + id},
                {"campaignId", id},
                {"bundleId", "com.example.game" + std::to_string(i)},
                {"appId", std::to_string(1000 + i)},
                {"resolution", "64x64"}};
    }
    void ServeCampaigns(const nlohmann::ordered_json& list) {
        server.SetReply(CrossPromo::PROMO_API, publisher::Reply{200, list.dump()});
    }

    // What the slot and tracking show: the campaign ids of the impression (or click) events so far.
    std::vector<std::string> TrackedIds(const std::string& eventName) const {
        std::vector<std::string> ids;
        for (const auto& event : tracking->GetCrossPromoQueue())
            if (event.eventName == eventName) ids.push_back(event.value);
        return ids;
    }
    int LoadedSheets() const {
        int loaded = 0;
        for (const auto& campaign : promo->Campaigns()) loaded += campaign.texture ? 1 : 0;
        return loaded;
    }

    publisher::PublisherServer server{{loopback::TOKEN, ""}};
    Storage storage;
    Tarvex::GameInfo info;
    engine::World world;
    platform::WorldClock clock{world};
    platform::DeliveryQueue deliveries{clock};
    platform::ScriptedDevice device{deliveries};
    ProvidedService<platform::Device> deviceInWorld{world, device};
    platform::HttpSystem* http = nullptr;
    Tarvex::SDK::TrackingManager* tracking = nullptr;
    CrossPromo* promo = nullptr;
    Tarvex::CrossPromoButton* button = nullptr;
    engine::Node* replacement = nullptr;
};
