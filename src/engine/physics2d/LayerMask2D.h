#pragma once
// Layer masks of the 2D physics: one bit per layer index, as ray casts and the collision matrix take them.
#include <cstdint>

namespace engine {

constexpr int ALL_LAYERS = -1;  // every layer, even one outside the mask's range
constexpr int MAX_LAYERS_2D = 32;

// The bit of a layer index in a mask; 0 for an index outside 0..31.
inline uint32_t LayerBit(int layer) { return layer >= 0 && layer < MAX_LAYERS_2D ? 1u << layer : 0u; }
inline bool MaskHasLayer(int mask, int layer) {
    return mask == ALL_LAYERS || (static_cast<uint32_t>(mask) & LayerBit(layer)) != 0;
}

}  // namespace engine
