#include "services/identity/TarvexSDK.h"

#include "platform/device/Device.h"
#include "shell/persistence/Logger.h"

namespace Tarvex::SDK {
namespace {

platform::CompanionLibrary* companionLibrary = nullptr;

}  // namespace

void TarvexSDK::SetCompanionLibrary(platform::CompanionLibrary* library) { companionLibrary = library; }

bool TarvexSDK::IsInternetConnected() {
    const platform::Device* device = platform::CurrentDevice();
    return device && device->IsInternetReachable();
}

bool TarvexSDK::IsAppInstalled(const std::string& bundleID) {
    const platform::Device* device = platform::CurrentDevice();
    return device && device->IsAppInstalled(bundleID);
}

std::string TarvexSDK::GetCountryCode() {
    if (!companionLibrary) return {};
    std::string country;
    std::string error;
    if (!companionLibrary->GetCountryCode(country, error)) {
        Logger::Error(error, "[TarvexSDK]");
        return {};
    }
    return country;
}

void TarvexSDK::ShowToast(const std::string& message) {
    if (platform::Device* device = platform::CurrentDevice()) device->ShowToast(message);
}

}  // namespace Tarvex::SDK
