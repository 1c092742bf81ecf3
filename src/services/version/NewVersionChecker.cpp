/*
 * Posts the app's bundle id to the publisher's API and compares the build number in the answer
 * with the local one. StartCheckingNewVersion picks the client and starts the coroutine, which
 * leaves its result in two flags that the header's accessors read or reset.
 */
#include "services/version/NewVersionChecker.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "platform/http/HttpSystem.h"
#include "platform/http/HttpTask.h"
#include "shell/persistence/Logger.h"
#include "shell/persistence/RequestBuilder.h"

namespace Tarvex {

void NewVersionChecker::StartCheckingNewVersion(const GameInfo& gameInfo) {
    if (IsChecking() || isNewVersionChecked) return;
    platform::HttpClient* client = httpClient ? httpClient : platform::HttpSystem::ClientOf(GetWorld());
    if (!client) {
        Logger::Error("no HTTP client in this world", TAG);
        return;
    }
    checking = StartTask(CheckingNewVersion(gameInfo, client));
}

// The game info is taken by value because the coroutine outlives the caller's reference; the
// client is a bare pointer and must stay alive until the reply.
engine::Task NewVersionChecker::CheckingNewVersion(GameInfo gameInfo, platform::HttpClient* client) {
    const SDK::VersionData data{identity ? identity().bundleId : std::string()};
    const std::string body = Utils::GetBodyRawFromSerializeClass(data);
    const std::string apiBase = gameInfo.ApiBase();
    if (body.empty() || apiBase.empty()) {
        Logger::Error("cannot build the version request", TAG);
        co_return;
    }
    platform::HttpResponse reply;
    co_await platform::SendAndWait(
        *client, Utils::GetRequest(apiBase + UPDATER_API, "POST", gameInfo.tarvexToken, body, TIMEOUT_SECONDS), reply);
    if (reply.isNetworkError || reply.isHttpError) {
        Logger::Error("Error: " + reply.error);
        co_return;
    }
    SDK::ResponseData answer;
    std::string error;
    if (reply.status != 200 || !SDK::ResponseData::Parse(reply.body, answer, error)) co_return;
    const std::optional<int32_t> local = gameInfo.ParsedBuildNumber();
    const std::optional<int32_t> newest = GameInfo::ParseBuildNumber(answer.message);
    if (!local || !newest) co_return;
    // Set only once both numbers are known, so every earlier exit leaves the next call free to try
    // again.
    isNewVersionChecked = true;
    // Local 41 against newest 42 gives true; 42 against 42 gives false.
    hasNewBuildVersion = *local < *newest;
}

}  // namespace Tarvex

ENGINE_REGISTER_COMPONENT(Tarvex::NewVersionChecker, "Tarvex.NewVersionChecker")
