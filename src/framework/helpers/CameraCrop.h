#pragma once
// Letterboxes or pillarboxes a camera so a level framed for one aspect ratio shows the same on every
// screen.
//
// The engine's cameras draw to the whole screen so far, so the crop is kept here, as the normalised
// viewport rectangle (x, y, width, height in fractions of the screen) the renderer is to draw the
// camera into.
#include "engine/core/Component.h"
#include "engine/data/CallArg.h"

namespace engine {
class TypeBuilder;
}

namespace Helpers {

class CameraCrop : public engine::Component {
public:
    engine::Rect viewport{0, 0, 1, 1};

    // Ratios are width over height. A screen wider than the target gets bars left and right, a
    // narrower one bars above and below. Ratios of zero or less are ignored.
    void UpdateCrop(float screenRatio, float targetRatio);
    void ResetCrop();

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace Helpers
