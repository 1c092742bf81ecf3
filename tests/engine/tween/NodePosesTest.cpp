/*
 * Drives NodePoses through a real World: a test fills the pose list, asks for a pose by name,
 * ticks frames of 0.05 s and reads the node's local transform. Glides run over time and may chain
 * through a pose's next name, while a blend places the node at once by a fraction. The last test
 * needs no ticks, as it only compares the text that DataFault returns.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/tween/NodePoses.h"

using namespace engine;

namespace {

constexpr float FRAME = 0.05f;

void Ticks(World& world, int count) {
    for (int i = 0; i < count; ++i) world.Tick(FRAME);
}

// The spin is in degrees about z and may exceed a full turn. The ease is linear so that the share
// of the duration that has passed is also the share of the way travelled, which the expected
// numbers rely on.
NodePose Pose(const std::string& name, glm::vec3 position, float spin, float duration, std::string next = {}) {
    NodePose pose;
    pose.name = name;
    pose.position = position;
    pose.rotation = {0, 0, spin};
    pose.duration = duration;
    pose.ease = Ease::LINEAR;
    pose.next = std::move(next);
    return pose;
}

// The angle of the node's turn about z, in [0, 360).
float TurnAboutZ(const Node& node) {
    // A turn may come back as a positive angle about -z, so the axis sign is folded into the angle
    // first. Adding 360 before the fmod keeps the result from being negative: -90 becomes 270.
    const float degrees = glm::degrees(glm::angle(node.LocalRotation())) * (glm::axis(node.LocalRotation()).z < 0 ? -1.0f : 1.0f);
    return std::fmod(degrees + 360.0f, 360.0f);
}

}  // namespace

TEST(NodePoses, GlidesToAPoseThenOnToItsNextAndAWholeTurnIsNotLostOnTheWayBack) {
    World world;
    Node* owner = world.CreateScene("Level")->CreateNode("Toilet");
    Node* rider = owner->CreateChild("Rider");
    auto* poses = owner->AddComponent<NodePoses>();
    poses->target = rider;
    poses->poses = {Pose("sink", {0, -1, 0}, 720, 0.5f, "rest"), Pose("rest", {0, 0, 0}, 0, 0.4f)};

    poses->TweenTo("sink");
    // Ten frames of 0.05 s are the whole 0.5 s of "sink".
    Ticks(world, 10);
    EXPECT_NEAR(rider->LocalPosition().y, -1, 1e-4f);
    EXPECT_EQ(poses->CurrentPose(), "rest") << "the arrival went on to the next pose";
    // A quarter of the way back from 720 degrees is 540: half a turn, where a read-back 0 would not move.
    Ticks(world, 2);
    EXPECT_NEAR(TurnAboutZ(*rider), 180, 0.5f);
    EXPECT_NEAR(rider->LocalPosition().y, -0.75f, 1e-4f);
    // Only 0.3 s of "rest" remain and this runs 0.5 s, so it also shows that a pose without a next
    // name stays put.
    Ticks(world, 10);
    EXPECT_NEAR(rider->LocalPosition().y, 0, 1e-4f);
    EXPECT_EQ(owner->LocalPosition(), glm::vec3(0)) << "only the target moves";

    poses->TweenTo("no such pose");  // ignored
    Ticks(world, 2);
    EXPECT_EQ(poses->CurrentPose(), "rest");
}

TEST(NodePoses, ABlendHoldsTheNodePartOfTheWayFromItsRestPoseAndStopsAGlide) {
    World world;
    Node* cut = world.CreateScene("Level")->CreateNode("Cut");
    cut->SetLocalPosition({1, 2, 0});
    cut->SetLocalScale({0.2f, 1, 1});
    auto* poses = cut->AddComponent<NodePoses>();
    NodePose open = Pose("open", {1, 2, 0}, 0, 1);
    open.scale = {1, 1, 1};
    poses->poses = {open, Pose("away", {5, 5, 0}, 0, 1)};
    poses->TweenTo("away");
    // After 0.1 s of the one-second glide the node is at about (1.4, 2.3), so a blend that started
    // from there would miss (1, 2).
    Ticks(world, 2);
    // At 0.5 the width is 0.2 + 0.8 * 0.5 = 0.6, and 2 is held to 1. Zero comes last because the
    // check after the loop expects the rest width of 0.2.
    for (const float t : {0.5f, 1.0f, 2.0f, 0.0f}) {
        poses->Blend("open", t);
        EXPECT_NEAR(cut->LocalScale().x, 0.2f + 0.8f * std::clamp(t, 0.0f, 1.0f), 1e-5f) << t;
        EXPECT_NEAR(glm::distance(cut->LocalPosition(), glm::vec3(1, 2, 0)), 0, 1e-5f) << "from the rest pose, not where it was";
    }
    Ticks(world, 10);
    EXPECT_NEAR(cut->LocalScale().x, 0.2f, 1e-5f) << "the glide was stopped";
}

TEST(NodePoses, DataThatNamesNoPoseOrTwiceTheSameIsAFault) {
    // An empty fault means the data is accepted. The first case is a ring, a to b and back to a,
    // which is allowed because both names exist.
    struct Case {
        std::vector<NodePose> poses;
        const char* fault;
    } cases[] = {
        {{Pose("a", {}, 0, 1, "b"), Pose("b", {}, 0, 1, "a")}, ""},
        {{Pose("a", {}, 0, 1, "c")}, "poses: \"a\" goes on to \"c\", which is no pose"},
        {{Pose("a", {}, 0, 1), Pose("a", {}, 0, 1)}, "poses: two are named \"a\""},
    };
    World world;
    Node* node = world.CreateScene("Level")->CreateNode("Node");
    auto* poses = node->AddComponent<NodePoses>();
    for (const Case& c : cases) {
        poses->poses = c.poses;
        EXPECT_EQ(poses->DataFault(), c.fault);
    }
    // The list itself is valid here, so the fault can only come from playOnEnable.
    poses->poses = {Pose("a", {}, 0, 1)};
    poses->playOnEnable = "b";
    EXPECT_EQ(poses->DataFault(), "playOnEnable: no pose \"b\"");
}
