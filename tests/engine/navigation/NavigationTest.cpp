#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics3d/ShapeColliders3D.h"
#include "support/CapturedLog.h"

using namespace engine;

namespace {

constexpr float STEP = 0.02f;
constexpr int OBSTACLE = 1;  // as in tests/data/navigation/Layers.json

// A 20 x 20 floor with its top at y = 0 and a surface that builds on it when the level starts.
struct Level {
    World world;
    Scene* scene;
    NavMeshSurface* surface;

    Level() {
        world.AddSystem(std::make_unique<AssetStore>(GAME_TEST_DATA_DIR "/navigation"));
        scene = world.CreateScene("Level");
        surface = scene->CreateNode("Surface")->AddComponent<NavMeshSurface>();
        surface->obstacleLayers = {"Obstacle"};
    }
    Node* Block(const std::string& name, const glm::vec3& center, const glm::vec3& size, int layer = 0) {
        Node* node = scene->CreateNode(name);
        node->SetPosition(center);
        node->SetLayer(layer);
        node->AddComponent<BoxCollider3D>()->SetSize(size);
        return node;
    }
    void Floor() { Block("Floor", {0, -0.5f, 0}, {20, 1, 20}); }
    NavMeshAgent* Agent(const glm::vec3& at) {
        Node* node = scene->CreateNode("Agent");
        node->SetPosition(at);
        return node->AddComponent<NavMeshAgent>();
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / STEP); ++i) world.Tick(STEP);
    }
};

TEST(Navigation, AgentWalksAroundAnObstacleAndStopsWithinItsStoppingDistance) {
    Level level;
    level.Floor();
    level.Block("Wall", {0, 1, 0}, {12, 2, 1}, OBSTACLE);  // across the way, ends at x = +-6
    NavMeshAgent* agent = level.Agent({0, 0, -5});
    agent->SetStoppingDistance(1);
    agent->SetAngularSpeed(360);
    level.world.Tick(STEP);  // the surface builds as the level starts
    ASSERT_TRUE(Navigation::Of(level.world).Mesh());
    // The wall's top is no floor: the nearest walkable point to it is beside it, not on it.
    EXPECT_LT(Navigation::Of(level.world).Mesh()->NearestPoint({0, 2, 0})->y, 0.5f);

    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    float widest = 0;
    bool facedMotion = false;
    for (int i = 0; i < 1000 && !agent->HasArrived(); ++i) {
        level.world.Tick(STEP);
        Node* node = agent->GetNode();
        widest = std::max(widest, std::abs(node->Position().x));
        EXPECT_FALSE(std::abs(node->Position().z) < 0.5f && std::abs(node->Position().x) < 6) << "walked through the wall";
        const glm::vec3 v = agent->Velocity();
        if (glm::length(v) > 1 && glm::dot(glm::normalize(glm::vec2(v.x, v.z)), glm::vec2(node->Forward().x, node->Forward().z)) > 0.95f)
            facedMotion = true;
    }
    ASSERT_TRUE(agent->HasArrived());
    EXPECT_EQ(agent->GetPathStatus(), PathStatus::COMPLETE);
    EXPECT_GT(widest, 6.0f);  // around the end of the wall
    const glm::vec3 end = agent->GetNode()->Position();
    EXPECT_LE(glm::distance(glm::vec2(end.x, end.z), glm::vec2(0, 5)), 1.05f);
    EXPECT_GT(glm::distance(glm::vec2(end.x, end.z), glm::vec2(0, 5)), 0.5f);  // stopped at the distance, not on the goal
    EXPECT_TRUE(facedMotion);
    level.Run(1);
    EXPECT_EQ(glm::length(agent->Velocity()), 0.0f);
    EXPECT_EQ(agent->GetNode()->Position(), end);
}

