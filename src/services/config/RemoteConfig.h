#pragma once
// The remote configuration: asked from the publisher's server, downloaded from the address it names
// (directly, else through the publisher's proxy), cached as "save.bin", and otherwise taken from that
// cache or from the default installed with the game ("Config/data.bin" in the read-only folder). Every
// load delivers one configuration unless even the installed default is unreadable; a document is
// checked before it is cached or delivered, and every network step has a time limit, so a load
// always ends.
//
// All loads are frame tasks for the caller to run. The object must outlive them; the boot sequence
// owns the one instance of the run.
#include <functional>
#include <string>

#include "engine/core/Task.h"
#include "platform/http/HttpClient.h"
#include "services/config/GameConfig.h"
#include "services/config/GameInfo.h"
#include "services/config/PublisherMessages.h"

namespace engine {
class World;
}

namespace Tarvex::SDK {

struct RemoteConfigTimeLimits {
    int requestSeconds = 5;    // the configuration request
    int downloadSeconds = 10;  // each document download, direct or through the proxy
};

class RemoteConfig {
public:
    using Callback = std::function<void(const GameConfig&)>;

    static constexpr const char* CONFIG_FILE = "save.bin";                 // in the private data folder
    static constexpr const char* DEFAULT_CONFIG_FILE = "Config/data.bin";  // in the read-only data folder
    static constexpr const char* PROXY_PATH = "game/proxy?link=";          // below the API base address
    static constexpr const char* PROXY_TAG = "[ProxyRetry-RemoteConfig]";

    // `http` must outlive this object. `identity` tells the request who asks; may be empty (then the
    // request carries empty texts).
    // The cache, the stored address and the installed default are those of `world` (its save store
    // and data folders).
    RemoteConfig(engine::World& world, platform::HttpClient& http, AppIdentitySource identity,
                 RemoteConfigTimeLimits limits = {});

    // The whole chain: ask the server, then the named document, the cache or the installed default.
    // While a load runs, a second call ends at once without delivering.
    engine::Task StartLoadingConfig(GameInfo gameInfo, Callback callbackRes);
    // StartLoadingConfig unless an online check already completed in this run.
    engine::Task StartCheckingNewConfig(GameInfo gameInfo, Callback callbackRes);
    // The cache, unless `forceLoadDefault` or it is unreadable; then the installed default.
    engine::Task LoadOfflineConfig(Callback callbackRes, bool forceLoadDefault);
    // Downloads the document at `url` (through the proxy of the last StartLoadingConfig when the
    // direct download fails or is invalid), caches and delivers it; else LoadOfflineConfig.
    engine::Task LoadOnlineConfig(std::string url, Callback callbackRes, bool forceLoadDefault);
    // Fetches `URL` through the proxy; `callbackDone` gets the body, or "" on failure.
    engine::Task RetryingWithProxyURL(std::string URL, std::function<void(const std::string&)> callbackDone);
    // Delivers the installed default, caches it and forgets the cached document's address.
    engine::Task LoadStreamingAssetConfig(Callback callbackRes);

    bool IsOnlineConfigLoaded() const { return isOnlineConfigLoaded; }
    bool IsRequestingConfig() const { return isRequestingConfig; }

private:
    bool ReadDocument(const platform::HttpResponse& reply, const std::string& url, GameConfig& config);

    engine::World& world;
    platform::HttpClient& http;
    AppIdentitySource identity;
    RemoteConfigTimeLimits limits;
    std::string proxyURL;  // PROXY_URL: the API base address + PROXY_PATH, set by StartLoadingConfig
    bool isOnlineConfigLoaded = false;
    bool isRequestingConfig = false;
};

}  // namespace Tarvex::SDK
