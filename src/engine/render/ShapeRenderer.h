#pragma once
// A shaded 2D shape at its node: the walls, floors, ledges, pins and handles of side-view levels.
// It is drawn lighter at the top and darker at the bottom with an outline, and turns and scales with
// its node within the view plane. Without a size of its own it takes its node's BoxCollider2D (size
// and offset), so a wall drawn and a wall collided with are the same box.
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class TypeBuilder;

// BOX: a rectangle with rounded corners; ELLIPSE; CAPSULE: a box with half-round ends; RING: an
// ellipse's rim, cornerRadius thick (a pin's handle); SPIKES: a row of teeth pointing up the node's y.
enum class ShapeKind { BOX, ELLIPSE, CAPSULE, RING, SPIKES };
const std::vector<std::pair<std::string, int>>& EnumNames(ShapeKind);

class ShapeRenderer : public Component {
public:
    ShapeKind shape = ShapeKind::BOX;
    glm::vec2 size{0, 0};                 // world units in the node's space; [0, 0]: the box collider's
    glm::vec2 offset{0, 0};               // from the node, in its space; used with size
    glm::vec4 color{0.7f, 0.7f, 0.7f, 1}; // RGBA, 0..1
    glm::vec4 outlineColor{0.15f, 0.12f, 0.1f, 1};
    float outlineWidth = 0.05f;           // world units; 0: none
    float cornerRadius = 0.1f;            // world units (RING: the rim's thickness)
    float shading = 1;                    // 0 flat, 1 the usual light from above
    int sortingOrder = 0;                 // with sprites: higher draws over lower

    void SetColor(const glm::vec4& value) { color = value; }

    static void Describe(TypeBuilder& t);
};

}  // namespace engine
