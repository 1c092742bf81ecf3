/*
 * Takes the game from component creation to its first view, and catches up on network work when
 * focus returns. OnCreate reads gameInfo and wires the managers; OnStart launches the task that
 * runs StartLoadingGame, whose virtual steps let a derived class add its own work. User ids and
 * configurations come in through OnTXUIDCallback and OnGameConfigResponse, during boot or later,
 * and are spread from there. Managers are looked up where they are needed and skipped when absent.
 * An error recorded during creation keeps the boot task from starting.
 */
#include "shell/boot/Boot.h"

#include <cstdio>

#include "ads/AdMediation.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "localization/EventListener.h"
#include "localization/Localization.h"
#include "platform/ads/AdMediationSdk.h"
#include "platform/http/HttpSystem.h"
#include "platform/sdk/PushMessaging.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/sdk/Attribution.h"
#include "platform/storage/DataFolders.h"
#include "services/identity/TarvexSDK.h"
#include "services/push/AdAnalyticsWrapper.h"
#include "services/push/PushMessagingMgr.h"
#include "services/push/TarvexAttribution.h"
#include "services/tracking/EventsDef.h"
#include "services/tracking/Tracking.h"
#include "services/tracking/TrackingManager.h"
#include "services/version/NewVersionChecker.h"
#include "services/xpromo/CrossPromo.h"
#include "shell/persistence/Logger.h"
#include "shell/persistence/OfflineData.h"
#include "shell/persistence/SaveString.h"
#include "shell/view/UIManager.h"

using Tarvex::SDK::EventsDef;
using Tarvex::SDK::SaveString;

namespace {

constexpr const char* TAG = "[Boot]";

}  // namespace

// ---------------------------------------------------------------- creation

void Boot::OnCreate() {
    SingletonPersistent<Boot>::OnCreate();
    // A second Boot stops here, so it neither rewires the managers nor starts the front ends
    // again.
    if (Instance() != this) return;
    IsInternetConnected = false;
    if (!ReadGameInfo()) {
        Tarvex::Logger::Error(bootError, TAG);
        return;
    }
    // Must come before the calls below: attribution, for one, receives its SDK and key here and is
    // started right after.
    WireServices();
    engine::World& world = *GetWorld();
    Tarvex::AdAnalyticsWrapper::Of(world).Initialize(gameInfo.adAnalyticsKey);
    Tarvex::TarvexAttribution::Instance(world).Init();
    if (Tarvex::SDK::TrackingManager* tracking = Tarvex::SDK::Tracking::Of(&world)) tracking->Initialize(gameInfo);
}

bool Boot::ReadGameInfo() {
    engine::World* world = GetWorld();
    // A description already in the world wins over the installed file and is not added a second
    // time.
    if (const Tarvex::GameInfo* provided = world->Service<Tarvex::GameInfo>()) {
        gameInfo = *provided;
        return true;
    }
    const platform::DataFolders* folders = platform::DataFolders::Of(world);
    // This text serves the case without data folders, where LoadInstalled is not called.
    std::string error = "this world has no data folders";
    if (folders && Tarvex::GameInfo::LoadInstalled(*folders, gameInfo, error)) {
        // The screens that show the build or open the publisher's pages read it from the world.
        world->AddService(std::make_unique<Tarvex::GameInfo>(gameInfo));
        return true;
    }
    bootError = std::string(NO_GAME_INFO) + " (" + error + ")";
    return false;
}

