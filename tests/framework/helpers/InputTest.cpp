// Touch queries and the joystick overlay.
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "framework/helpers/InputWrapper.h"
#include "framework/helpers/UITouchControl.h"

using Helpers::InputWrapper;

namespace {

constexpr float FRAME = 0.02f;

TEST(InputWrapper, FollowsATouchThroughItsFrames) {
    engine::World world;
    auto* input = world.AddSystem(std::make_unique<engine::InputSystem>(world));
    const InputWrapper touches(world);
    EXPECT_EQ(touches.TouchCount(), 0);
    EXPECT_FALSE(touches.IsTouchOnScreen(0));
    EXPECT_FALSE(touches.GetTouchUp(0));

    // Each pointer event is followed by a tick before the queries are read, since their answers
    // belong to a frame: the press shows as down in this frame and no longer in the next.
    input->PointerDown(0, {100, 200});
    world.Tick(FRAME);
    EXPECT_EQ(touches.TouchCount(), 1);
    EXPECT_TRUE(touches.IsTouchOnScreen(5)) << "any touch will do";
    EXPECT_TRUE(touches.GetTouchDown(0));
    // Unlike IsTouchOnScreen, this query does heed the index, and the only touch has index 0.
    EXPECT_FALSE(touches.GetTouchDown(1));
    EXPECT_EQ(touches.GetTouchPosition(0), glm::vec3(100, 200, 0));

    input->PointerMove(0, {150, 250});
    world.Tick(FRAME);
    EXPECT_FALSE(touches.GetTouchDown(0));
    EXPECT_FALSE(touches.GetTouchUp(0));
    EXPECT_EQ(touches.GetTouchPosition(0), glm::vec3(150, 250, 0));

    input->PointerUp(0, {150, 250});
    world.Tick(FRAME);
    // A lifted touch can still be queried during the frame in which it ended; one tick later it is
    // gone from the count.
    EXPECT_TRUE(touches.GetTouchUp(0));
    EXPECT_FALSE(touches.GetTouchUp(-1)) << "a touch that does not exist never ended";
    world.Tick(FRAME);
    EXPECT_EQ(touches.TouchCount(), 0);
}

TEST(InputWrapper, ScreenPointsLandOnThePlaneOfAFlatLevel) {
    engine::World world;
    world.AddSystem(std::make_unique<engine::InputSystem>(world));
    const InputWrapper touches(world);
    EXPECT_EQ(touches.ConvertToWorldPoint({10, 20, 0}), glm::vec3(10, 20, 0)) << "no camera: unchanged";

    engine::Node* n = world.CreateScene("Level")->CreateNode("Camera");
    n->SetPosition({2, 1, -10});
    auto* camera = n->AddComponent<engine::Camera>();
    camera->isMain = true;
    camera->projection = engine::CameraProjection::PERSPECTIVE;
    // The screen centre looks straight along z from (2, 1, -10), so it meets the plane z = 0 at
    // the camera's own x and y.
    const glm::vec3 centre = touches.ConvertToWorldPoint({540, 960, 0});
    EXPECT_NEAR(centre.x, 2, 1e-4f);
    EXPECT_NEAR(centre.y, 1, 1e-4f);
    EXPECT_NEAR(centre.z, 0, 1e-4f);
    // Away from the centre the perspective matters, so the expected point comes from the camera
    // itself instead of a number written by hand.
    const glm::vec3 corner = touches.ConvertToWorldPoint({0, 0, 0});
    EXPECT_NEAR(glm::distance(corner, camera->ScreenToPlaneZ({0, 0}, 0)), 0, 1e-4f);
}

// Builds the joystick and loading bar by hand. Central and Knob are siblings under the Hud, so the
// knob's position is measured from the screen centre and not from the joystick's; the arrow hangs
// under Central and is hidden with it.
class UITouchControlTest : public testing::Test {
protected:
    UITouchControlTest() {
        engine::Scene* scene = world.CreateScene("Level");
        engine::Node* hud = scene->CreateNode("Hud");
        control = hud->AddComponent<Helpers::UITouchControl>();
        central = MakeRect(hud, "Central");
        knob = MakeRect(hud, "Knob");
        arrow = central->CreateChild("Arrow");
        bar = hud->CreateChild("Bar");
        fill = MakeRect(bar, "Fill");
        control->tfCentral = central;
        control->tfNext = knob;
        control->tfRotate = arrow;
        control->objLoading = bar;
        control->imgLoading = fill->AddComponent<engine::Image>();
        // The loading test relies on this: its first update must find the bar hidden.
        bar->SetActive(false);
    }
    static engine::Node* MakeRect(engine::Node* parent, const char* name) {
        engine::Node* n = parent->CreateChild(name);
        n->AddComponent<engine::UIRect>();
        return n;
    }
    static glm::vec2 Anchored(engine::Node* n) { return n->GetComponent<engine::UIRect>()->anchoredPosition; }

