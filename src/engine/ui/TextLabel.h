#pragma once
// A line or block of text drawn inside its node's UIRect.
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class TypeBuilder;

// Where the text sits in the rectangle: vertical position first, then horizontal.
enum class TextAlignment {
    TOP_LEFT, TOP_CENTER, TOP_RIGHT,
    MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT,
    BOTTOM_LEFT, BOTTOM_CENTER, BOTTOM_RIGHT,
};
const std::vector<std::pair<std::string, int>>& EnumNames(TextAlignment);

class TextLabel : public Component {
public:
    std::string text;                          // UTF-8
    float fontSize = 36;                       // canvas units
    glm::vec4 color{1, 1, 1, 1};               // RGBA, 0..1
    TextAlignment alignment = TextAlignment::MIDDLE_CENTER;
    bool outline = false;                      // a rim around the glyphs, for text over busy art
    glm::vec4 outlineColor{0, 0, 0, 1};

    void SetText(const std::string& value) { text = value; }

    static void Describe(TypeBuilder& t);
};

}  // namespace engine
