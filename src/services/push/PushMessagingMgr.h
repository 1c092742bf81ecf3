#pragma once
// Push notifications: once the player has played enough levels (the level sequence raises its push
// channel, whose listener calls OnInitializePushMessenger), the push SDK is started, and the device's
// push token is registered with the publisher's server once the user id is known. Incoming messages
// are raised on MessageNotifyEvent with their body. The token is never logged.
//
// One persistent component for the whole run. The SDK may finish its dependency check on a worker
// thread; that answer is handed to the main thread and acted on in the next OnUpdate.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "platform/http/HttpClient.h"
#include "platform/sdk/MainThreadQueue.h"
#include "platform/sdk/PushMessaging.h"
#include "services/config/GameInfo.h"
#include "services/push/PushRegisterParams.h"
#include "shell/singleton/Singletons.h"

namespace Events {
class StringEvent;
}
namespace engine {
class TypeBuilder;
}
namespace Tarvex::SDK {
class DeviceInfo;
}

namespace Tarvex {

// What the push front end talks to; nothing is owned and each must outlive the component.
struct PushServices {
    platform::PushMessaging* sdk = nullptr;  // null: push is unavailable (logged when started)
    platform::HttpClient* http = nullptr;    // null: the world's platform::HttpSystem
    SDK::DeviceInfo* deviceInfo = nullptr;   // package id and country; null: the world's device's
                                             // package id and no country
};

class PushMessagingMgr : public Utilities::SingletonPersistent<PushMessagingMgr> {
public:
    static constexpr const char* PUSH_REGISTER_API = "player/push/registration";  // below the API base
    static constexpr const char* TAG = "[PushMessagingMgr]";
    static constexpr const char* MESSAGE_TAG = "[OnMessageReceived]";
    static constexpr int TIMEOUT_SECONDS = 5;

    // --- scene data
    engine::Ref<Events::StringEvent> MessageNotifyEvent;  // raised with the body of each message

    void SetServices(PushServices value) { services = value; }

    // Boot, when the user id is known. The first call counts; a later one only fills in a user id
    // that the first did not have.
    void SetupInfo(const GameInfo& gameInfo, const std::string& txuid);
    // Starts the push SDK and the registration; only the first call counts.
    void OnInitializePushMessenger();

    bool IsSetUp() const { return isSetUp; }
    bool IsInitCall() const { return isInitCall; }
    bool HasToken() const { return !token.empty(); }
    const std::string& TXUID() const { return txuid; }
    // The registration task waits for the set-up and the token, or is done.
    bool IsRegistering() const { return registering.IsRunning(); }

    void OnUpdate() override;

    static void Describe(engine::TypeBuilder& t);

private:
    void OnDependenciesChecked(platform::PushDependencyStatus status);
    void OnTokenReceived(const std::string& value) { token = value; }
    void OnMessageReceived(const platform::PushMessage& message);
    engine::Task RegisteringPushToken();
    platform::HttpClient* Http() const;
    PushRegisterParams Params() const;

    PushServices services;
    GameInfo gameInfo;
    std::string token;
    std::string txuid;
    bool isSetUp = false;
    bool isInitCall = false;
    engine::TaskHandle registering;
    // Shared with the SDK's completion, which may outlive this component on its worker thread.
    std::shared_ptr<platform::MainThreadQueue> mainThread = std::make_shared<platform::MainThreadQueue>();
};

}  // namespace Tarvex
