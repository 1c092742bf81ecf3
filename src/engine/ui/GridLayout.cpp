/*
 * Places the active children that have a UIRect by overwriting their anchors, pivot, size and
 * position. It runs on each late update, so other values written to those fields last only until
 * the next pass.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UIRect.h"

namespace engine {

void GridLayout::Arrange() {
    const int perRow = std::max(columns, 1);
    const Node* node = GetNode();
    int placed = 0;
    for (size_t i = 0; i < node->ChildCount(); ++i) {
        const Node* child = node->Child(i);
        UIRect* rect = child->ActiveSelf() ? child->GetComponent<UIRect>() : nullptr;
        // Skipped children leave no gap, since only the ones laid out are counted in placed.
        if (!rect) continue;
        const int column = placed % perRow, row = placed / perRow;
        ++placed;
        const glm::vec2 step = cellSize + spacing;
        rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
        rect->pivot = {0.5f, 0.5f};
        rect->sizeDelta = cellSize;
        // With 3 columns of 200 and a spacing of 20, x is -220, 0 and 220; a last row that is not
        // full still starts at -220. Negative y leads down from the top edge.
        rect->anchoredPosition = {(static_cast<float>(column) - static_cast<float>(perRow - 1) / 2) * step.x,
                                  -(top + static_cast<float>(row) * step.y + cellSize.y / 2)};
    }
}

void GridLayout::Describe(TypeBuilder& t) {
    t.Field<&GridLayout::cellSize>("cellSize")
        .Field<&GridLayout::spacing>("spacing")
        .Field<&GridLayout::top>("top")
        .Field<&GridLayout::columns>("columns")
        .Operation<&GridLayout::Arrange>("Arrange");
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::GridLayout, "GridLayout")
