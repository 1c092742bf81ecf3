// Navigation on a 40 x 40 maze (cells 2 units wide, walls 0.2 thick and 2 high on the "Obstacle" layer,
// carved by a seeded depth-first walk, so every run has the same maze): the cost of one path query from
// one end of the maze to a far cell, and of one crowd step (Detour's crowd update plus our arrival,
// turning and node writes) for 1, 10 and 50 agents that keep walking to far cells. The mesh is built
// once, before anything is measured.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "GridMaze.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics3d/ShapeColliders3D.h"
#include "engine/scene/Layers.h"

namespace NavigationBench {

constexpr int CELLS = 40;
constexpr float CELL = 2;
constexpr float STEP = 0.02f;

glm::vec3 CellCenter(int x, int z) { return {(x + 0.5f) * CELL, 0, (z + 0.5f) * CELL}; }

class Maze {
public:
    Maze() {
        world.AddSystem(std::make_unique<engine::AssetStore>(GAME_DATA_DIR));
        scene = world.CreateScene("Maze");
        const int obstacle = engine::LayerTable::IndexIn(&world, "Obstacle");
        Block({CELLS * CELL / 2, -0.5f, CELLS * CELL / 2}, {CELLS * CELL, 1, CELLS * CELL}, 0);
        // Walls between cells, where the maze's walk left them standing.
        engine::Random random(7);
        const Bench::GridMaze maze = Bench::CarveGridMaze(CELLS, [&](int n) { return random.RangeInt(0, n - 1); });
        for (int z = 0; z < CELLS; ++z)
            for (int x = 0; x < CELLS; ++x) {
                const int c = z * CELLS + x;
                if (maze.east[c]) Block({(x + 1) * CELL, 1, (z + 0.5f) * CELL}, {0.2f, 2, CELL + 0.2f}, obstacle);
                if (maze.north[c]) Block({(x + 0.5f) * CELL, 1, (z + 1) * CELL}, {CELL + 0.2f, 2, 0.2f}, obstacle);
            }
        Block({0, 1, CELLS * CELL / 2}, {0.2f, 2, CELLS * CELL}, obstacle);
        Block({CELLS * CELL / 2, 1, 0}, {CELLS * CELL, 2, 0.2f}, obstacle);
        auto* surface = scene->CreateNode("Surface")->AddComponent<engine::NavMeshSurface>();
        surface->obstacleLayers = {"Obstacle"};
        surface->settings.agentRadius = 0.3f;
        world.Tick(STEP);  // the surface builds as the level starts
        mesh = engine::Navigation::Of(world).Mesh();
    }

    engine::World world;
    engine::Scene* scene = nullptr;
    const engine::NavMesh* mesh = nullptr;

private:
    void Block(const glm::vec3& center, const glm::vec3& size, int layer) {
        engine::Node* n = scene->CreateNode("Block");
        n->SetPosition(center);
        n->SetLayer(layer);
        n->AddComponent<engine::BoxCollider3D>()->SetSize(size);
    }
};

Maze& SharedMaze() {
    static Maze maze;
    return maze;
}

void BM_Navigation_PathQuery(benchmark::State& state) {
    Maze& maze = SharedMaze();
    if (!maze.mesh) {
        state.SkipWithError("the maze has no mesh");
        return;
    }
    std::vector<glm::vec3> corners;
    engine::Random random(3);
    size_t found = 0, total = 0;
    for (auto _ : state) {
        const glm::vec3 to = CellCenter(random.RangeInt(CELLS / 2, CELLS - 1), random.RangeInt(CELLS / 2, CELLS - 1));
        found += maze.mesh->FindPath(CellCenter(0, 0), to, corners) == engine::PathStatus::COMPLETE;
        total += corners.size();
    }
    state.counters["complete"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    state.counters["corners"] = static_cast<double>(total) / static_cast<double>(state.iterations());
    state.counters["polygons"] = maze.mesh->PolygonCount();
}

void BM_Navigation_CrowdStep(benchmark::State& state) {
    Maze& maze = SharedMaze();
    if (!maze.mesh) {
        state.SkipWithError("the maze has no mesh");
        return;
    }
    engine::Scene* crowd = maze.world.CreateScene("Crowd");
    engine::Random random(5);
    std::vector<engine::NavMeshAgent*> agents;
    auto far = [&] { return CellCenter(random.RangeInt(0, CELLS - 1), random.RangeInt(0, CELLS - 1)); };
    for (int i = 0; i < state.range(0); ++i) {
        engine::Node* n = crowd->CreateNode("Agent");
        n->SetPosition(CellCenter(i % 10, i / 10));
        auto* agent = n->AddComponent<engine::NavMeshAgent>();
        agent->SetSize(0.3f, 2);
        agents.push_back(agent);
    }
    engine::Navigation& navigation = engine::Navigation::Of(maze.world);
    navigation.OnPhysicsStep(maze.world, STEP);  // placed on the mesh
    for (auto* a : agents) a->SetDestination(far());
    for (auto _ : state) {
        navigation.OnPhysicsStep(maze.world, STEP);
        state.PauseTiming();
        for (auto* a : agents)
            if (a->HasArrived()) a->SetDestination(far());
        state.ResumeTiming();
    }
    for (auto* a : agents) a->GetNode()->SetActive(false);
    maze.world.UnloadScene(crowd);
    maze.world.Tick(0);
}

BENCHMARK(BM_Navigation_PathQuery)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Navigation_CrowdStep)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace NavigationBench
