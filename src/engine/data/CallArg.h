#pragma once
// The value handed to an operation called from data: a button press, an event channel's value, an
// animation event's argument or a fixed argument written in a scene file.
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace engine {

struct PointerEventData;

// Rectangle as x min, y min, width, height.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

using CallArg = std::variant<std::monostate, bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4, Rect,
                             Ref<Object>, std::vector<std::string>, const PointerEventData*>;

}  // namespace engine
