/*
 * Counts haptic requests by kind in a service that belongs to the world; the static call looks
 * that service up and forwards to it.
 */
#include "audio/HapticFeedback.h"

#include "engine/core/World.h"

void HapticFeedback::Generate(engine::World* world, UIFeedbackType type) {
    if (world) Of(*world).Generate(type);
}

HapticFeedback& HapticFeedback::Of(engine::World& world) { return world.EnsureService<HapticFeedback>(); }

size_t HapticFeedback::Slot(UIFeedbackType type) {
    // NONE is -1, so adding one puts it in slot 0 and Error (6) in slot 7, the last of the eight.
    const int index = static_cast<int>(type) + 1;
    return index >= 0 && index < static_cast<int>(std::tuple_size_v<decltype(counts)>) ? static_cast<size_t>(index) : 0;
}

void HapticFeedback::Generate(UIFeedbackType type) {
    ++counts[Slot(type)];
    last = type;
}

int HapticFeedback::RequestCount(UIFeedbackType type) const { return counts[Slot(type)]; }
