/*
 * Fits the target ratio into the screen by shrinking one side of the viewport and centring it,
 * while the other side stays full.
 */
#include "framework/helpers/CameraCrop.h"

#include <cmath>

#include "engine/data/TypeRegistry.h"

namespace Helpers {

void CameraCrop::UpdateCrop(float screenRatio, float targetRatio) {
    // The negated comparisons turn away NaN as well.
    if (!(screenRatio > 0) || !(targetRatio > 0)) return;
    if (std::abs(screenRatio - targetRatio) < 1e-5f) {
        ResetCrop();
    } else if (screenRatio > targetRatio) {
        // A 2.0 screen with a 1.5 target gives width 0.75 and x 0.125.
        const float width = targetRatio / screenRatio;
        viewport = {(1 - width) / 2, 0, width, 1};
    } else {
        const float height = screenRatio / targetRatio;
        viewport = {0, (1 - height) / 2, 1, height};
    }
}

void CameraCrop::ResetCrop() { viewport = {0, 0, 1, 1}; }

void CameraCrop::Describe(engine::TypeBuilder& t) {
    t.Field<&CameraCrop::viewport>("viewport").Operation<&CameraCrop::ResetCrop>("ResetCrop");
}

}  // namespace Helpers

ENGINE_REGISTER_COMPONENT(Helpers::CameraCrop, "CameraCrop")
