// Followers and camera rigs: ObjectFollow, CameraFlower, CameraMoving, CameraShake, CameraCrop.
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/scene/NodeTemplate.h"
#include "framework/helpers/CameraCrop.h"
#include "framework/helpers/CameraFlower.h"
#include "framework/helpers/CameraMoving.h"
#include "framework/helpers/CameraShake.h"
#include "framework/helpers/ObjectFollow.h"

namespace {

constexpr float FRAME = 0.02f;

// Compares by distance, so a single tolerance covers the three axes together; a failure prints the
// point actually reached.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
    EXPECT_NEAR(glm::distance(a, b), 0, 1e-4f) << what << ": " << a.x << "," << a.y << "," << a.z;
}

class CameraRigTest : public testing::Test {
protected:
    engine::Node* Node(const char* name, const glm::vec3& position) {
        engine::Node* n = scene->CreateNode(name);
        n->SetPosition(position);
        return n;
    }
    void Run(float seconds) {
        // Ticks whole frames until the summed time reaches the limit, so it may overshoot by up to
        // a frame: 0.3 s takes 15 or 16 ticks, depending on float rounding.
        for (float t = 0; t < seconds; t += FRAME) world.Tick(FRAME);
    }

    engine::World world;
    // Must stay below world: members are initialised in order of declaration, and this one calls
    // into it.
    engine::Scene* scene = world.CreateScene("Level");
};

TEST_F(CameraRigTest, FollowersKeepTheirFirstOffsetToTheTarget) {
    engine::Node* target = Node("Target", {0, 0, 0});
    engine::Node* sticky = Node("Sticky", {1, 2, 0});
    // The node sleeps while its follower is set up, so that the follower does not start without a
    // target. The offset it then keeps is (1, 2, 0) - (0, 0, 0).
    sticky->SetActive(false);
    auto* stick = sticky->AddComponent<Helpers::ObjectFollow>();
    stick->tfFlowObject = target;
    stick->speed = 0;
    sticky->SetActive(true);
    engine::Node* glider = Node("Glider", {0, 5, -10});
    glider->SetActive(false);
    glider->AddComponent<Helpers::CameraFlower>()->tfFollower = target;
    glider->SetActive(true);

    // After one frame the sticky node must be at 10 + 1 = 11, while the glider is still somewhere
    // between 0 and 10.
    target->SetPosition({10, 0, 0});
    world.Tick(FRAME);
    ExpectNear(sticky->Position(), {11, 2, 0}, "speed 0 sticks exactly");
    EXPECT_GT(glider->Position().x, 0);
    EXPECT_LT(glider->Position().x, 10) << "the rig glides";
    Run(3);
    ExpectNear(glider->Position(), {10, 5, -10}, "the rig catches up");

    stick->isMoving = false;
    target->SetPosition({20, 0, 0});
    world.Tick(FRAME);
    ExpectNear(sticky->Position(), {11, 2, 0}, "stopped");
    // Takes the offset anew from where both nodes stand: 11 - 20 = -9 in x. With the old offset of
    // 1 the follower would jump to 21 as soon as it moves again.
    stick->OnUpdatePosition();
    stick->isMoving = true;
    world.Tick(FRAME);
    ExpectNear(sticky->Position(), {11, 2, 0}, "the new offset is kept");

    engine::Destroy(target);
    world.Tick(FRAME);
    world.Tick(FRAME);
    ExpectNear(sticky->Position(), {11, 2, 0}, "a lost target leaves it be");
}

TEST_F(CameraRigTest, MovesBetweenPosesOneAtATime) {
    engine::Node* rig = Node("Rig", {0, 0, 0});
    rig->SetActive(false);
    auto* moving = rig->AddComponent<Helpers::CameraMoving>();
    moving->tfMoving = rig;
    // Pose i stands at x = i and is turned 10 * i degrees about x, so both position and rotation
    // tell which pose the rig has reached.
    for (int i = 0; i < 4; ++i) moving->listNote.push_back({{float(i), 0, -10}, {float(10 * i), 0, 0}});
    rig->SetActive(true);
    ExpectNear(rig->LocalPosition(), {0, 0, -10}, "starts at pose 0");

    moving->MoveToPos(2);
    moving->MoveToNextPos();  // ignored: a move is running
    // One long tick of half the duration. From pose 0 to pose 2 that gives x = 1 and 10 degrees;
    // had the second call been taken, the rig would be heading for another pose.
    world.Tick(moving->timveMoving / 2);
    ExpectNear(rig->LocalPosition(), {1, 0, -10}, "halfway");
    EXPECT_NEAR(rig->LocalEulerAngles().x, 10, 1e-3f);
    // Half the time is already spent, so a full duration is more than enough to finish the move.
    Run(moving->timveMoving);
    EXPECT_EQ(moving->currentPos, 2);
    EXPECT_FALSE(moving->isMoving);

    moving->MoveToNextPos();
    // The extra frame makes up for rounding in the summed frame times, which could otherwise leave
    // the move just short of its end.
    Run(moving->timveMoving + FRAME);
    EXPECT_EQ(moving->currentPos, 3);
    ExpectNear(rig->LocalPosition(), {3, 0, -10}, "at pose 3");
    moving->MoveToNextPos();
    Run(moving->timveMoving + FRAME);
    EXPECT_EQ(moving->currentPos, 0) << "round to the first after the last";
    // The list holds poses 0 to 3, so 17 is out of range and the rig must stay where it is.
    moving->MoveToPos(17);
    Run(moving->timveMoving + FRAME);
    EXPECT_EQ(moving->currentPos, 0);
}

