#pragma once
// Asks the publisher's server for the newest build number, so the level host can offer the update
// prompt. One component in the boot scene; a check succeeds at most once per run and a failed one is
// tried again on the next call. Failures leave the game as if no newer build existed.
#include <string>

#include "engine/core/Task.h"
#include "platform/http/HttpClient.h"
#include "services/config/GameInfo.h"
#include "services/config/PublisherMessages.h"
#include "shell/singleton/Singletons.h"

namespace Tarvex {

class NewVersionChecker : public Utilities::SingletonComponent<NewVersionChecker> {
public:
    static constexpr const char* UPDATER_API = "rc/build";  // below the API base address
    static constexpr const char* TAG = "[NewVersionChecker]";
    static constexpr int TIMEOUT_SECONDS = 5;

    // Starts a check unless one runs or one already succeeded in this run.
    void StartCheckingNewVersion(const GameInfo& gameInfo);
    bool IsChecking() const { return checking.IsRunning(); }
    bool HasNewVersionOnStore() const { return hasNewBuildVersion; }
    // Forgets the newer build (the prompt was shown); no new check follows in this run.
    void ResetChecker() { hasNewBuildVersion = false; }

    // Who asks (the bundle id goes into the request). Empty: empty texts.
    void SetAppIdentity(SDK::AppIdentitySource source) { identity = std::move(source); }
    // The client to use; not owned, must outlive the checks. nullptr (the default): the world's
    // platform::HttpSystem.
    void SetHttpClient(platform::HttpClient* client) { httpClient = client; }

private:
    engine::Task CheckingNewVersion(GameInfo gameInfo, platform::HttpClient* client);

    SDK::AppIdentitySource identity;
    platform::HttpClient* httpClient = nullptr;
    engine::TaskHandle checking;
    bool isNewVersionChecked = false;
    bool hasNewBuildVersion = false;
};

}  // namespace Tarvex
