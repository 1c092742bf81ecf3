/*
 * Asks the server for the address of the current configuration document, then hands a document
 * from the network, the cache file or the installed default to the callback. StartLoadingConfig
 * chooses the path: a new address leads to LoadOnlineConfig, which tries it directly and then
 * through the proxy, and the other outcomes lead to LoadOfflineConfig, which falls back from the
 * cache to the installed file. The cache file and the stored CONFIG_URL form a pair, since the
 * stored address decides whether a download is needed; code that changes one must keep the other
 * in step.
 */
#include "services/config/RemoteConfig.h"

#include <exception>

// RequestBuilder.h goes before StreamingAssets.h: its template names "detail::", which must not find
// Utils::detail from the other header.
#include "shell/persistence/RequestBuilder.h"
#include "platform/http/HttpTask.h"
#include "platform/http/WebAddress.h"
#include "platform/storage/DataFolders.h"
#include "shell/frametasks/StreamingAssets.h"
#include "shell/persistence/Logger.h"
#include "shell/persistence/OfflineData.h"
#include "shell/persistence/SaveFiles.h"
#include "shell/persistence/SaveString.h"

namespace Tarvex::SDK {
namespace {

// Clears the flag however the load ends, also when its task is stopped, so the loader never sticks.
struct RequestingFlag {
    // Refers to the loader's own member, so the loader must outlive the coroutine that holds this
    // guard.
    bool& flag;
    ~RequestingFlag() { flag = false; }
};

}  // namespace

RemoteConfig::RemoteConfig(engine::World& world, platform::HttpClient& http, AppIdentitySource identity,
                           RemoteConfigTimeLimits limits)
    : world(world), http(http), identity(std::move(identity)), limits(limits) {}

// The parameters are taken by value because the coroutine still uses them after its waits, when
// the caller's objects may be gone.
engine::Task RemoteConfig::StartLoadingConfig(GameInfo gameInfo, Callback callbackRes) {
    // A call made during a running load ends here without invoking callbackRes. The flag is set
    // before the first co_await, so no second load can start in between.
    if (isRequestingConfig) co_return;
    isRequestingConfig = true;
    RequestingFlag clearAtEnd{isRequestingConfig};

    // After an update the cache of the previous build is not trusted.
    const bool forceLoadDefault = OfflineData(&world).GetString(SaveString::BUILD_NUMBER) != gameInfo.buildNumber;
    const std::string apiBase = gameInfo.ApiBase();
    // Must be set before LoadOnlineConfig runs, because the proxy retry builds its address from
    // it.
    proxyURL = apiBase + PROXY_PATH;

    const AppIdentity who = identity ? identity() : AppIdentity{};
    // A build number that is not a 32-bit integer is sent as 0 instead of stopping the request.
    const RemoteConfigRequestInfo info{who.bundleId, who.txUid, who.platform, gameInfo.ParsedBuildNumber().value_or(0)};
    const std::string body = Utils::GetBodyRawFromSerializeClass(info);
    if (body.empty()) {
        // Never posted without its body: the server would refuse it anyway.
        co_await LoadOfflineConfig(callbackRes, forceLoadDefault);
        co_return;
    }
    platform::HttpResponse reply;
    co_await platform::SendAndWait(
        http, Utils::GetRequest(apiBase + gameInfo.remoteConfigAPI, "POST", gameInfo.tarvexToken, body, limits.requestSeconds),
        reply);

    ResponseData data;
    std::string error;
    if (reply.isNetworkError || reply.isHttpError) {
        Logger::Error("Error: " + reply.error);
        co_await LoadOfflineConfig(callbackRes, forceLoadDefault);
    } else if (reply.status != 200) {
        co_await LoadOfflineConfig(callbackRes, forceLoadDefault);
    } else if (!ResponseData::Parse(reply.body, data, error)) {
        Logger::Error("configuration request: " + error);
        co_await LoadOfflineConfig(callbackRes, forceLoadDefault);
    } else if (platform::IsWebAddress(data.message) && data.message != OfflineData(&world).GetString(SaveString::CONFIG_URL)) {
        co_await LoadOnlineConfig(data.message, callbackRes, forceLoadDefault);
    } else {
        // The server confirmed the cached document, or named none: then the installed default.
        isOnlineConfigLoaded = true;
        // Passes its own condition rather than forceLoadDefault: when the server names the address
        // already stored, the cache is used even after a build change.
        co_await LoadOfflineConfig(callbackRes, !platform::IsWebAddress(data.message));
    }
    co_await engine::NextFrame();
}

engine::Task RemoteConfig::StartCheckingNewConfig(GameInfo gameInfo, Callback callbackRes) {
    // Failed requests leave the flag false, so a later call repeats the whole request. Once the
    // server's answer has been settled, this returns without invoking the callback.
    if (isOnlineConfigLoaded) co_return;
    co_await StartLoadingConfig(std::move(gameInfo), std::move(callbackRes));
}

engine::Task RemoteConfig::LoadOnlineConfig(std::string url, Callback callbackRes, bool forceLoadDefault) {
    platform::HttpResponse reply;
    co_await platform::SendAndWait(http, Utils::GetRequest(url, "GET", std::nullopt, {}, limits.downloadSeconds), reply);

    GameConfig config;
    // Parse leaves config untouched when it fails, so the same object can serve the second attempt
    // through the proxy.
    if (!ReadDocument(reply, url, config)) {
        platform::HttpResponse proxied;
        // The callback passes on just the text, so status 200 is filled in for ReadDocument to
        // accept it. An empty body stands for a failed retry and goes straight to the offline
        // path.
        co_await RetryingWithProxyURL(url, [&proxied](const std::string& body) {
            proxied.status = 200;
            proxied.body = body;
        });
        if (proxied.body.empty() || !ReadDocument(proxied, proxyURL + platform::PercentEncode(url), config)) {
            co_await LoadOfflineConfig(callbackRes, forceLoadDefault);
            co_return;
        }
    }
    // A failed write keeps the last good cache, still paired with its own address.
    if (Utils::SaveFile(&world, &config, CONFIG_FILE)) OfflineData(&world).SetString(SaveString::CONFIG_URL, url);
    if (callbackRes) callbackRes(config);
    // Set last, so a callback that throws leaves the flag false and the configuration can be
    // requested again.
    isOnlineConfigLoaded = true;
}

engine::Task RemoteConfig::RetryingWithProxyURL(std::string URL, std::function<void(const std::string&)> callbackDone) {
    platform::HttpResponse reply;
    co_await platform::SendAndWait(
        http, Utils::GetRequest(proxyURL + platform::PercentEncode(URL), "GET", std::nullopt, {}, limits.downloadSeconds), reply);
    const bool failed = reply.isNetworkError || reply.isHttpError;
    if (failed) Logger::Error(reply.error, PROXY_TAG);
    if (callbackDone) callbackDone(failed ? std::string() : reply.body);
}

engine::Task RemoteConfig::LoadOfflineConfig(Callback callbackRes, bool forceLoadDefault) {
    bool delivered = false;
    if (!forceLoadDefault && Utils::IsSaveFileExist(&world, CONFIG_FILE)) {
        LoadResult<GameConfig> cached = Utils::LoadFile<GameConfig>(&world, CONFIG_FILE);
        // Prepared for both ways the cache can fail: it loaded but held no value, or it did not
        // load. An exception from the callback replaces the text below.
        std::string error = cached.ok ? std::string(CONFIG_FILE) + ": holds no configuration" : cached.error;
        if (cached.ok && cached.value) {
            // A callback that throws on the cached document counts as a bad cache, so callbackRes
            // may run a second time with the installed document. The outcome leaves through
            // delivered because co_await is not allowed inside a catch handler.
            try {
                if (callbackRes) callbackRes(*cached.value);
                delivered = true;
            } catch (const std::exception& failure) {
                error = failure.what();
            }
        }
        if (!delivered) {
            Logger::Error(error);
            // Removed so that the next start does not fail on the same file again.
            Utils::DeleteSaveFile(&world, CONFIG_FILE);
        }
    }
    if (!delivered) co_await LoadStreamingAssetConfig(callbackRes);
    co_await engine::NextFrame();
}

engine::Task RemoteConfig::LoadStreamingAssetConfig(Callback callbackRes) {
    std::string path, error;
    if (!Utils::detail::InReadOnlyFolder(&world, DEFAULT_CONFIG_FILE, path, error)) {
        Logger::Error(error);
        co_return;
    }
    // The lambda holds callbackRes by reference; the parameter lives in this coroutine's frame,
    // which stays alive during the co_await.
    co_await Utils::GetStreamingAssetData<GameConfig>(path, [this, &callbackRes](const GameConfig* config) {
        if (!config) {
            Logger::Error(std::string(DEFAULT_CONFIG_FILE) + ": holds no configuration");
            return;
        }
        if (callbackRes) callbackRes(*config);
        // The previous build's cache must not survive next to an empty address.
        if (!Utils::SaveFile(&world, config, CONFIG_FILE)) Utils::DeleteSaveFile(&world, CONFIG_FILE);
        // Replaces the old address, which no longer describes the cache once the installed
        // document has taken its place.
        OfflineData(&world).SetString(SaveString::CONFIG_URL, "");
    });
}

bool RemoteConfig::ReadDocument(const platform::HttpResponse& reply, const std::string& url, GameConfig& config) {
    if (reply.isNetworkError || reply.isHttpError) {
        Logger::Error("Error: " + reply.error + " - url: " + url);
        return false;
    }
    std::string error;
    // Parsing is skipped for a status other than 200 and error then stays empty, which is why the
    // log line below picks the status in that case.
    if (reply.status != 200 || !GameConfig::Parse(reply.body, config, error)) {
        Logger::Error("invalid configuration document (" +
                      (reply.status != 200 ? "status " + std::to_string(reply.status) : error) + ") - url: " + url);
        return false;
    }
    return true;
}

}  // namespace Tarvex::SDK
