#include "platform/device/Device.h"

namespace platform {

namespace {
Device* current = nullptr;
}

Device* CurrentDevice() { return current; }

void SetCurrentDevice(Device* device) { current = device; }

std::string CurrentSystemLanguage() { return current ? current->SystemLanguage() : "English"; }

}  // namespace platform
