/*
 * Checks which layers collide, from the JSON that names them to bodies that land on the ground or
 * fall through it. A CollisionMatrix2D is loaded by an AssetStore, and a World that holds such a
 * store uses its matrix, while a world without one lets the layers meet. Layers and matrix can
 * both be changed while the world runs, and the next step goes by the new values. The last test
 * loads bodies, colliders and a joint from a template and runs them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/data/AssetStore.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/scene/NodeTemplate.h"
#include "support/CapturedLog.h"
#include "support/ScratchFolder.h"
#include "PhysicsScene.h"

using namespace engine;

namespace {

// The values serve as layer numbers in SetLayer and Collides, so their order has to match the
// order of the names in the data.
enum Layer { DEFAULT, PIN, GHOST, GROUND, CHARACTER };  // as in tests/data/physics2d/Layers.json

TEST(Physics2DLayers, MatrixComesFromLayersJson) {
    AssetStore store(GAME_TEST_DATA_DIR "/physics2d");
    std::string error;
    const CollisionMatrix2D* m = store.Load<CollisionMatrix2D>(CollisionMatrix2D::PATH, &error);
    ASSERT_TRUE(m) << error;
    EXPECT_TRUE(m->Collides(PIN, PIN));
    EXPECT_TRUE(m->Collides(GROUND, CHARACTER));
    EXPECT_FALSE(m->Collides(PIN, CHARACTER));
    // The same pair asked the other way round: the matrix has to be symmetric.
    EXPECT_FALSE(m->Collides(CHARACTER, PIN));
    for (int layer : {DEFAULT, PIN, GHOST, GROUND, CHARACTER}) EXPECT_FALSE(m->Collides(GHOST, layer)) << layer;
    // MaskOf gives the same answer as bits, one per layer, with the bit of an ignored layer clear.
    EXPECT_EQ(m->MaskOf(PIN) & static_cast<int>(LayerBit(CHARACTER)), 0);
}

TEST(Physics2DLayers, FaultsNameTheFileAndEntry) {
    // Each pair is a faulty text and the exact message it must give. The message carries the path
    // to the entry: ignore[0][1] is the second name of the first pair.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"layers": ["Default", "Pin"], "collisions2D": {"ignore": [["Pin", "Pni"]]}})",
         "Layers.json: collisions2D.ignore[0][1]: no layer \"Pni\""},
        {R"({"layers": ["Default"], "collisions2D": {"ignore": [["Default"]]}})",
         "Layers.json: collisions2D.ignore[0]: expected a pair of layer names"},
        {R"({"layers": ["Default"], "collisions2D": {"ignroe": []}})", "Layers.json: collisions2D.ignroe: unknown field"},
        {R"({"layers": ["Default"], "collisions2D": [["Default", "Default"]]})",
         "Layers.json: collisions2D: expected a record, got list"},
    };
    for (const auto& [text, message] : cases) {
        ScratchFolder folder;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the store reads it.
        std::ofstream(folder.Path() / "Layers.json") << text;
        AssetStore store(folder.Path());
        std::string error;
        EXPECT_FALSE(store.Load<CollisionMatrix2D>(CollisionMatrix2D::PATH, &error)) << text;
        EXPECT_EQ(error, message);
    }
}

TEST(Physics2DLayers, WorldUsesTheStoresMatrixAndLayerChangesTakeEffectAtTheNextStep) {
    PhysicsScene s;  // a world without a store: every layer meets every other
    EXPECT_TRUE(s.physics.Matrix().Collides(GHOST, GROUND));

    World world;
    world.AddSystem(std::make_unique<AssetStore>(GAME_TEST_DATA_DIR "/physics2d"));
    Scene* scene = world.CreateScene("Level");
    Node* ground = scene->CreateNode("Ground");
    ground->SetLayer(GROUND);
    ground->AddComponent<BoxCollider2D>()->size = {10, 1};
    Node* hero = scene->CreateNode("Hero");
    hero->SetLayer(CHARACTER);
    hero->SetPosition({0, 2, 0});
    hero->AddComponent<Rigidbody2D>();
    hero->AddComponent<BoxCollider2D>();
    EXPECT_FALSE(Physics2DWorld::Of(world).Matrix().Collides(GHOST, GROUND));
    for (int i = 0; i < 100; ++i) world.Tick(PhysicsScene::STEP);
    // Ground top 0.5 plus half of the hero's box, left at its default size, gives 1.0.
    EXPECT_NEAR(hero->Position().y, 1.0f, 0.03f);  // stands on the ground

    hero->SetLayer(GHOST);  // nothing hits it any more
    for (int i = 0; i < 50; ++i) world.Tick(PhysicsScene::STEP);
    // Below -1 the hero has passed right through the ground, whose underside is at -0.5.
    EXPECT_LT(hero->Position().y, -1.0f);

    // Back above the ground on a layer that did land before, so only the matrix change below can
    // let it through.
    hero->SetPosition({0, 2, 0});
    hero->SetLayer(CHARACTER);
    Physics2DWorld::Of(world).SetCollides(CHARACTER, GROUND, false);
    for (int i = 0; i < 50; ++i) world.Tick(PhysicsScene::STEP);
    EXPECT_LT(hero->Position().y, -1.0f);
}

}  // namespace

namespace {

TEST(Physics2DLayers, ComponentsLoadFromATemplate) {
    World world;
    world.AddSystem(std::make_unique<AssetStore>(GAME_TEST_DATA_DIR "/physics2d"));
    Scene* scene = world.CreateScene("Level");
    std::string error;
    Node* root = Instantiate(*scene, *world.GetSystem<AssetStore>()->Load<NodeTemplate>("Templates/Hanger", &error), &error);
    ASSERT_TRUE(root) << error;
    Node* lamp = root->FindChild("Lamp");
    auto* body = lamp->GetComponent<Rigidbody2D>();
    auto* joint = lamp->GetComponent<DistanceJoint2D>();
    ASSERT_TRUE(body && joint);
    EXPECT_EQ(body->bodyType, BodyType2D::DYNAMIC);
    EXPECT_EQ(root->FindChild("Hook")->GetComponent<Rigidbody2D>()->bodyType, BodyType2D::STATIC);
    // The reference inside the template must point at the body made for this instance's own Hook.
    EXPECT_EQ(joint->connectedBody.Get(), root->FindChild("Hook")->GetComponent<Rigidbody2D>());
    EXPECT_TRUE(lamp->GetComponent<PolygonCollider2D>()->isTrigger);
    for (int i = 0; i < 100; ++i) world.Tick(PhysicsScene::STEP);
    EXPECT_FLOAT_EQ(body->CurrentMass(), 2.0f);
    // After two seconds a dynamic body would have fallen far. The lamp's collider is a trigger, so
    // nothing but the joint can hold it.
    EXPECT_NEAR(lamp->Position().y, 3.0f, 0.01f);  // the joint holds it where it was made
    EXPECT_FLOAT_EQ(joint->distance, 2.0f);
}

}  // namespace