void Boot::WireServices() {
    engine::World& world = *GetWorld();
    // Either borrowed from the world or pointing into ownClock. It has to be settled before
    // DeviceInfo is built, which takes it by reference.
    clock = world.Service<platform::Clock>();
    if (!clock) {
        ownClock = std::make_unique<platform::WorldClock>(world);
        clock = ownClock.get();
    }
    platform::HttpClient* http = platform::HttpSystem::ClientOf(&world);
    if (platform::Device* device = platform::Device::Of(&world))
        deviceInfo = std::make_unique<Tarvex::SDK::DeviceInfo>(world, *device,
                                                               world.Service<platform::CompanionLibrary>(), *clock);
    // The lambdas below keep this bare pointer, so they may be called only while deviceInfo lives.
    // Without a device, whoAsks stays empty.
    Tarvex::SDK::DeviceInfo* identity = deviceInfo.get();
    Tarvex::SDK::AppIdentitySource whoAsks;
    if (identity) {
        whoAsks = [identity] { return identity->Identity(); };
        Tarvex::Logger::SetUserIdSource([identity] { return identity->TXUID(); });
        givesLogUserId = true;
    }
    // Having no HTTP client counts as a failed boot: HasFailed turns true and OnStart starts
    // nothing, though the rest of the wiring still runs.
    if (http) remoteConfig = std::make_unique<Tarvex::SDK::RemoteConfig>(world, *http, whoAsks);
    else bootError = "this world has no HTTP client: no configuration can be read";

    Tarvex::SDK::TrackingManager* tracking = Tarvex::SDK::Tracking::Of(&world);
    if (tracking) tracking->SetServices({http, world.Service<platform::SocialSdk>(), identity, {}});
    if (Ads::AdMediation* ads = Ads::AdMediation::Instance())
        ads->SetServices({world.Service<platform::AdMediationSdk>(), tracking, clock});
    if (Tarvex::PushMessagingMgr* push = Tarvex::PushMessagingMgr::Instance())
        push->SetServices({world.Service<platform::PushMessaging>(), http, identity});
    Tarvex::TarvexAttribution::Instance(world).SetServices({world.Service<platform::Attribution>(), gameInfo.attributionKey});
    if (Tarvex::CrossPromo* promo = Tarvex::CrossPromo::Instance()) promo->SetServices({http, tracking, whoAsks});
    if (Tarvex::NewVersionChecker* checker = Tarvex::NewVersionChecker::Instance()) {
        checker->SetHttpClient(http);
        checker->SetAppIdentity(whoAsks);
    }
}

// The flag is set only by the Boot that installed the source, so destroying a duplicate leaves the
// live one's source in place.
void Boot::OnDestroy() {
    if (givesLogUserId) Tarvex::Logger::SetUserIdSource(nullptr);  // the identity goes with this component
}

// ---------------------------------------------------------------- the boot task

void Boot::OnStart() {
    if (Instance() == this && !HasFailed()) StartTask(FirstFrame());
}

engine::Task Boot::FirstFrame() {
    if (Tarvex::SDK::TrackingManager* tracking = Tarvex::SDK::Tracking::Of(GetWorld())) {
        // Captures the world instead of this, so the callback does not depend on the component.
        tracking->SocialAppActive([world = GetWorld()] { Tarvex::SDK::Tracking::Send(world, EventsDef::OPEN); });
    }
    co_await StartLoadingGame(SPLASH_VIEW);
}

bool Boot::BuildChanged() const {
    // A first run has no stored number and compares as "", which counts as changed for a build
    // that has one. A stored "41" against a running "42" is changed as well.
    return Tarvex::OfflineData(GetWorld()).GetString(SaveString::BUILD_NUMBER, "") != gameInfo.buildNumber;
}

Tarvex::SDK::RemoteConfig::Callback Boot::ConfigCallback() {
    return [this](const Tarvex::GameConfig& config) { OnGameConfigResponse(config); };
}

