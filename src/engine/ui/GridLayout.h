#pragma once
// Lays the active children of its node out in rows of `columns` cells, left to right and top to
// bottom, each row centred under the top edge of the node's rectangle (the shop's items, the
// languages' buttons). Children made at run time are placed in the frame they appear, after the
// every-frame hooks; Arrange places them at once.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class TypeBuilder;

class GridLayout : public Component {
public:
    glm::vec2 cellSize{200, 200};  // canvas units
    glm::vec2 spacing{20, 20};     // between cells
    float top = 0;                 // canvas units from the top edge to the first row
    int columns = 3;               // cells a row; below 1 counts as 1

    void Arrange();
    void OnLateUpdate() override { Arrange(); }

    static void Describe(TypeBuilder& t);
};

}  // namespace engine
