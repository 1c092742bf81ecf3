#pragma once
// The on-screen joystick of the steering mini-games and the small loading bar beside it (a squat or
// charge gauge), on the level HUD.
//
// The game feeds it screen positions in pixels: where the finger went down, where it is now, when it
// lifted. The joystick nodes are UI rectangles anchored at the centre of a full-screen parent, so a
// screen position becomes an anchored position by taking off half the screen and turning pixels into
// canvas units.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class TypeBuilder;
}  // namespace engine

namespace Helpers {

class UITouchControl : public engine::Component {
public:
    engine::Ref<engine::Node> tfCentral;  // joystick base, placed where the finger went down
    engine::Ref<engine::Node> tfRotate;   // turned about z to point at the finger
    engine::Ref<engine::Node> tfNext;     // knob, under the finger
    engine::Ref<engine::Image> imgLoading;  // the bar; slides from -Distance (empty) to 0 (full)
    engine::Ref<engine::Node> objLoading;   // the bar's root, shown and hidden whole
    bool isShowJoyStick = true;
    float Distance = 400;  // canvas units the bar slides over
    bool isShow = false;   // the bar is shown

    // false also hides the joystick base at once.
    void SetShowJoyStick(bool show);
    void OnSetStartPos(const glm::vec2& start);
    void OnSetMouseUp();
    void OnUpdatePos(const glm::vec2& position);
    void ShowLoading(bool show);
    // Fill of the bar as a fraction 0..1 (clamped); ignored while the bar is hidden.
    void OnUpdateLoading(float per);

    static void Describe(engine::TypeBuilder& t);

private:
    // Anchored position of a centre-anchored rectangle under the finger at a screen position.
    glm::vec2 AnchoredAt(const engine::Node& node, const glm::vec2& screenPosition) const;
};

}  // namespace Helpers