// The path is taken by value because the coroutine keeps its own copy across suspensions; a
// reference could outlive its string.
engine::Task Boot::StartLoadingGame(std::string splashScreenPath) {
    engine::World* world = GetWorld();
    Tarvex::SDK::Tracking::Send(world, EventsDef::LOADING_START);
    // Unscaled, so changing the game's time scale does not distort the splash time or the reported
    // duration.
    const double startLoadingTime = Time().unscaledTime;
    OnStartBooting();

    UIManager* ui = UIManager::Instance();
    if (ui) {
        ui->PushView(splashScreenPath, UILayer::OVERLAY);
        co_await ui->WaitForReady();
    }

    // Callables are named before they are awaited: see "Known compiler issue" in docs/ARCHITECTURE.md.
    const Tarvex::SDK::RemoteConfig::Callback onConfig = ConfigCallback();
    const Tarvex::SDK::DeviceInfo::TXUIDCallback onUserId = [this](const std::string& uid) { OnTXUIDCallback(uid); };
    if (deviceInfo) co_await deviceInfo->Init(nullptr);  // ends once the device answered or its time is up
    // Settled before any user id is passed on: it picks the branch below, and OnTXUIDCallback
    // reads it to decide whether to ask for campaigns.
    IsInternetConnected = Tarvex::SDK::TarvexSDK::IsInternetConnected(world);

    // The splash is up before the texts are read: once they are, whatever shows a text follows.
    if (Localization* texts = Localization::Instance()) texts->Initialize([] {
            if (Events::EventListener* languages = Events::EventListener::Instance()) languages->DispatchLanguageChanged();
        });
    if (Tarvex::CrossPromo* promo = Tarvex::CrossPromo::Instance()) co_await promo->LoadDefaultData();

    // Has to be read before the current build number is stored near the end of this task; after
    // that the two would match.
    const bool buildChanged = BuildChanged();
    if (IsInternetConnected) {
        platform::HttpClient* http = platform::HttpSystem::ClientOf(world);
        // A known id goes straight to the callback; otherwise it is requested, and the steps below
        // wait for that request to end.
        if (deviceInfo && !deviceInfo->TXUID().empty()) OnTXUIDCallback(deviceInfo->TXUID());
        else if (deviceInfo && http)
            co_await deviceInfo->RequestingTXUID(gameInfo, *http, onUserId);
        if (Tarvex::NewVersionChecker* checker = Tarvex::NewVersionChecker::Instance())
            checker->StartCheckingNewVersion(gameInfo);
        if (remoteConfig) {
            if (ForceTestOfflineData) co_await remoteConfig->LoadOfflineConfig(onConfig, buildChanged);
            else co_await remoteConfig->StartLoadingConfig(gameInfo, onConfig);
        }
    } else {
        if (deviceInfo && !deviceInfo->TXUID().empty()) OnTXUIDCallback(deviceInfo->TXUID());
        if (remoteConfig) co_await remoteConfig->LoadOfflineConfig(onConfig, buildChanged);
    }
    // Only OnGameConfigResponse raises the count, so zero means no configuration was delivered. It
    // is logged and the boot goes on.
    if (configCount == 0) Tarvex::Logger::Error("no configuration could be read, not even the installed one", TAG);

    // Tops the splash up to its minimum: 1.2 s spent so far leaves 1.8 s to wait, while 4 s gives
    // a negative rest and no wait.
    const double remain = MIN_SPLASH_SECONDS - (Time().unscaledTime - startLoadingTime);
    if (remain > 0) co_await engine::RealSeconds(remain);

    co_await PushGameView();

    // Looked up again, since the manager may have changed during the waits above.
    ui = UIManager::Instance();
    if (ui) {
        ui->PopView(UILayer::OVERLAY);
        co_await ui->WaitForReady();
    }
    // From here on OnApplicationFocus reacts; earlier focus changes are ignored, so they cannot
    // repeat requests the boot is still making.
    isBootLoaded = true;
    // Stored only once loading has come through, so a boot cut short still sees a changed build
    // next time.
    Tarvex::OfflineData(world).SetString(SaveString::BUILD_NUMBER, gameInfo.buildNumber);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", Time().unscaledTime - startLoadingTime);
    Tarvex::SDK::Tracking::Send(world, EventsDef::LOADING_END, seconds);
    OnEndBooting();

    if (Ads::AdMediation* ads = Ads::AdMediation::Instance()) {
        ads->Initialize(gameInfo.adMediationKey);
        ads->ShowBanner();
    }
}

