/*
 * Places the joystick's UI nodes from screen positions and slides the loading bar. OnSetStartPos
 * shows and places the base, OnUpdatePos moves the knob and turns the arrow along the line from
 * base to knob, and OnSetMouseUp hides the base. Base and knob share the conversion in AnchoredAt.
 * The loading bar is separate and moves only while isShow is set.
 */
#include "framework/helpers/UITouchControl.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Screen.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

namespace Helpers {

namespace {

void SetVisible(const engine::Ref<engine::Node>& node, bool visible) {
    if (node) node->SetActive(visible);
}

}  // namespace

// On a 1080 by 1920 screen with a scale factor of 2, a press at (740, 1160) is (200, 200) from the
// centre and becomes (100, 100). Without a rectangle or canvas the offset stays in pixels.
glm::vec2 UITouchControl::AnchoredAt(const engine::Node& node, const glm::vec2& screenPosition) const {
    const glm::vec2 fromCentre = screenPosition - engine::Screen::SizeOf(GetWorld()) * 0.5f;
    const auto* rect = node.GetComponent<engine::UIRect>();
    const engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    return fromCentre / (canvas ? canvas->ScaleFactor() : 1.0f);
}

// Turning it on shows nothing yet; the base appears at the next OnSetStartPos.
void UITouchControl::SetShowJoyStick(bool show) {
    isShowJoyStick = show;
    if (!show) SetVisible(tfCentral, false);
}

void UITouchControl::OnSetStartPos(const glm::vec2& start) {
    if (!isShowJoyStick) {
        SetVisible(tfCentral, false);
        return;
    }
    if (!tfCentral) return;
    tfCentral->SetActive(true);
    if (auto* rect = tfCentral->GetComponent<engine::UIRect>()) rect->SetAnchoredPosition(AnchoredAt(*tfCentral, start));
}

void UITouchControl::OnSetMouseUp() { SetVisible(tfCentral, false); }

void UITouchControl::OnUpdatePos(const glm::vec2& position) {
    if (!tfNext) return;
    auto* knob = tfNext->GetComponent<engine::UIRect>();
    if (!knob) return;
    knob->SetAnchoredPosition(AnchoredAt(*tfNext, position));
    auto* base = tfCentral ? tfCentral->GetComponent<engine::UIRect>() : nullptr;
    if (!base || !tfRotate) return;
    // The knob has to be placed before its rectangle is read here.
    const engine::Rect k = knob->GetScreenRect();
    const engine::Rect b = base->GetScreenRect();
    const float dx = (k.x + k.width * 0.5f) - (b.x + b.width * 0.5f);
    const float dy = (k.y + k.height * 0.5f) - (b.y + b.height * 0.5f);
    // Measured from straight up, clockwise, as the arrow art points up at rest.
    const float angle = glm::degrees(std::atan2(dx, dy));
    // A knob 50 right of the base and 50 above it gives 45 degrees, negated because a positive z
    // angle turns counter-clockwise. With both at 0, atan2 gives 0 and the arrow points up.
    tfRotate->SetLocalEulerAngles({0, 0, -angle});
}

void UITouchControl::ShowLoading(bool show) {
    // Only a change reaches the node, so the level data must start objLoading in the state isShow
    // gives.
    if (show == isShow) return;
    isShow = show;
    SetVisible(objLoading, show);
}

void UITouchControl::OnUpdateLoading(float per) {
    if (!isShow || !imgLoading) return;
    auto* rect = imgLoading->GetComponent<engine::UIRect>();
    if (!rect) return;
    const float fill = std::clamp(per, 0.0f, 1.0f);
    // With Distance 400, a fill of 0.25 puts the bar at -300; its y is kept.
    rect->SetAnchoredPosition({fill * Distance - Distance, rect->anchoredPosition.y});
}

void UITouchControl::Describe(engine::TypeBuilder& t) {
    t.Field<&UITouchControl::tfCentral>("tfCentral")
        .Field<&UITouchControl::tfRotate>("tfRotate")
        .Field<&UITouchControl::tfNext>("tfNext")
        .Field<&UITouchControl::imgLoading>("imgLoading")
        .Field<&UITouchControl::objLoading>("objLoading")
        .Field<&UITouchControl::isShowJoyStick>("isShowJoyStick")
        .Field<&UITouchControl::Distance>("Distance")
        .Field<&UITouchControl::isShow>("isShow")
        .Operation<&UITouchControl::SetShowJoyStick>("SetShowJoyStick")
        .Operation<&UITouchControl::OnSetStartPos>("OnSetStartPos")
        .Operation<&UITouchControl::OnSetMouseUp>("OnSetMouseUp")
        .Operation<&UITouchControl::OnUpdatePos>("OnUpdatePos")
        .Operation<&UITouchControl::ShowLoading>("ShowLoading")
        .Operation<&UITouchControl::OnUpdateLoading>("OnUpdateLoading");
}

}  // namespace Helpers

ENGINE_REGISTER_COMPONENT(Helpers::UITouchControl, "UITouchControl")
