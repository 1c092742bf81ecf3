#pragma once
// A half line in world space, as a camera casts it through a screen point.
#include <glm/glm.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};  // unit length

    glm::vec3 At(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
