#pragma once
// A world with the language services of the application scene (event hub, localization) over a data
// folder, a save store of its own and a device language chosen by the test.
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "localization/EventListener.h"
#include "localization/Localization.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/sdk/Clock.h"
#include "platform/sdk/DeliveryQueue.h"
#include "platform/storage/DataFolders.h"
#include "platform/storage/PreferenceStore.h"

class LocalizationWorld {
public:
    // The world's services outlive it: its teardown still reaches them.
    platform::MemoryPreferenceStore saves;
    platform::DataFolders folders;
    platform::VirtualClock clock;
    platform::DeliveryQueue deliveries{clock};
    platform::ScriptedDevice device{deliveries};  // its script's systemLanguage is the device's language
    engine::World world;
    engine::AssetStore* store = nullptr;
    engine::Node* app = nullptr;
    Localization* localization = nullptr;

    explicit LocalizationWorld(const std::string& dataFolder) : folders({}, dataFolder) {
        world.SetService<platform::PreferenceStore>(&saves);
        world.SetService(&folders);
        world.SetService<platform::Device>(&device);
        store = world.AddSystem(std::make_unique<engine::AssetStore>(dataFolder));
        app = world.CreateScene("App")->CreateNode("Services");
        app->AddComponent<Events::EventListener>();
        localization = app->AddComponent<Localization>();
        localization->languageData = store->Load<LanguageData>("Localizations/Languages");
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(0.02f);
    }
    // Loads the language and lets its task finish; true when the callback ran.
    bool Load(const std::string& code, bool forceLoad = false) {
        bool done = false;
        localization->LoadLanguage(code, forceLoad, [&done] { done = true; });
        Frames(3);
        return done;
    }
};
