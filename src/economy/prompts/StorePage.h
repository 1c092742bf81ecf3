#pragma once
// The game's own page in the platform's app store, where the rating and update prompts send the player.
#include <string>

namespace engine {
class World;
}

namespace StorePage {

constexpr const char* ADDRESS_FORMAT = "market://details?id={0}";

// The store address of the world's device's package id; empty (logged) without a device.
std::string Address(const engine::World* world);
// Opens it through the device; false when there was none to open.
bool Open(engine::World* world);

}  // namespace StorePage
