/*
 * Turns anchors, pivots, offsets and node scales into screen pixels. ComputeLayout climbs through
 * the layout parents to a canvas or, without one, to the whole screen, then builds each rectangle
 * from its parent's on the way back. The screen rectangle, the hit test and the screen scale all
 * rest on it. Nothing is cached, so each call walks the chain again and sees the current values.
 */
#include "engine/ui/UIRect.h"

#include <algorithm>

#include "engine/camera/Screen.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Canvas.h"

namespace engine {

// A rectangle in its parent's units and the map from those units to screen pixels
// (pixel = unit * scale + offset), which already holds this node's own scale.
struct UIRect::Layout {
    glm::vec2 min{0};
    glm::vec2 size{0};
    glm::vec2 scale{1};
    glm::vec2 offset{0};

    static Layout OfCanvas(const Canvas& canvas) {
        const float s = canvas.ScaleFactor();
        return {{0, 0}, canvas.Size(), {s, s}, {0, 0}};
    }
    glm::vec2 ToScreen(const glm::vec2& p) const { return p * scale + offset; }
};

namespace {

// The nearest ancestor that lays this node out: a node with a Canvas or a UIRect.
const Node* LayoutParent(const Node* node) {
    // Nodes with neither are passed over, so their own scale does not affect the layout.
    for (const Node* n = node->Parent(); n; n = n->Parent())
        if (n->GetComponent<Canvas>() || n->GetComponent<UIRect>()) return n;
    return nullptr;
}

}  // namespace

UIRect::Layout UIRect::ComputeLayout() const {
    const Node* node = GetNode();
    // A canvas ends the climb: its node's own anchors and scale, and whatever lies above it, play
    // no part.
    if (const Canvas* own = node->GetComponent<Canvas>()) return Layout::OfCanvas(*own);

    Layout parent;
    const Node* p = LayoutParent(node);
    if (!p) parent = {{0, 0}, Screen::SizeOf(GetWorld()), {1, 1}, {0, 0}};
    else if (const Canvas* canvas = p->GetComponent<Canvas>()) parent = Layout::OfCanvas(*canvas);
    else parent = p->GetComponent<UIRect>()->ComputeLayout();

    Layout own;
    // Along one axis, a parent from 0 to 1080 with anchors 0 and 1, pivot 0.5 and sizeDelta -40
    // gives size 1040, pivot point 540 and min 20: a margin of 20 on both sides.
    const glm::vec2 lo = parent.min + parent.size * anchorMin;
    const glm::vec2 hi = parent.min + parent.size * anchorMax;
    own.size = (hi - lo) + sizeDelta;
    const glm::vec2 pivotPoint = lo + (hi - lo) * pivot + anchoredPosition;
    own.min = pivotPoint - own.size * pivot;
    // This node's units are its parent's scaled about the pivot point.
    const glm::vec2 s{node->LocalScale()};
    own.scale = parent.scale * s;
    // Chosen so that scaling leaves the pivot point where it was. With parent scale 1 and offset
    // 0, s = 2 and pivot point 540, the offset is -540, and 540 * 2 - 540 is 540 again.
    own.offset = parent.offset + parent.scale * (pivotPoint - s * pivotPoint);
    return own;
}

Rect UIRect::GetScreenRect() const {
    const Layout layout = ComputeLayout();
    const glm::vec2 a = layout.ToScreen(layout.min);
    const glm::vec2 b = layout.ToScreen(layout.min + layout.size);
    // A negative scale or size swaps the corners; sorting them keeps the width and height from
    // going negative.
    const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool UIRect::ContainsScreenPoint(const glm::vec2& p) const {
    const Rect r = GetScreenRect();
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

glm::vec2 UIRect::ScreenScale() const { return glm::abs(ComputeLayout().scale); }

Canvas* UIRect::GetCanvas() const { return GetNode()->GetComponentInParent<Canvas>(); }

void UIRect::Describe(TypeBuilder& t) {
    t.Field<&UIRect::anchorMin>("anchorMin")
        .Field<&UIRect::anchorMax>("anchorMax")
        .Field<&UIRect::pivot>("pivot")
        .Field<&UIRect::anchoredPosition>("anchoredPosition")
        .Field<&UIRect::sizeDelta>("sizeDelta")
        .Operation<&UIRect::SetAnchoredPosition>("SetAnchoredPosition")
        .Operation<&UIRect::SetSizeDelta>("SetSizeDelta");
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::UIRect, "UIRect")
