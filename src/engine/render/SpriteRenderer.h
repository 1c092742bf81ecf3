#pragma once
// A sprite drawn in the world at its node (emoji bubbles, 2D props), as opposed to an Image on a
// canvas. Hiding it is disabling the component.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Sprite;
class TypeBuilder;

class SpriteRenderer : public Component {
public:
    Ref<Sprite> sprite;           // nullptr: nothing is drawn
    glm::vec4 color{1, 1, 1, 1};  // RGBA, 0..1, multiplied into the sprite
    bool flipX = false;           // mirrored left to right
    bool flipY = false;           // mirrored top to bottom
    int sortingOrder = 0;         // higher draws over lower

    void SetSprite(Sprite* value);
    void SetColor(const glm::vec4& value) { color = value; }

    static void Describe(TypeBuilder& t);
};

}  // namespace engine
