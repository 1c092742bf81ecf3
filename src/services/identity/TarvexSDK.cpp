/*
 * Looks up the device or the companion library in the given world on each call and forwards the
 * question, keeping no state of its own. A missing service gives the negative or empty answer.
 */
#include "services/identity/TarvexSDK.h"

#include "engine/core/World.h"
#include "platform/device/CompanionLibrary.h"
#include "platform/device/Device.h"
#include "shell/persistence/Logger.h"

namespace Tarvex::SDK {

bool TarvexSDK::IsInternetConnected(const engine::World* world) {
    const platform::Device* device = platform::Device::Of(world);
    return device && device->IsInternetReachable();
}

bool TarvexSDK::IsAppInstalled(const engine::World* world, const std::string& bundleID) {
    const platform::Device* device = platform::Device::Of(world);
    return device && device->IsAppInstalled(bundleID);
}

std::string TarvexSDK::GetCountryCode(const engine::World* world) {
    // A null world and a missing library both end in an empty text, without a log.
    platform::CompanionLibrary* companionLibrary = world ? world->Service<platform::CompanionLibrary>() : nullptr;
    if (!companionLibrary) return {};
    std::string country;
    std::string error;
    if (!companionLibrary->GetCountryCode(country, error)) {
        Logger::Error(error, "[TarvexSDK]");
        return {};
    }
    // Returned in the library's own letter case, whereas DeviceInfo converts its copy to upper
    // case.
    return country;
}

void TarvexSDK::ShowToast(const engine::World* world, const std::string& message) {
    if (platform::Device* device = platform::Device::Of(world)) device->ShowToast(message);
}

}  // namespace Tarvex::SDK