    engine::World world;
    Helpers::UITouchControl* control = nullptr;
    // Declared without a value; the constructor sets all five.
    engine::Node *central, *knob, *arrow, *bar, *fill;
};

TEST_F(UITouchControlTest, JoystickSitsUnderTheFingerAndPointsAtIt) {
    control->OnSetStartPos({640, 1010});
    EXPECT_TRUE(central->ActiveSelf());
    // (640, 1010) - (540, 960) = (100, 50).
    EXPECT_EQ(Anchored(central), glm::vec2(100, 50)) << "from the screen centre, at one pixel per unit";

    struct Case {
        glm::vec2 finger;
        float z;
    };
    // Each finger lies 100 pixels from the start: up, right, left, then down. The arrow's angle
    // counts from straight up and grows counterclockwise, so right is -90 and left is 90.
    const Case cases[] = {{{640, 1110}, 0}, {{740, 1010}, -90}, {{540, 1010}, 90}, {{640, 910}, 180}};
    for (const Case& c : cases) {
        control->OnUpdatePos(c.finger);
        EXPECT_EQ(Anchored(knob), c.finger - glm::vec2(540, 960));
        const float z = arrow->LocalEulerAngles().z;
        // The remainder folds the difference into -180 to 180, so 270 counts as -90 and a half
        // turn matches with either sign.
        EXPECT_NEAR(std::remainder(z - c.z, 360.0f), 0, 1e-3f) << c.finger.x << "," << c.finger.y;
    }

    control->OnSetMouseUp();
    EXPECT_FALSE(central->ActiveSelf());
    // Hiding has to outlast the next press, which would otherwise show the joystick again.
    control->SetShowJoyStick(false);
    control->OnSetStartPos({640, 1010});
    EXPECT_FALSE(central->ActiveSelf()) << "a hidden joystick stays hidden";
}

TEST_F(UITouchControlTest, LoadingBarSlidesOnlyWhileShown) {
    auto barX = [&] { return Anchored(fill).x; };
    // If the hidden bar were updated, 0.5 would move the fill to -200.
    control->OnUpdateLoading(0.5f);
    EXPECT_EQ(barX(), 0) << "hidden: untouched";
    control->ShowLoading(true);
    EXPECT_TRUE(bar->ActiveSelf());
    struct Case {
        float per, x;
    };
    // The fill's x is 400 * (per - 1), with per held within 0 to 1: 0.25 gives -300, 3 counts as 1
    // and -1 counts as 0.
    for (const Case& c : {Case{0, -400}, Case{0.25f, -300}, Case{1, 0}, Case{3, 0}, Case{-1, -400}}) {
        control->OnUpdateLoading(c.per);
        EXPECT_FLOAT_EQ(barX(), c.x) << c.per;
    }
    control->ShowLoading(false);
    EXPECT_FALSE(bar->ActiveSelf());
}

}  // namespace
