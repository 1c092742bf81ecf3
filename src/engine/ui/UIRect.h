#pragma once
// An anchored rectangle of the UI, laid out inside its parent's rectangle.
//
// Units are canvas units (see Canvas). The anchors are fractions of the parent's rectangle: equal
// anchors pin a point, different ones stretch with the parent. sizeDelta is the size beyond the
// anchored span (the whole size when the anchors meet); anchoredPosition moves the pivot away from
// the anchors' pivot point. The parent is the nearest ancestor with a UIRect or a Canvas; a UIRect
// on the canvas's own node covers the whole canvas. Without any canvas above, the screen stands in
// for one at one pixel per unit.
//
// The node's local scale (x, y) scales the rectangle and everything under it about the pivot (pop-in
// animations scale nodes); the node's position and rotation are not used by UI layout.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/data/CallArg.h"

namespace engine {

class Canvas;
class TypeBuilder;

class UIRect : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};         // fraction of the own rectangle
    glm::vec2 anchoredPosition{0, 0};    // canvas units
    glm::vec2 sizeDelta{100, 100};       // canvas units

    // The rectangle on the screen in pixels, origin bottom left, from the canvas size and the parents.
    Rect GetScreenRect() const;
    bool ContainsScreenPoint(const glm::vec2& screenPoint) const;
    // Screen pixels per canvas unit of this rectangle: the canvas scale times the node scales.
    glm::vec2 ScreenScale() const;
    // The canvas this rectangle is laid out in, or nullptr.
    Canvas* GetCanvas() const;

    void SetAnchoredPosition(const glm::vec2& value) { anchoredPosition = value; }
    void SetSizeDelta(const glm::vec2& value) { sizeDelta = value; }

    static void Describe(TypeBuilder& t);

private:
    struct Layout;
    Layout ComputeLayout() const;
};

}  // namespace engine
