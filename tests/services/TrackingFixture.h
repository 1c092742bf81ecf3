#pragma once
// Runs of the game's tracking: each run has its own world, device stand-in and tracking manager, while
// the private folder and the save store outlive the runs, as they do on a phone between two starts.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/http/HttpSystem.h"
#include "platform/sdk/Clock.h"
#include "platform/sdk/DeliveryQueue.h"
#include "platform/storage/DataFolders.h"
#include "platform/storage/PreferenceStore.h"
#include "services/tracking/TrackingManager.h"
#include "shell/persistence/OfflineData.h"
#include "platform/http/LoopbackTestKit.h"
#include "shell/persistence/Base64.h"
#include "support/ProvidedService.h"
#include "support/ScratchSaves.h"

class TrackingRuns : public ::testing::Test {
protected:
    using TrackingManager = Tarvex::SDK::TrackingManager;

    struct Run {
        Run(ScratchSaves& saves, std::unique_ptr<platform::HttpClient> client, const Tarvex::GameInfo& info,
            Tarvex::SDK::TrackingTimings timings, int64_t* wallMs)
            : http(world.AddSystem(std::make_unique<platform::HttpSystem>(std::move(client)))) {
            saves.ProvideTo(world);
            world.AddSystem(std::make_unique<platform::DeliveryPump>(deliveries));
            auto* node = world.CreateScene("App")->CreateNode("Tracking");
            tracking = node->AddComponent<TrackingManager>();
            tracking->SetTimings(timings);
            tracking->SetServices({&http->Client(), nullptr, nullptr, [wallMs] { return *wallMs; }});
            tracking->Initialize(info);
        }
        engine::World world;
        platform::WorldClock clock{world};
        platform::DeliveryQueue deliveries{clock};
        platform::ScriptedDevice device{deliveries};
        ProvidedService<platform::Device> deviceInWorld{world, device};
        platform::HttpSystem* http;
        TrackingManager* tracking = nullptr;
    };

    TrackingRuns() {
        info.buildVersion = "1.2";
        info.buildNumber = "7";
        info.tarvexToken = "test-token";
        info.trackingEventAPI = "tracking/event";
        info.apiURL = Tarvex::Utils::EncodeBase64("http://api.test/");
    }

    // Ends the current run (its components are destroyed, as when the game is closed) and starts one.
    TrackingManager& Start(std::unique_ptr<platform::HttpClient> client) {
        run.reset();
        run = std::make_unique<Run>(saves, std::move(client), info, timings, &wallMs);
        return *run->tracking;
    }
    // Frames of at most a quarter second until `seconds` of unscaled time have passed.
    void Advance(double seconds) {
        const double end = run->world.GetTime().unscaledTime + seconds - 1e-9;
        while (run->world.GetTime().unscaledTime < end) run->world.Tick(0.25f);
    }

    ScratchSaves saves;
    Tarvex::GameInfo info;
    Tarvex::SDK::TrackingTimings timings;
    int64_t wallMs = 1'700'000'000'000;
    std::unique_ptr<Run> run;
};
