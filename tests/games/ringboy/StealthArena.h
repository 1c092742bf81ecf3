#pragma once
// A stealth level built in code for the tests, from the game's own data (layers, templates): a floor
// with its walkable surface, walls, a Game, and whatever a test places. Everything is built into a
// detached scene and brought to life together by Start(), as loading a level does; the game is then
// begun on the first frame.
//
//   StealthArena arena;
//   arena.Wall({4, 0}, {4.4f, 8});
//   auto* guard = arena.Place<RingBoyGame::Enemy>("Guard", {2, 0, 2});
//   arena.Start();
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/Layers.h"
#include "engine/scene/NodeTemplate.h"
#include "games/ringboy/Game.h"
#include "games/ringboy/Path.h"
#include "games/ringboy/Player.h"

class StealthArena {
public:
    static constexpr float FRAME = 1.0f / 60;

    // A floor of width x height units, its corner at the origin, and no walls yet.
    explicit StealthArena(int width = 12, int height = 12) {
        world.AddSystem(std::make_unique<engine::AssetStore>(GAME_DATA_DIR));
        scene = world.CreateDetachedScene("Arena");
        game = scene->CreateNode("Game")->AddComponent<RingBoyGame::Game>();
        game->width = width;
        game->height = height;
        walls = scene->CreateNode("Walls");
        game->obstacleRoot = walls;
        engine::Node* level = scene->CreateNode("Level");
        auto* surface = level->AddComponent<engine::NavMeshSurface>();
        surface->walkableLayers = {"Ground"};
        surface->obstacleLayers = {"Default"};
        surface->settings.cellSize = 0.1f;
        surface->settings.cellHeight = 0.05f;
        surface->settings.agentRadius = 0.3f;
        surface->settings.agentHeight = 1;
        surface->settings.agentMaxClimb = 0.2f;
        Place("Floor", {width / 2.0f, 0, height / 2.0f}, {float(width), 1, float(height)}, 0, level);
    }

    // An instance of Templates/RingBoy/<name>, posed before it comes to life (as a level file poses it).
    engine::Node* Place(const std::string& name, glm::vec3 position, glm::vec3 scale = glm::vec3(1), float yaw = 0,
                        engine::Node* parent = nullptr) {
        std::string error;
        engine::Node* holder = parent ? parent : scene->CreateNode(name + "Holder");
        engine::Node* node = engine::Instantiate(world, "Templates/RingBoy/" + name, holder, &error);
        EXPECT_NE(node, nullptr) << error;
        if (!node) return nullptr;
        node->SetLocalPosition(position);
        node->SetLocalScale(scale);
        node->SetLocalEulerAngles({0, yaw, 0});
        return node;
    }
    template <class T>
    T* Place(const std::string& name, glm::vec3 position, float yaw = 0) {
        engine::Node* node = Place(name, position, glm::vec3(1), yaw);
        T* found = node ? node->GetComponent<T>() : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // A wall over the ground rectangle from min to max, seen by guards and blocking everyone.
    engine::Node* Wall(glm::vec2 min, glm::vec2 max) {
        const glm::vec2 centre = (min + max) * 0.5f;
        return Place("Wall", {centre.x, 0, centre.y}, {max.x - min.x, 1, max.y - min.y}, 0, walls);
    }
    // The boy, already steerable once the level has begun (no elevator brings him in).
    RingBoyGame::Player* Boy(glm::vec3 position) {
        boy = Place<RingBoyGame::Player>("Boy", position);
        game->player = boy;
        return boy;
    }
    // A route of world points for a guard, on a node of its own.
    RingBoyGame::Path* Route(std::vector<glm::vec3> points, bool isLoop = false) {
        auto* path = scene->CreateNode("Route")->AddComponent<RingBoyGame::Path>();
        path->points = std::move(points);
        path->isLoop = isLoop;
        return path;
    }

    // Brings the level to life; the first frame builds the walkable mesh, then the game begins (after
    // more frames when asked: the first physics step comes in the second frame).
    void Start(int framesBefore = 1) {
        world.ActivateScene(scene);
        Frames(framesBefore);
        game->BeginGame(false);
        if (boy) boy->Run();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(FRAME);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / FRAME + 0.5f)); }
    template <class Pred>
    bool SecondsUntil(float maxSeconds, Pred pred) {
        const int limit = static_cast<int>(maxSeconds / FRAME + 0.5f);
        for (int i = 0; i < limit && !pred(); ++i) Frames(1);
        return pred();
    }

    int Layer(const std::string& name) const { return engine::LayerTable::IndexIn(&world, name); }

    engine::World world;
    engine::Scene* scene = nullptr;
    engine::Node* walls = nullptr;
    RingBoyGame::Game* game = nullptr;
    RingBoyGame::Player* boy = nullptr;
};
