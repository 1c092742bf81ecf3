#pragma once
// Which contact hooks a component's class overrides, one bit a hook. The physics asks a node for the
// hooks of its components before it calls any, so contacts of nodes that nobody listens to cost a
// bit test (the hooks themselves are in Component.h).
#include <cstdint>
#include <memory>

namespace engine {

using ContactHookMask = uint16_t;

namespace ContactHook {
constexpr ContactHookMask COLLISION_ENTER_2D = 1 << 0;
constexpr ContactHookMask COLLISION_STAY_2D = 1 << 1;
constexpr ContactHookMask COLLISION_EXIT_2D = 1 << 2;
constexpr ContactHookMask TRIGGER_ENTER_2D = 1 << 3;
constexpr ContactHookMask TRIGGER_STAY_2D = 1 << 4;
constexpr ContactHookMask TRIGGER_EXIT_2D = 1 << 5;
constexpr ContactHookMask COLLISION_ENTER_3D = 1 << 6;
constexpr ContactHookMask COLLISION_STAY_3D = 1 << 7;
constexpr ContactHookMask COLLISION_EXIT_3D = 1 << 8;
constexpr ContactHookMask TRIGGER_ENTER_3D = 1 << 9;
constexpr ContactHookMask TRIGGER_STAY_3D = 1 << 10;
constexpr ContactHookMask TRIGGER_EXIT_3D = 1 << 11;
constexpr ContactHookMask COLLISION_2D = COLLISION_ENTER_2D | COLLISION_STAY_2D | COLLISION_EXIT_2D;
constexpr ContactHookMask TRIGGER_2D = TRIGGER_ENTER_2D | TRIGGER_STAY_2D | TRIGGER_EXIT_2D;
constexpr ContactHookMask COLLISION_3D = COLLISION_ENTER_3D | COLLISION_STAY_3D | COLLISION_EXIT_3D;
constexpr ContactHookMask TRIGGER_3D = TRIGGER_ENTER_3D | TRIGGER_STAY_3D | TRIGGER_EXIT_3D;
constexpr ContactHookMask ALL = COLLISION_2D | TRIGGER_2D | COLLISION_3D | TRIGGER_3D;
}  // namespace ContactHook

// Makes a component of class T that knows which contact hooks T overrides (Component.h).
template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args);

}  // namespace engine