// The base has no level host and just lets one frame pass; an override adds the view.
engine::Task Boot::PushGameView() { co_await engine::NextFrame(); }

// ---------------------------------------------------------------- what arrives

void Boot::OnTXUIDCallback(const std::string& txUID) {
    // Runs for a known id and for a newly requested one, at boot or after focus returns.
    engine::World* world = GetWorld();
    if (Tarvex::SDK::TrackingManager* tracking = Tarvex::SDK::Tracking::Of(world)) tracking->SetTXUID(txUID);
    if (Tarvex::PushMessagingMgr* push = Tarvex::PushMessagingMgr::Instance()) push->SetupInfo(gameInfo, txUID);
    // Offline there is nobody to ask; regaining the network asks again.
    if (Tarvex::CrossPromo* promo = Tarvex::CrossPromo::Instance(); promo && IsInternetConnected)
        promo->CheckCrossPromoLink(gameInfo);
    Tarvex::AdAnalyticsWrapper::Of(*world).AddExtraUserID(txUID);
    if (Ads::AdMediation* ads = Ads::AdMediation::Instance()) ads->SetUserID(txUID);
}

// May run more than once in a session, each time replacing the values set before. An override
// should call this version, or the count and the stored configuration id are not updated.
void Boot::OnGameConfigResponse(const Tarvex::GameConfig& config) {
    ++configCount;
    if (Tarvex::SDK::TrackingManager* tracking = Tarvex::SDK::Tracking::Of(GetWorld())) tracking->SetCFGID(config.cfgId);
    Tarvex::OfflineData(GetWorld()).SetString(SaveString::CFGID, config.cfgId);
    if (Tarvex::CrossPromo* promo = Tarvex::CrossPromo::Instance()) promo->SetEnableCP(config.showCrossPromote);
    if (Ads::AdMediation* ads = Ads::AdMediation::Instance()) ads->SetAdsFrequency(config.adsFrequencyDef);
}

// ---------------------------------------------------------------- focus

void Boot::OnApplicationFocus(bool focused) {
    if (focused && isBootLoaded) OnInternetConnectionResponse(Tarvex::SDK::TarvexSDK::IsInternetConnected(GetWorld()));
}

void Boot::OnInternetConnectionResponse(bool isConnected) {
    // Kept before the overwrite to recognise the step from offline to online. Attribution is
    // started again only on that step, while the version and configuration checks run on each
    // focus with a network.
    const bool wasConnected = IsInternetConnected;
    IsInternetConnected = isConnected;
    if (!isConnected) return;
    engine::World& world = *GetWorld();
    if (!wasConnected) Tarvex::TarvexAttribution::Instance(world).Init();
    platform::HttpClient* http = platform::HttpSystem::ClientOf(&world);
    // Asks only while no id is known. The tasks are started, not awaited, because this is a plain
    // function called from the focus hook.
    if (deviceInfo && http && deviceInfo->TXUID().empty())
        StartTask(deviceInfo->RequestingTXUID(gameInfo, *http, [this](const std::string& uid) { OnTXUIDCallback(uid); }));
    if (Tarvex::NewVersionChecker* checker = Tarvex::NewVersionChecker::Instance()) checker->StartCheckingNewVersion(gameInfo);
    if (!ForceTestOfflineData && remoteConfig) StartTask(remoteConfig->StartCheckingNewConfig(gameInfo, ConfigCallback()));
}

void Boot::Describe(engine::TypeBuilder& t) { t.Field<&Boot::ForceTestOfflineData>("ForceTestOfflineData"); }

ENGINE_REGISTER_COMPONENT(Boot, "Boot")
