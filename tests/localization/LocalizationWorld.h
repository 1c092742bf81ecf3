#pragma once
// A world with the language services of the application scene (event hub, localization) over a data
// folder, a save store of its own and a device language chosen by the test.
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "framework/events/EventListener.h"
#include "localization/Localization.h"
#include "platform/storage/DataFolders.h"
#include "platform/storage/PreferenceStore.h"
#include "shell/persistence/OfflineData.h"

class LocalizationWorld {
public:
    engine::World world;
    platform::MemoryPreferenceStore saves;
    engine::AssetStore* store = nullptr;
    engine::Node* app = nullptr;
    Localization* localization = nullptr;
    std::string deviceLanguage = "English";

    explicit LocalizationWorld(const std::string& dataFolder) {
        Tarvex::OfflineData::SetStore(&saves);
        platform::DataFolders::SetReadOnly(dataFolder);
        Localization::SetSystemLanguageSource([this] { return deviceLanguage; });
        store = world.AddSystem(std::make_unique<engine::AssetStore>(dataFolder));
        app = world.CreateScene("App")->CreateNode("Services");
        app->AddComponent<Events::EventListener>();
        localization = app->AddComponent<Localization>();
        localization->languageData = store->Load<LanguageData>("Localizations/Languages");
    }
    ~LocalizationWorld() {
        Localization::SetSystemLanguageSource(nullptr);
        platform::DataFolders::SetReadOnly({});
        Tarvex::OfflineData::SetStore(nullptr);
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
