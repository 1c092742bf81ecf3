/*
 * Checks that layer pairs barred from colliding load from JSON with exact fault messages, and that
 * such pairs govern a running 3D world. The first test reads the game's own data, then faulty
 * tables from scratch folders; the second changes one ball's layer and the matrix between runs of
 * steps.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/data/AssetStore.h"
#include "engine/physics3d/CollisionMatrix3D.h"
#include "engine/scene/Layers.h"
#include "support/ScratchFolder.h"
#include "Physics3DScene.h"

using namespace engine;

namespace {

TEST(Physics3DLayers, TheGamesMatrixAndItsFaults) {
    AssetStore game(GAME_DATA_DIR);
    std::string error;
    const CollisionMatrix3D* m = game.Load<CollisionMatrix3D>(CollisionMatrix3D::PATH, &error);
    ASSERT_TRUE(m) << error;
    const LayerTable* layers = game.Load<LayerTable>(LayerTable::PATH, &error);
    const int ghost = layers->NameToIndex("Ghost"), ground = layers->NameToIndex("Ground");
    EXPECT_FALSE(m->Collides(ghost, ground));
    EXPECT_TRUE(m->Collides(ground, layers->NameToIndex("Character")));

    const std::pair<const char*, const char*> cases[] = {
        {R"({"layers": ["Default", "Pin"], "collisions3D": {"ignore": [["Pin", "Pni"]]}})",
         "Layers.json: collisions3D.ignore[0][1]: no layer \"Pni\""},
        {R"({"layers": ["Default"], "collisions3D": {"ingore": []}})", "Layers.json: collisions3D.ingore: unknown field"},
    };
    for (const auto& [text, message] : cases) {
        ScratchFolder folder;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the store reads it.
        std::ofstream(folder.Path() / "Layers.json") << text;
        AssetStore store(folder.Path());
        EXPECT_FALSE(store.Load<CollisionMatrix3D>(CollisionMatrix3D::PATH, &error)) << text;
        EXPECT_EQ(error, message);
    }
}

TEST(Physics3DLayers, LayerAndMatrixChangesTakeEffectAtTheNextStep) {
    Physics3DScene s;
    s.Floor();
    Node* ball = s.Ball("Ball", {0, 2, 0}, 0.5f);
    s.Step(100);
    EXPECT_NEAR(ball->Position().y, 0.5f, 0.05f);  // rests on the floor
    ball->SetLayer(3);
    s.physics.SetCollides(3, 0, false);
    s.Step(50);
    // The floor slab spans y -1 to 0, so a centre below -1 has passed right through it.
    EXPECT_LT(ball->Position().y, -1.0f);  // falls through it
    ball->SetPosition({0, 2, 0});
    ball->SetLayer(0);
    s.Step(100);
    EXPECT_NEAR(ball->Position().y, 0.5f, 0.05f);

    // Asleep on the floor, only its layer changes, to one the matrix already keeps off the floor.
    s.Step(100);
    ASSERT_TRUE(ball->GetComponent<Rigidbody3D>()->IsSleeping());
    // The matrix still bars layers 3 and 0 from above, so this change alone has to wake the ball.
    ball->SetLayer(3);
    s.Step(50);
    EXPECT_LT(ball->Position().y, -1.0f);
}

}  // namespace
