#pragma once
// Layer masks of the 2D physics, one bit per layer index, as ray casts take them: the masks of every
// physics world (ALL_LAYERS, LayerBit, MaskHasLayer in engine/scene/CollisionMatrix.h).
#include "engine/scene/CollisionMatrix.h"
