#pragma once
// A run of the game's configuration loader: private and read-only folders, the save store, a world
// with an HTTP client, and the configurations delivered so far.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "platform/http/HttpSystem.h"
#include "platform/storage/DataFolders.h"
#include "platform/storage/PreferenceStore.h"
#include "services/config/RemoteConfig.h"
#include "shell/persistence/OfflineData.h"
#include "shell/persistence/SaveFiles.h"
#include "shell/persistence/SaveString.h"
#include "support/ScratchSaves.h"

class RemoteConfigRun : public ::testing::Test {
protected:
    class Host : public engine::Component {};
    using GameConfig = Tarvex::GameConfig;
    using RemoteConfig = Tarvex::SDK::RemoteConfig;
    using SaveString = Tarvex::SDK::SaveString;

    explicit RemoteConfigRun(std::unique_ptr<platform::HttpClient> client = nullptr)
        : http(world.AddSystem(std::make_unique<platform::HttpSystem>(std::move(client)))) {
        saves.ProvideTo(world);
        info.buildNumber = "7";
        info.tarvexToken = "test-token";
        info.remoteConfigAPI = "game/config";
        Tarvex::OfflineData(&world).SetString(SaveString::BUILD_NUMBER, "7");
        NewRun();
    }

    // A fresh loader, as after a restart of the game.
    void NewRun() {
        config = std::make_unique<RemoteConfig>(
            world, http->Client(), [] { return Tarvex::SDK::AppIdentity{"com.example.flush", "tx-9"}; },
            Tarvex::SDK::RemoteConfigTimeLimits{1, 1});
    }
    RemoteConfig::Callback Collect() {
        return [this](const GameConfig& c) { delivered.push_back(c); };
    }
    // Runs `task` to its end; false when it did not end within `limitSeconds` of real time.
    bool Run(engine::Task task, double limitSeconds = 10);

    void Cache(const GameConfig& record, const std::string& url) {
        ASSERT_TRUE(Tarvex::Utils::SaveFile(&world, &record, RemoteConfig::CONFIG_FILE));
        Tarvex::OfflineData(&world).SetString(SaveString::CONFIG_URL, url);
    }
    std::string CachedId() {
        auto cached = Tarvex::Utils::LoadFile<GameConfig>(&world, RemoteConfig::CONFIG_FILE);
        return cached.ok && cached.value ? cached.value->cfgId : "<none>";
    }
    std::string StoredUrl() { return Tarvex::OfflineData(&world).GetString(SaveString::CONFIG_URL, "<unset>"); }
    static GameConfig Named(const std::string& id) {
        GameConfig record;
        record.cfgId = id;
        record.levelsData = std::vector<std::string>{"Cached"};
        return record;
    }

    ScratchSaves saves;
    engine::World world;
    platform::HttpSystem* http;
    Host* host = world.CreateScene("S")->CreateNode("N")->AddComponent<Host>();
    Tarvex::GameInfo info;
    std::unique_ptr<RemoteConfig> config;
    std::vector<GameConfig> delivered;
};
