// The small scene helpers: facing, following, a random look, slow motion and the collision relay.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "engine/physics2d/PhysicsScene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/characters/FollowItem.h"
#include "framework/characters/LookAtTarget.h"
#include "framework/characters/Physic2DDispatcher.h"
#include "framework/characters/RandomMaterial.h"
#include "framework/characters/SlowmoToggler.h"

namespace CharactersTest {
namespace {

TEST_F(CharacterFixture, FacersTurnToTheirTargetAndFollowersStayOnIt) {
    engine::Node* target = scene->CreateNode("Camera");
    target->SetPosition({0, 0, 10});
    engine::Node* card = scene->CreateNode("Card");
    card->AddComponent<Characters::LookatCamera>()->tfLookat = target;
    engine::Node* sign = scene->CreateNode("Sign");
    sign->SetPosition({5, 0, 0});
    sign->AddComponent<Characters::LookatPos>();
    engine::Node* shadow = scene->CreateNode("Shadow");
    shadow->AddComponent<Characters::FollowItem>()->tfFlower = target;

    world.Tick(FRAME);
    // The card stands at the origin, as does this node outside the scene, so the same LookAt call
    // gives the rotation to expect.
    engine::Node probe;
    probe.LookAt({0, 0, 10});
    // A quaternion and its negative describe the same rotation, so only the size of the dot
    // product counts; 1 means the rotations are equal.
    EXPECT_NEAR(std::abs(glm::dot(card->Rotation(), probe.Rotation())), 1, 1e-5f) << "faces the camera";
    // The quaternion takes w first, so (1, 0, 0, 0) is no rotation.
    EXPECT_EQ(sign->Rotation(), glm::quat(1, 0, 0, 0)) << "no target: no turn";
    EXPECT_EQ(shadow->Position(), glm::vec3(0, 0, 10));

    target->SetPosition({3, 1, 2});
    world.Tick(FRAME);
    EXPECT_EQ(shadow->Position(), glm::vec3(3, 1, 2));
    engine::Destroy(target);
    // The target is freed at the end of this frame. The second tick is the first one in which the
    // follower looks for a target that is gone.
    world.Tick(FRAME);
    world.Tick(FRAME);
    EXPECT_EQ(shadow->Position(), glm::vec3(3, 1, 2)) << "a gone target leaves the follower where it was";
}

TEST_F(CharacterFixture, RandomMaterialPicksAmongItsMaterials) {
    const std::vector<std::string> names{"FaceNormal", "FaceHappy", "FaceSad"};
    std::set<engine::Material*> seen;
    // Forty picks make it very unlikely to miss a material: if the three are picked evenly, a
    // given one is missed with a chance of (2/3)^40, about one in ten million.
    for (int i = 0; i < 40; ++i) {
        engine::Node* prop = scene->CreateNode("Prop");
        // The pick is read right after activation, with no frame in between, so the renderer and
        // the list must be set while the prop is inactive.
        prop->SetActive(false);
        auto* renderer = prop->AddComponent<engine::MeshRenderer>();
        auto* random = prop->AddComponent<Characters::RandomMaterial>();
        random->render = renderer;
        for (const auto& name : names) random->materials.push_back(Load<engine::Material>("characters/Materials/" + name));
        prop->SetActive(true);
        // Collects the shared materials by pointer. A private copy for each renderer would give up
        // to forty different entries and fail the count of three.
        seen.insert(renderer->GetSharedMaterial(0));
    }
    EXPECT_EQ(seen.size(), names.size());
    EXPECT_FALSE(seen.contains(nullptr));
}

TEST_F(CharacterFixture, SlowmoTogglesTheWorldsTimeScale) {
    auto* toggler = scene->CreateNode("Slowmo")->AddComponent<Characters::SlowmoToggler>();
    toggler->Slowmo(true);
    world.Tick(0.1f);
    // A frame of 0.1 s arrives as 0.025 s, so slow motion runs the world at a quarter of its
    // speed; switching it off brings back the full step.
    EXPECT_FLOAT_EQ(world.GetTime().deltaTime, 0.025f);
    toggler->Slowmo(false);
    world.Tick(0.1f);
    EXPECT_FLOAT_EQ(world.GetTime().deltaTime, 0.1f);
}

TEST(Physic2DDispatcher, RelaysTheStartOfEachCollision) {
    PhysicsScene stage;
    stage.Box("Ground", {0, 0}, {10, 1}, engine::BodyType2D::STATIC);
    engine::Node* crate = stage.Box("Crate", {0, 1.2f}, {1, 1}, engine::BodyType2D::DYNAMIC);
    auto* dispatcher = crate->AddComponent<Characters::Physic2DDispatcher>();
    std::vector<std::string> heard;
    dispatcher->collisionEnter2D = [&heard](const engine::Collision2D& c) { heard.push_back(c.node->Name()); };
    // The crate falls, lands and then rests for the remaining steps. If the relay also passed on
    // lasting contact, Ground would be heard more than once.
    stage.Step(60);
    EXPECT_EQ(heard, std::vector<std::string>{"Ground"}) << "once, when the crate lands";
}

}  // namespace
}  // namespace CharactersTest
