/*
 * Starts the push SDK, collects its token and sends one registration to the publisher's server.
 * The dependency answer passes through the queue to OnUpdate, and only then are the token and
 * message handlers installed. Meanwhile the registration task waits until SetupInfo has run and a
 * token has arrived, in whichever order. Messages take a separate path, from the SDK's handler to
 * the event channel.
 */
#include "services/push/PushMessagingMgr.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/events/Events.h"
#include "platform/device/Device.h"
#include "platform/http/HttpSystem.h"
#include "platform/http/HttpTask.h"
#include "services/identity/DeviceInfo.h"
#include "shell/persistence/Logger.h"
#include "shell/persistence/RequestBuilder.h"

namespace Tarvex {

// The first call fixes the game info for good, even if its user id is empty.
void PushMessagingMgr::SetupInfo(const GameInfo& info, const std::string& id) {
    if (!isSetUp) {
        gameInfo = info;
        txuid = id;
        isSetUp = true;
        return;
    }
    // A boot that went on offline set up without a user id; the one obtained later still counts.
    if (txuid.empty() && !id.empty()) txuid = id;
}

void PushMessagingMgr::OnInitializePushMessenger() {
    if (isInitCall) return;
    isInitCall = true;
    if (platform::PushMessaging* sdk = services.sdk) {
        // Runs on whatever thread the SDK likes: it touches nothing but the shared queue.
        sdk->CheckAndFixDependencies(
            [queue = mainThread, self = engine::Ref<PushMessagingMgr>(this)](platform::PushDependencyStatus status) {
                // The weak handle is resolved inside the posted job, thus on the thread that
                // drains the queue; a component that is gone by then is skipped.
                queue->Post([self, status] {
                    if (PushMessagingMgr* manager = self.Get()) manager->OnDependenciesChecked(status);
                });
            });
    } else {
        Logger::Error("no push messaging on this device", TAG);
    }
    // Started without waiting for the dependency check, since the task itself waits for the token.
    registering = StartTask(RegisteringPushToken());
}

// Jobs posted by the SDK run here, so without updates the handlers would not be installed.
void PushMessagingMgr::OnUpdate() { mainThread->Drain(); }

void PushMessagingMgr::OnDependenciesChecked(platform::PushDependencyStatus status) {
    if (status != platform::PushDependencyStatus::AVAILABLE) {
        Logger::Error(std::string("Could not resolve all push dependencies: ") + platform::PushDependencyStatusName(status),
                      TAG);
        return;
    }
    if (!services.sdk) return;
    // The SDK may outlive this component: its handlers reach it through a weak handle.
    const engine::Ref<PushMessagingMgr> self(this);
    services.sdk->SetTokenReceivedHandler([self](const std::string& value) {
        if (PushMessagingMgr* manager = self.Get()) manager->OnTokenReceived(value);
    });
    services.sdk->SetMessageReceivedHandler([self](const platform::PushMessage& message) {
        if (PushMessagingMgr* manager = self.Get()) manager->OnMessageReceived(message);
    });
}

void PushMessagingMgr::OnMessageReceived(const platform::PushMessage& message) {
    // A message without a notification body is logged and dropped; listeners hear only of those
    // with a text.
    if (!message.notificationBody) {
        Logger::Error("the message has no notification", MESSAGE_TAG);
        return;
    }
    if (Events::StringEvent* channel = MessageNotifyEvent.Get()) channel->Raise(*message.notificationBody);
}

PushRegisterParams PushMessagingMgr::Params() const {
    PushRegisterParams params;
    params.token = token;
    params.txUid = txuid;
    // DeviceInfo is preferred because it knows the country too; the plain device supplies just the
    // package id, leaving the country empty.
    if (SDK::DeviceInfo* device = services.deviceInfo) {
        params.bundleId = device->BundleId();
        params.country = device->Country();
    } else if (const platform::Device* device = platform::Device::Of(GetWorld())) {
        params.bundleId = device->PackageId();
    }
    return params;
}

engine::Task PushMessagingMgr::RegisteringPushToken() {
    // An empty user id does not hold the request back: the set-up flag and a token are enough.
    co_await engine::Until([this] { return isSetUp && !token.empty(); });
    platform::HttpClient* http = Http();
    const std::string apiBase = gameInfo.ApiBase();
    // Built after the wait, so a user id filled in by a later SetupInfo call is still included.
    const std::string body = Utils::GetBodyRawFromSerializeClass(Params());
    if (!http || apiBase.empty() || body.empty()) {
        Logger::Error("cannot send the push registration", TAG);
        co_return;
    }
    platform::HttpResponse reply;
    co_await platform::SendAndWait(
        *http, Utils::GetRequest(apiBase + PUSH_REGISTER_API, "POST", gameInfo.tarvexToken, body, TIMEOUT_SECONDS),
        reply);
    if (reply.isNetworkError || reply.isHttpError)
        Logger::Error(std::to_string(reply.status) + " - Push registration error: " + reply.error, TAG);
    else if (reply.status == 200)
        Logger::Important("Push registration done", TAG);
    else
        Logger::Important("Push registration answered " + std::to_string(reply.status), TAG);
}

// Injected services win; the world's own client is the fallback.
platform::HttpClient* PushMessagingMgr::Http() const {
    return services.http ? services.http : platform::HttpSystem::ClientOf(GetWorld());
}

void PushMessagingMgr::Describe(engine::TypeBuilder& t) {
    t.Field<&PushMessagingMgr::MessageNotifyEvent>("MessageNotifyEvent")
        .Operation<&PushMessagingMgr::OnInitializePushMessenger>("OnInitializePushMessenger");
}

}  // namespace Tarvex

ENGINE_REGISTER_COMPONENT(Tarvex::PushMessagingMgr, "Tarvex.PushMessagingMgr")
