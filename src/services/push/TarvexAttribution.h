#pragma once
// The attribution SDK's front end: it connects at start and on every resume while the network is
// reachable, and has ad impressions forwarded to it.
//
// A component created on demand (Instance()) that lives for the whole run. The SDK's API key is a
// build setting handed in with the services, never a literal of the code.
#include <functional>
#include <string>

#include "platform/device/Device.h"
#include "platform/sdk/Attribution.h"
#include "shell/singleton/Singletons.h"

namespace Tarvex {

// Where ad impressions would reach the attribution SDK. Nothing in this game reports them this way,
// so listening does nothing.
class AttributionImpressionBridge {
public:
    using ImpressionCallback = std::function<void(const platform::AdRevenueImpression&)>;
    static void ListenForImpressions(ImpressionCallback) {}
};

// What attribution talks to; nothing is owned and each must outlive the component.
struct AttributionServices {
    platform::Attribution* sdk = nullptr;  // null: nothing is connected
    std::string apiKey;                    // GameInfo::attributionKey: 32 capital letters and digits
};

class TarvexAttribution : public Utilities::SingletonPersistentAutoCreate<TarvexAttribution> {
public:
    static constexpr const char* TAG = "[TarvexAttribution]";

    void SetServices(AttributionServices value) { services = std::move(value); }

    // Boot at creation, and when the connection returns: with the network reachable, connects the
    // SDK and sets up impression forwarding (once).
    void Init();
    bool IsSubscribed() const { return isSubscribed; }

    // A resume connects again while the network is reachable.
    void OnApplicationPause(bool paused) override;

private:
    bool IsReachable() const;
    bool Connect();

    AttributionServices services;
    bool isSubscribed = false;
};

}  // namespace Tarvex
