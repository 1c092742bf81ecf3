#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "Physics3DScene.h"
#include "support/CapturedLog.h"

using namespace engine;

namespace {

constexpr float G = 9.81f;

TEST(Physics3DBodies, FallUnderGravityAndComeToRestOnTheFloor) {
    Physics3DScene s;
    s.Floor();
    Node* ball = s.Ball("Ball", {0, 3, 0}, 0.5f);
    auto* body = ball->GetComponent<Rigidbody3D>();
    s.Step();
    // One step of free fall: the velocity gains g*dt, the node follows the body.
    EXPECT_NEAR(body->Velocity().y, -G * Physics3DScene::STEP, 1e-4f);
    EXPECT_LT(ball->Position().y, 3.0f);
    s.Step(200);
    EXPECT_NEAR(ball->Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(glm::length(body->Velocity()), 0.0f, 0.05f);
    s.Step(200);
    EXPECT_TRUE(body->IsSleeping());
    // Moving a sleeping body's node wakes it where it was put.
    ball->SetPosition({2, 3, 0});
    s.Step();
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_NEAR(ball->Position().x, 2.0f, 1e-4f);
    EXPECT_LT(ball->Position().y, 3.0f);
}

TEST(Physics3DBodies, ForcesActForOneStepAndImpulsesAtOnce) {
    struct Case {
        const char* what;
        ForceMode3D mode;
        bool relative;
        glm::vec3 atOnce, afterStep;  // velocity after the call, after one step (and still after two)
    };
    constexpr float dt = Physics3DScene::STEP;
    const glm::vec3 push(0, 0, 10);  // with a 2 kg body turned a quarter about y: local +z is world +x
    const Case cases[] = {
        {"force", ForceMode3D::FORCE, false, {0, 0, 0}, {0, 0, 10 / 2.0f * dt}},
        {"acceleration", ForceMode3D::ACCELERATION, false, {0, 0, 0}, {0, 0, 10 * dt}},
        {"impulse", ForceMode3D::IMPULSE, false, {0, 0, 5}, {0, 0, 5}},
        {"velocity change", ForceMode3D::VELOCITY_CHANGE, false, {0, 0, 10}, {0, 0, 10}},
        {"relative force", ForceMode3D::FORCE, true, {0, 0, 0}, {10 / 2.0f * dt, 0, 0}},
        {"relative impulse", ForceMode3D::IMPULSE, true, {5, 0, 0}, {5, 0, 0}},
    };
    for (const Case& c : cases) {
        Physics3DScene s;
        Node* box = s.Box("Box", {0, 0, 0}, {1, 1, 1}, BodyType3D::DYNAMIC);
        box->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        auto* body = box->GetComponent<Rigidbody3D>();
        body->SetUseGravity(false);
        body->SetMass(2);
        s.Step();  // in the world, at rest
        if (c.relative) body->AddRelativeForce(push, c.mode);
        else body->AddForce(push, c.mode);
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(body->Velocity()[axis], c.atOnce[axis], 1e-4f) << c.what;
        s.Step();
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(body->Velocity()[axis], c.afterStep[axis], 1e-4f) << c.what;
        s.Step();
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(body->Velocity()[axis], c.afterStep[axis], 1e-4f) << c.what << ": a second step adds nothing";
    }
}

TEST(Physics3DBodies, TorqueTurnsForOneStep) {
    Physics3DScene s;
    Node* ball = s.Ball("Ball", {0, 0, 0}, 0.5f);
    auto* body = ball->GetComponent<Rigidbody3D>();
    body->SetUseGravity(false);
    body->AddTorque({0, 3, 0}, ForceMode3D::ACCELERATION);  // before the body's first step
    s.Step(2);
    EXPECT_NEAR(body->AngularVelocity().y, 3 * Physics3DScene::STEP, 1e-4f);
    EXPECT_GT(glm::angle(ball->Rotation()), 0.0f);
}

TEST(Physics3DBodies, FrozenAxesStayFrozenUntilReleased) {
    Physics3DScene s;
    s.Box("Ramp", {0, -1, 0}, {10, 1, 10}, BodyType3D::STATIC, false)
        ->SetRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1)));
    Node* crate = s.Box("Crate", {0, 1, 0}, {1, 1, 1}, BodyType3D::DYNAMIC);
    auto* body = crate->GetComponent<Rigidbody3D>();
    body->SetFreeze({.positionX = true, .positionZ = true, .rotationX = true, .rotationY = true, .rotationZ = true});
    body->AddForce({50, 0, 50}, ForceMode3D::IMPULSE);  // frozen axes take none of it
    s.Step(150);
    // It lands on the ramp's slope and stays upright at x = 0, z = 0 instead of sliding or tipping.
    EXPECT_EQ(crate->Position().x, 0.0f);
    EXPECT_EQ(crate->Position().z, 0.0f);
    EXPECT_NEAR(glm::angle(crate->Rotation()), 0.0f, 1e-6f);
    EXPECT_LT(crate->Position().y, 1.0f);

    body->SetFreeze(Freeze3D::Rotation());
    s.Step(100);
    EXPECT_LT(crate->Position().x, -0.1f);  // slides down the slope, still upright
    EXPECT_NEAR(glm::angle(crate->Rotation()), 0.0f, 1e-6f);
}

