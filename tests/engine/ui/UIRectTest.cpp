/*
 * Checks the path from layout data to pixels: Screen gives the size in pixels, Canvas derives a
 * scale factor from it and its reference resolution, and UIRect places itself inside its parent in
 * canvas units and reports a rectangle in pixels. Rectangles start at their lower left corner,
 * with y going up. Screen is added before any rectangle is read, because the results depend on its
 * size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

using namespace engine;

namespace {

void ExpectRect(const Rect& actual, const Rect& expected, const char* name) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << name;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << name;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << name;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << name;
}

// Position and size are in canvas units. The size is added to the distance between the anchors, so
// it is the full size only where both anchors are the same point.
UIRect* AddRect(Node* parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                glm::vec2 position, glm::vec2 size) {
    auto* r = parent->CreateChild(name)->AddComponent<UIRect>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = pivot;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return r;
}

}  // namespace

// The screen is half the reference resolution, so every canvas unit is half a pixel.
TEST(UIRect, LaysOutAnchoredRectanglesInsideTheirParents) {
    World world;
    world.AddSystem(std::make_unique<Screen>(540, 960));
    Node* root = world.CreateScene("UI")->CreateNode("Canvas");
    root->AddComponent<Canvas>();
    ASSERT_FLOAT_EQ(root->GetComponent<Canvas>()->ScaleFactor(), 0.5f);

    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;  // pixels
    };
    // The canvas is 1080 x 1920 units here. For the top right corner the right edge is 1080 - 20 =
    // 1060 and the left one 1060 - 300 = 760, which is 380 pixels. For the stretched one the width
    // is 1080 - 40 = 1040 units, or 520 pixels, with half of the margin on each side.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 455, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80}, {10, 20, 520, 920}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -40}, {300, 100}, {380, 890, 150, 50}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 200}, {0, 15, 540, 100}},
    };
    for (const Case& c : cases) {
        UIRect* r = AddRect(root, c.name, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        ExpectRect(r->GetScreenRect(), c.expected, c.name);
    }
}

TEST(UIRect, NestedRectanglesFollowTheirParentAndItsScale) {
    World world;
    world.AddSystem(std::make_unique<Screen>(1080, 1920));
    Node* root = world.CreateScene("UI")->CreateNode("Canvas");
    root->AddComponent<Canvas>();
    // A panel pinned to the top half with a plain node between it and its child.
    UIRect* panel = AddRect(root, "Panel", {0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // This node has no UIRect, so the child must take the panel above it as its parent rectangle.
    Node* plain = panel->GetNode()->CreateChild("Group");
    UIRect* child = AddRect(plain, "Child", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {200, 100});
    // The panel covers y from 960 to 1920, so the child's 50 units count from 960 and give 1010.
    ExpectRect(child->GetScreenRect(), {100, 1010, 200, 100}, "child of the panel");

    // A pop-in at half scale shrinks the panel about its pivot, and the child with it.
    panel->GetNode()->SetLocalScale({0.5f, 0.5f, 1});
    // The panel of 1080 x 960 is centred on (540, 1440) and shrinks around that point to 540 x
    // 480, which starts at (270, 1200).
    ExpectRect(panel->GetScreenRect(), {270, 1200, 540, 480}, "scaled panel");
    // The child's offset shrinks with its size: 270 + 100 / 2 = 320 and 1200 + 50 / 2 = 1225.
    ExpectRect(child->GetScreenRect(), {320, 1225, 100, 50}, "child of the scaled panel");
    EXPECT_EQ(child->ScreenScale(), glm::vec2(0.5f));
    // This is the middle of the shrunken child. Hit tests have to use the scaled rectangle, or
    // taps would land where nothing is drawn.
    EXPECT_TRUE(child->ContainsScreenPoint({370, 1250}));
    EXPECT_FALSE(child->ContainsScreenPoint({150, 1050})) << "where the child was before the scale";
    EXPECT_EQ(child->GetCanvas(), root->GetComponent<Canvas>());
}

TEST(Canvas, ScalesTheReferenceLayoutToTheScreen) {
    struct Case {
        int width, height;
        float match;
        float scale;
        glm::vec2 size;  // canvas units
    };
    // With match 0 the scale is the width over 1080, with match 1 the height over 1920. In the
    // last row these are 2 and 1, and halfway between them is the square root of 2 and not 1.5, so
    // the blend multiplies rather than adds. The size in units is the screen divided by the scale.
    const Case cases[] = {
        {1080, 2340, 0, 1, {1080, 2340}},        // a tall phone laid out by width gets more height
        {720, 1280, 0, 2.0f / 3.0f, {1080, 1920}},
        {1080, 3840, 1, 2, {540, 1920}},         // laid out by height
        {2160, 1920, 0.5f, std::sqrt(2.0f), {2160 / std::sqrt(2.0f), 1920 / std::sqrt(2.0f)}},
    };
    for (const Case& c : cases) {
        World world;
        world.AddSystem(std::make_unique<Screen>(c.width, c.height));
        auto* canvas = world.CreateScene("UI")->CreateNode("Canvas")->AddComponent<Canvas>();
        canvas->matchHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.width << "x" << c.height;
        EXPECT_NEAR(canvas->Size().x, c.size.x, 1e-2f) << c.width << "x" << c.height;
        EXPECT_NEAR(canvas->Size().y, c.size.y, 1e-2f) << c.width << "x" << c.height;
    }

    World world;
    // No Screen is added to this world. Dividing by a reference of 0 would give no usable scale,
    // so 1 is expected, which makes a unit a pixel.
    auto* broken = world.CreateScene("UI")->CreateNode("Canvas")->AddComponent<Canvas>();
    broken->referenceResolution = {0, 0};
    EXPECT_EQ(broken->ScaleFactor(), 1) << "an unusable reference resolution falls back to pixels";
}
