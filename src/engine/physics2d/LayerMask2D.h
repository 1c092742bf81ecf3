#pragma once
// Layer masks of the 2D physics, one bit per layer index, as ray casts take them: the masks of every
// physics world (ALL_LAYERS, LayerMaskBit, MaskHasLayer in engine/scene/CollisionMatrix.h).
#include <cstdint>

#include "engine/scene/CollisionMatrix.h"

namespace engine {

// LayerMaskBit under the name the 2D layer's users know.
inline uint32_t LayerBit(int layer) { return LayerMaskBit(layer); }

}  // namespace engine