TEST(Physics3DBodies, TypeAndGravitySwitchAtRunTime) {
    Physics3DScene s;
    Node* ball = s.Ball("Ball", {0, 10, 0}, 0.5f);
    auto* body = ball->GetComponent<Rigidbody3D>();
    s.Step(10);
    const float falling = ball->Position().y;
    EXPECT_LT(falling, 10.0f);

    body->SetBodyType(BodyType3D::KINEMATIC);
    s.Step(10);
    EXPECT_EQ(ball->Position().y, falling);
    body->SetBodyType(BodyType3D::STATIC);
    s.Step(10);
    EXPECT_EQ(ball->Position().y, falling);
    body->SetBodyType(BodyType3D::DYNAMIC);  // starts from rest
    s.Step();
    EXPECT_NEAR(body->Velocity().y, -G * Physics3DScene::STEP, 1e-4f);

    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 0});
    const float held = ball->Position().y;
    s.Step(10);
    EXPECT_EQ(ball->Position().y, held);

    body->SetUseGravity(true);
    body->SetGravityScale(2);
    s.physics.SetGravity({0, -1, 0});
    s.Step();
    EXPECT_NEAR(body->Velocity().y, -2 * Physics3DScene::STEP, 1e-4f);
}

TEST(Physics3DBodies, KinematicMovesCarryWhatTheyPushWhileNodeMovesTeleport) {
    Physics3DScene s;
    Node* paddle = s.Box("Paddle", {0, 0, 0}, {1, 2, 2}, BodyType3D::KINEMATIC);
    auto* kinematic = paddle->GetComponent<Rigidbody3D>();
    Node* ball = s.Ball("Ball", {1.0f, 0, 0}, 0.45f);
    ball->GetComponent<Rigidbody3D>()->SetUseGravity(false);
    s.Step();
    for (int i = 1; i <= 10; ++i) {
        kinematic->MovePosition({0.05f * i, 0, 0});
        s.Step();
    }
    EXPECT_NEAR(paddle->Position().x, 0.5f, 1e-5f);
    EXPECT_GT(ball->GetComponent<Rigidbody3D>()->Velocity().x, 1.0f);  // pushed at the paddle's 2.5 units/s

    // A node move is a teleport: the ball far away is not swept along.
    Node* other = s.Ball("Other", {5, 0, 0}, 0.45f);
    other->GetComponent<Rigidbody3D>()->SetUseGravity(false);
    paddle->SetPosition({10, 0, 0});
    s.Step();
    EXPECT_NEAR(other->Position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(kinematic->Position().x, 10.0f, 1e-5f);
}

TEST(Physics3DBodies, CollidersOnChildNodesMakeOneBody) {
    Physics3DScene s;
    s.Floor();
    Node* dumbbell = s.Place("Dumbbell", {0, 3, 0});
    dumbbell->AddComponent<Rigidbody3D>();
    for (float x : {-1.0f, 1.0f}) {
        Node* end = dumbbell->CreateChild(x < 0 ? "Left" : "Right");
        end->SetLocalPosition({x, 0, 0});
        end->AddComponent<SphereCollider3D>()->SetRadius(0.5f);
    }
    s.Step(200);
    // Rests on both ends, level.
    EXPECT_NEAR(dumbbell->Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(dumbbell->FindChild("Left")->Position().y, dumbbell->FindChild("Right")->Position().y, 0.02f);
    // A listener on the body's node hears what its parts touch, though it came after they did.
    s.Log(dumbbell);
    s.Step();
    EXPECT_THAT(s.lines, ::testing::ElementsAre("Dumbbell Enter:Floor", "Dumbbell Enter:Floor"));
    // A collider resized at run time takes effect: the ends grow and lift it.
    for (const char* end : {"Left", "Right"}) dumbbell->FindChild(end)->GetComponent<SphereCollider3D>()->SetRadius(1);
    s.Step(200);
    EXPECT_NEAR(dumbbell->Position().y, 1.0f, 0.05f);
}

TEST(Physics3DBodies, BadShapesAreRefusedAndLoggedNotBuilt) {
    CapturedLog log;
    Physics3DScene s;
    Node* flat = s.Box("Flat", {0, 0, 0}, {1, 0, 1}, BodyType3D::STATIC, false);
    Node* carried = s.Place("Carried", {0, 0, 0});
    carried->AddComponent<Rigidbody3D>();
    auto* mesh = carried->AddComponent<MeshCollider3D>();
    mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
    Node* broken = s.Place("Broken", {0, 0, 0});
    broken->AddComponent<MeshCollider3D>()->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2});
    s.Step();
    EXPECT_FALSE(flat->GetComponent<Collider3D>()->IsInWorld());
    EXPECT_FALSE(mesh->IsInWorld());  // a dynamic body cannot carry a triangle mesh
    EXPECT_FALSE(broken->GetComponent<Collider3D>()->IsInWorld());
    EXPECT_TRUE(log.Contains("BoxCollider3D on \"Flat\" has no shape: the box is too small"));
    EXPECT_TRUE(log.Contains("MeshCollider3D on \"Carried\" cannot move with a dynamic body"));
    EXPECT_TRUE(log.Contains("MeshCollider3D on \"Broken\" has no shape: triangles[2]: no vertex 2"));
    carried->GetComponent<Rigidbody3D>()->SetBodyType(BodyType3D::KINEMATIC);
    s.Step();
    EXPECT_TRUE(mesh->IsInWorld());
}

}  // namespace
