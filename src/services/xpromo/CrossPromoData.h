#pragma once
// One campaign as the device holds it: what the server said, and its sprite sheet once decoded.
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"
#include "services/xpromo/CrossPromoRecords.h"

namespace Tarvex {

struct CrossPromoData {
    static constexpr int DEFAULT_CELL_SIZE = 256;  // pixels, when the campaign names no usable size

    std::optional<CrossPromoResponse> response;  // none only for a default campaign that failed to load
    std::unique_ptr<engine::Texture> texture;    // the decoded sheet; none until loaded, or when it failed
    int cellSize = DEFAULT_CELL_SIZE;            // pixels per frame, square
    glm::vec2 textureSize{0, 0};                 // pixels
    glm::vec2 gridSize{0, 0};                    // columns, rows (textureSize / cellSize, not rounded)
};

}  // namespace Tarvex
