/*
 * Connects the attribution SDK when the device is online and passes ad revenue impressions on to
 * it.
 */
#include "services/push/TarvexAttribution.h"

#include "engine/data/TypeRegistry.h"
#include "shell/persistence/Logger.h"

namespace Tarvex {

bool TarvexAttribution::IsReachable() const {
    const platform::Device* device = platform::Device::Of(GetWorld());
    return device && device->IsInternetReachable();
}

bool TarvexAttribution::Connect() {
    if (!services.sdk) return false;
    if (services.apiKey.empty()) {
        Logger::Error("no attribution key in this build", TAG);
        return false;
    }
    services.sdk->Connect(services.apiKey);
    return true;
}

void TarvexAttribution::Init() {
    // The order matters: a repeated Init connects again but does not subscribe twice, and a failed
    // one leaves the subscription open for a later call.
    if (!IsReachable() || !Connect() || isSubscribed) return;
    isSubscribed = true;
    platform::Attribution* sdk = services.sdk;
    // Captures the SDK pointer rather than the component, so the SDK must outlive the listener.
    AttributionImpressionBridge::ListenForImpressions(
        [sdk](const platform::AdRevenueImpression& impression) { sdk->TrackAdRevenue(impression); });
}

void TarvexAttribution::OnApplicationPause(bool paused) {
    // Connects again on resume, not on pause.
    if (!paused && IsReachable()) Connect();
}

}  // namespace Tarvex

ENGINE_REGISTER_COMPONENT(Tarvex::TarvexAttribution, "Tarvex.TarvexAttribution")
