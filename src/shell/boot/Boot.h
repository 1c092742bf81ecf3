#pragma once
// The start of the game. In its creation hook it hands every publisher service the platform pieces
// of its world (HTTP, the SDKs, the device, the clock) and starts the ad-analytics, attribution and
// tracking front ends; on its first frame it opens the social session, tracks "open" and runs the
// boot task behind the splash:
//
//   "loading_start", the progress file (OnStartBooting), the splash (at least MIN_SPLASH_SECONDS from
//   here), the device identity, the texts, the default cross-promotion; online the user id, the
//   version check and the configuration (server, else cache, else the installed default); offline
//   the cached or installed configuration at once; the level host (PushGameView), the splash off,
//   "loading_end", OnEndBooting (the first level may begin, the music), then ads and the banner.
//
// Every step it waits on has a time limit of its own (the advertising id, the user-id request, each
// configuration download), so the splash never stays for ever; a configuration that does not arrive
// falls back to the cache or the installed default. Each configuration that arrives, at boot or when
// the game regains focus, is spread to tracking, the save store, cross-promotion and the ad pacing
// (OnGameConfigResponse; BootExt adds the level list and the switches).
//
// One persistent component of the application scene, after the managers it wires (they are created
// first). The game's description comes from the world's Tarvex::GameInfo service when the launcher
// provides one (a server address given on its command line), else from Config/GameInfo.json.
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "platform/sdk/Clock.h"
#include "services/config/GameConfig.h"
#include "services/config/GameInfo.h"
#include "services/config/RemoteConfig.h"
#include "services/identity/DeviceInfo.h"
#include "shell/singleton/Singletons.h"

namespace engine {
class TypeBuilder;
}

class Boot : public Tarvex::Utilities::SingletonPersistent<Boot> {
public:
    static constexpr double MIN_SPLASH_SECONDS = 3;
    static constexpr const char* SPLASH_VIEW = "UI/Views/Splash";
    static constexpr const char* NO_GAME_INFO = "Please add your GameInfo object to run the game";

    // --- scene data
    bool ForceTestOfflineData = false;  // never load the configuration online

    // --- state
    bool IsInternetConnected = false;
    bool isBootLoaded = false;

    // The boot cannot run (no game description); the reason is in BootError().
    bool HasFailed() const { return !bootError.empty(); }
    const std::string& BootError() const { return bootError; }
    const Tarvex::GameInfo& GameInfo() const { return gameInfo; }
    // Configurations received so far.
    int ConfigCount() const { return configCount; }
    // The device identity; null when the world has no device.
    Tarvex::SDK::DeviceInfo* DeviceIdentity() const { return deviceInfo.get(); }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    // Regaining focus after boot checks the network and, when it is up, what could not be had offline.
    void OnApplicationFocus(bool focused) override;
    static void Describe(engine::TypeBuilder& t);

protected:
    virtual engine::Task StartLoadingGame(std::string splashScreenPath);
    virtual void OnGameConfigResponse(const Tarvex::GameConfig& config);
    virtual engine::Task PushGameView();
    virtual void OnStartBooting() {}
    virtual void OnEndBooting() {}

    void OnInternetConnectionResponse(bool isConnected);
    void OnTXUIDCallback(const std::string& txUID);

private:
    bool ReadGameInfo();
    void WireServices();
    bool BuildChanged() const;
    engine::Task FirstFrame();
    Tarvex::SDK::RemoteConfig::Callback ConfigCallback();

    Tarvex::GameInfo gameInfo;
    std::string bootError;
    int configCount = 0;
    std::unique_ptr<platform::Clock> ownClock;  // the world's time, when the world lends none
    const platform::Clock* clock = nullptr;
    std::unique_ptr<Tarvex::SDK::DeviceInfo> deviceInfo;
    std::unique_ptr<Tarvex::SDK::RemoteConfig> remoteConfig;
    bool givesLogUserId = false;  // the log asks this boot's device identity for the user id
};