TEST_F(CameraRigTest, PosesComeFromData) {
    // The store has to be in the world before Instantiate looks up the template by its path.
    world.AddSystem(std::make_unique<engine::AssetStore>(GAME_TEST_DATA_DIR));
    engine::Node* rig = engine::Instantiate(world, "helpers/Rig", nullptr);
    ASSERT_NE(rig, nullptr);
    auto* moving = rig->FindChild("Camera")->GetComponent<Helpers::CameraMoving>();
    ASSERT_EQ(moving->listNote.size(), 2u);
    EXPECT_EQ(moving->listNote[1].rot, glm::vec3(10, 0, 0));
    moving->MoveToNextPos();
    // This passes only if the duration read from the template is no longer than the time run here.
    Run(0.3f);
    ExpectNear(moving->GetNode()->LocalPosition(), {1, 2, -8}, "moved in timveMoving from data");
}

TEST_F(CameraRigTest, ShakeDiesAwayBackToTheRestPosition) {
    engine::Node* cameraNode = Node("Camera", {0, 1, -10});
    // The camera is marked as main before the shaker is added, because the shaker picks its target
    // and rest position on being added: both are checked with no tick in between.
    cameraNode->AddComponent<engine::Camera>()->isMain = true;
    auto* shake = Node("Shaker", {0, 0, 0})->AddComponent<Helpers::CameraShake>();
    ASSERT_EQ(shake->camTransform.Get(), cameraNode) << "the main camera by default";
    EXPECT_EQ(shake->originalPos, glm::vec3(0, 1, -10));

    shake->Shake(0.5f);
    world.Tick(FRAME);
    EXPECT_NE(cameraNode->LocalPosition(), glm::vec3(0, 1, -10));
    // The camera has to be off its rest position after one frame, but by less than shakeAmount
    // scaled by the same 0.5 that was given to Shake.
    EXPECT_LT(glm::distance(cameraNode->LocalPosition(), shake->originalPos), shake->shakeAmount * 0.5f);
    Run(0.6f);
    EXPECT_FALSE(shake->isShaking);
    EXPECT_EQ(shake->shakeDuration, 0);
    // Compared without a tolerance: the rest position must be restored exactly, or repeated shakes
    // would make the camera drift.
    EXPECT_EQ(cameraNode->LocalPosition(), glm::vec3(0, 1, -10));
}

// The viewport shrinks along one axis and the rest is split evenly into two bars. Screen 2 for
// target 1.5 gives width 1.5 / 2 = 0.75 and x = (1 - 0.75) / 2 = 0.125; screen 0.5 for target 1
// gives height 0.5 and y = 0.25.
TEST(CameraCrop, BarsWhereTheScreenIsTooWideOrTooNarrow) {
    struct Case {
        float screen, target;
        engine::Rect viewport;
    };
    const Case cases[] = {
        {2.0f, 1.5f, {0.125f, 0, 0.75f, 1}},
        {0.5f, 1.0f, {0, 0.25f, 1, 0.5f}},
        {0.5625f, 0.5625f, {0, 0, 1, 1}},
        {0, 1, {0, 0, 1, 1}},  // no screen to fit: ignored
    };
    for (const Case& c : cases) {
        Helpers::CameraCrop crop;
        crop.UpdateCrop(c.screen, c.target);
        EXPECT_NEAR(crop.viewport.x, c.viewport.x, 1e-6f) << c.screen << " for " << c.target;
        EXPECT_NEAR(crop.viewport.y, c.viewport.y, 1e-6f) << c.screen << " for " << c.target;
        EXPECT_NEAR(crop.viewport.width, c.viewport.width, 1e-6f) << c.screen << " for " << c.target;
        EXPECT_NEAR(crop.viewport.height, c.viewport.height, 1e-6f) << c.screen << " for " << c.target;
        crop.ResetCrop();
        EXPECT_EQ(crop.viewport, (engine::Rect{0, 0, 1, 1}));
    }
}

}  // namespace
