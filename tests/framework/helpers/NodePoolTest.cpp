/*
 * Exercises a pool that hands out inactive copies of a node template under one parent. Get prefers
 * a returned node and makes a new one when none is left; Deactive takes a node back, and
 * CleanUpObjects recalls those still out and trims the pool to its starting size. Checks that
 * depend on a destroyed node come after a world tick.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/scene/NodeTemplate.h"
#include "framework/helpers/CameraCrop.h"
#include "framework/helpers/CameraShake.h"
#include "framework/helpers/NodePool.h"

using Helpers::NodePool;

namespace {

class NodePoolTest : public testing::Test {
protected:
    NodePoolTest() {
        world.AddSystem(std::make_unique<engine::AssetStore>(GAME_TEST_DATA_DIR));
        scene = world.CreateScene("Level");
        parent = scene->CreateNode("Effects");
        // Moved off the origin, so a copy left at the world's zero would be noticed.
        parent->SetPosition({3, 4, 0});
        source = world.GetSystem<engine::AssetStore>()->Load<engine::NodeTemplate>("helpers/Pooled");
    }
    engine::World world;
    engine::Scene* scene = nullptr;
    engine::Node* parent = nullptr;
    engine::NodeTemplate* source = nullptr;
};

TEST_F(NodePoolTest, HandsOutPreparedNodesThenMakesMoreAndCleansUpToItsSize) {
    ASSERT_NE(source, nullptr);
    NodePool pool(world, *source, 3, parent);
    ASSERT_EQ(parent->ChildCount(), 3u);
    std::vector<engine::Node*> out;
    for (int i = 0; i < 4; ++i) out.push_back(pool.Get());
    for (engine::Node* n : out) {
        ASSERT_NE(n, nullptr);
        EXPECT_FALSE(n->ActiveSelf()) << "handed out inactive: the caller places it first";
        EXPECT_EQ(n->Parent(), parent);
        EXPECT_EQ(n->Position(), parent->Position());
    }
    EXPECT_EQ(parent->ChildCount(), 4u) << "the fourth was made on demand";
    for (engine::Node* n : out) n->SetActive(true);

    pool.CleanUpObjects();
    world.Tick(0.02f);
    EXPECT_EQ(parent->ChildCount(), 3u);
    EXPECT_EQ(pool.deactiveGroup.size(), 3u);
    EXPECT_TRUE(pool.activeGroup.empty());
    for (size_t i = 0; i < parent->ChildCount(); ++i) EXPECT_FALSE(parent->Child(i)->ActiveSelf());
}

TEST_F(NodePoolTest, TypedGetWithoutTheComponentGivesTheNodeBack) {
    NodePool pool(world, *source, 1, parent);
    EXPECT_NE(pool.Get<Helpers::CameraCrop>(), nullptr);
    // The pool's one node is already out, so this call has to make another. Lacking the component,
    // it goes to the inactive group instead of being lost.
    EXPECT_EQ(pool.Get<Helpers::CameraShake>(), nullptr);
    EXPECT_EQ(pool.deactiveGroup.size(), 1u);
    EXPECT_EQ(pool.activeGroup.size(), 1u) << "only the first node is still out";
}

TEST_F(NodePoolTest, DestroyedOrTwiceReturnedNodesNeverComeOutWrong) {
    NodePool pool(world, *source, 2, parent);
    engine::Node* a = pool.Get();
    engine::Node* b = pool.Get();
    pool.Deactive(a);
    pool.Deactive(a);
    EXPECT_EQ(pool.Get(), a);
    // Both nodes are out again by now, so this call must make a third; a duplicate entry would
    // hand out the same node to two callers.
    EXPECT_NE(pool.Get(), a) << "a node returned twice is still only one node";

    // Kept as a Ref because a bare pointer would prove nothing: a new node may be given the
    // destroyed one's address.
    const engine::Ref<engine::Node> gone(b);
    pool.Deactive(b);
    // Destroyed while it lies in the pool, so Get has to pass over the dead entry.
    engine::Destroy(b);
    world.Tick(0.02f);
    engine::Node* fresh = pool.Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(engine::Ref<engine::Node>(fresh), gone);

    engine::Destroy(parent);
    world.Tick(0.02f);
    EXPECT_EQ(pool.Get(), nullptr) << "no home for new instances";
    // Has only to get through a pool whose nodes died with their parent.
    pool.CleanUpObjects();
}

}  // namespace
