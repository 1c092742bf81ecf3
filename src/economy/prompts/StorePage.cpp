/*
 * Builds the store address from the package id of the world's device and has that same device open
 * it.
 */
#include "economy/prompts/StorePage.h"

#include "localization/LanguageText.h"
#include "platform/device/Device.h"
#include "shell/persistence/Logger.h"

namespace StorePage {

std::string Address(const engine::World* world) {
    const platform::Device* device = platform::Device::Of(world);
    if (!device || device->PackageId().empty()) {
        Tarvex::Logger::Error("StorePage: this world's device has no package id");
        return {};
    }
    return LanguageText::Format(ADDRESS_FORMAT, {device->PackageId()});
}

bool Open(engine::World* world) {
    const std::string address = Address(world);
    platform::Device* device = platform::Device::Of(world);
    // Address has already logged a missing device or package id, so the caller just gets false.
    if (address.empty() || !device) return false;
    device->OpenUrl(address);
    return true;
}

}  // namespace StorePage