TEST(Navigation, DestinationsOffTheMeshAndOutOfReach) {
    Level level;
    level.Floor();
    level.Block("Island", {40, -0.5f, 0}, {6, 1, 6});  // walkable, but nothing leads there
    NavMeshAgent* agent = level.Agent({0, 0, 0});
    level.world.Tick(STEP);

    // Above and beyond the floor's edge: moved onto the nearest walkable point.
    ASSERT_TRUE(agent->SetDestination({0, 5, 15}));
    EXPECT_NEAR(agent->Destination().y, 0, 0.2f);
    EXPECT_LT(agent->Destination().z, 10.0f);
    EXPECT_GT(agent->Destination().z, 9.0f);
    level.Run(8);
    EXPECT_TRUE(agent->HasArrived());
    EXPECT_NEAR(agent->GetNode()->Position().z, agent->Destination().z, agent->Radius());

    // On the island: the agent goes as near as the floor allows and says the way was partial.
    ASSERT_TRUE(agent->SetDestination({40, 0, 0}));
    level.Run(10);
    EXPECT_EQ(agent->GetPathStatus(), PathStatus::PARTIAL);
    EXPECT_TRUE(agent->HasArrived());
    EXPECT_GT(agent->GetNode()->Position().x, 9.0f);
    EXPECT_LT(agent->GetNode()->Position().x, 10.0f);

    agent->SetDestination({-5, 0, -5});
    level.Run(0.5f);
    agent->Stop();
    const glm::vec3 held = agent->GetNode()->Position();
    level.Run(1);
    EXPECT_EQ(agent->GetNode()->Position(), held);
    EXPECT_FALSE(agent->HasDestination());
}

TEST(Navigation, AnAgentMovedByHandWalksOnFromWhereItWasPut) {
    Level level;
    level.Floor();
    NavMeshAgent* agent = level.Agent({-5, 0, -5});
    level.world.Tick(STEP);
    ASSERT_TRUE(agent->SetDestination({5, 0, -5}));
    level.Run(0.5f);
    Node* node = agent->GetNode();
    ASSERT_GT(node->Position().x, -5.0f);
    node->SetPosition({-5, 0, 5});  // picked up and put down elsewhere
    level.world.Tick(STEP);
    EXPECT_NEAR(node->Position().z, 5, 0.2f) << "placed where it was put, not where the crowd had it";
    level.Run(8);
    EXPECT_TRUE(agent->HasArrived());
    EXPECT_LE(glm::distance(node->Position(), agent->Destination()), agent->Radius());
}

TEST(Navigation, NoMeshLeavesAgentsStandingAndSaysWhy) {
    CapturedLog log;
    Level level;  // no floor at all
    NavMeshAgent* agent = level.Agent({1, 0, 1});
    level.Run(0.1f);
    EXPECT_FALSE(Navigation::Of(level.world).Mesh());
    EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
    EXPECT_FALSE(agent->IsOnNavMesh());
    level.Run(0.1f);
    EXPECT_EQ(agent->GetNode()->Position(), glm::vec3(1, 0, 1));
    EXPECT_TRUE(log.Contains("NavMeshSurface on \"Surface\" has no walkable mesh: no floor or obstacle to build from"));

    // A floor that arrives later and a rebuild put the agent on its feet.
    level.Floor();
    ASSERT_TRUE(level.surface->Build());
    level.Run(0.1f);
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({5, 0, 5}));
    level.Run(5);
    EXPECT_TRUE(agent->HasArrived());
}

TEST(Navigation, ManyAgentsShareTheCrowd) {
    Level level;
    level.Floor();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 40; ++i) agents.push_back(level.Agent({-8.0f + (i % 8) * 2, 0, -8.0f + (i / 8) * 1.5f}));
    level.world.Tick(STEP);
    for (NavMeshAgent* a : agents) ASSERT_TRUE(a->SetDestination(a->GetNode()->Position() + glm::vec3(0, 0, 8)));
    level.Run(10);
    // The crowd grew past its first size and kept them all. Packed this close they keep each other a
    // little off their goals, which counts as there once they have stopped within their radius.
    for (NavMeshAgent* a : agents) {
        EXPECT_TRUE(a->HasArrived()) << a->Destination().x << ", " << a->Destination().z;
        EXPECT_LE(glm::distance(a->GetNode()->Position(), a->Destination()), a->Radius());
    }
}

}  // namespace
