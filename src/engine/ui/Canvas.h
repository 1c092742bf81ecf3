#pragma once
// The root of a UI tree, drawn over the whole screen. Layouts are made in canvas units at the
// reference resolution and scaled to the real screen, so one layout fits every phone.
//
// A view stack's canvas typically has three stretched child nodes as the layer parents
// (BACKGROUND, FOREGROUND, OVERLAY); later siblings draw over earlier ones and take touches first.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class TypeBuilder;

class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1080, 1920};  // canvas units the layouts are made for
    // 0 scales by the width, 1 by the height, between blends the two. A portrait game lays out for
    // the width: taller phones get more room above and below instead of cut-off sides.
    float matchHeight = 0;
    // Canvases with a higher order draw over (and take touches before) lower ones; equal orders
    // go by scene order, later on top.
    int sortingOrder = 0;

    // Screen pixels per canvas unit (1 when the reference resolution is unusable).
    float ScaleFactor() const;
    // The whole canvas in canvas units: the screen size divided by the scale factor.
    glm::vec2 Size() const;

    static void Describe(TypeBuilder& t);
};

}  // namespace engine
