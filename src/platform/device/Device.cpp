/*
 * Looks up a world's Device service, giving null for a null world.
 */
#include "platform/device/Device.h"

#include "engine/core/World.h"

namespace platform {

Device* Device::Of(const engine::World* world) { return world ? world->Service<Device>() : nullptr; }

}  // namespace platform
