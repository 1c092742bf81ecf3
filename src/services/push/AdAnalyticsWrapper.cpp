/*
 * Forwards the game key and one user id to the ad-analytics service, which is looked up again on
 * each call. Callers must come through Of, which sets the world pointer the other methods
 * dereference.
 */
#include "services/push/AdAnalyticsWrapper.h"

#include "engine/core/World.h"
#include "platform/sdk/AdAnalytics.h"
#include "shell/persistence/Logger.h"

namespace Tarvex {

AdAnalyticsWrapper& AdAnalyticsWrapper::Of(engine::World& world) {
    AdAnalyticsWrapper& wrapper = world.EnsureService<AdAnalyticsWrapper>();
    wrapper.world = &world;
    return wrapper;
}

void AdAnalyticsWrapper::Initialize(const std::string& appKey) {
    platform::AdAnalytics* sdk = world->Service<platform::AdAnalytics>();
    if (!sdk) return;
    if (appKey.empty()) Logger::Error("no ad-analytics key in this build", "[AdAnalyticsWrapper]");
    else sdk->Initialize(appKey);
}

void AdAnalyticsWrapper::AddExtraUserID(const std::string& txuid) {
    platform::AdAnalytics* sdk = world->Service<platform::AdAnalytics>();
    // The flag is set only after an id was handed over, so a call with an empty id or no service
    // does not use up the one chance.
    if (hadInitUserID || txuid.empty() || !sdk) return;
    sdk->AddExtraUserId(txuid);
    hadInitUserID = true;
}

void AdAnalyticsWrapper::ChangeUserID(const std::string& txuid) {
    platform::AdAnalytics* sdk = world->Service<platform::AdAnalytics>();
    if (hadInitUserID || txuid.empty() || !sdk) return;
    sdk->ChangeUserId(txuid);
    hadInitUserID = true;
}

}  // namespace Tarvex
