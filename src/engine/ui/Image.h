#pragma once
// A sprite drawn over its node's UIRect, tinted, and optionally only partly filled (bars, timers).
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Sprite;
class TypeBuilder;

// How fillAmount cuts the image: NONE draws it whole; HORIZONTAL fills from the left, VERTICAL from
// the bottom, RADIAL clockwise from the top.
enum class FillMethod { NONE, HORIZONTAL, VERTICAL, RADIAL };
const std::vector<std::pair<std::string, int>>& EnumNames(FillMethod);

class Image : public Component {
public:
    Ref<Sprite> sprite;               // nullptr: a plain rectangle of the colour
    glm::vec4 color{1, 1, 1, 1};      // RGBA, 0..1, multiplied into the sprite
    float fillAmount = 1;             // 0..1 of the image shown; ignored with FillMethod::NONE
    FillMethod fillMethod = FillMethod::NONE;
    // Whether touches on the image count as touches on the control of its node.
    bool raycastTarget = true;

    void SetFillAmount(float value);  // clamped to 0..1
    void SetColor(const glm::vec4& value) { color = value; }

    static void Describe(TypeBuilder& t);
};

}  // namespace engine
