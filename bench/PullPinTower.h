#pragma once
// A pull-the-pin tower of 50, 200 or 1,000 walking characters, built from the level templates: floors of
// ground blocks and pins laid end to end, each floor walled at both ends and carrying up to 50 main
// characters, all registered with a pull-the-pin Game. The frame benchmark and the physics benchmark
// step the same tower.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/physics2d/ShapeColliders2D.h"
#include "engine/scene/NodeTemplate.h"
#include "games/pullpin/Character.h"
#include "games/pullpin/Game.h"
#include "games/pullpin/Pin.h"

namespace PullPinBench {

constexpr float FRAME = 0.02f;
constexpr int PER_FLOOR = 50;
constexpr int SEGMENTS = 5;          // ground block + pin, per floor
constexpr float SEGMENT_WIDTH = 12;  // a 6-unit ground block, then a 6-unit pin (the template's length)
constexpr float FLOOR_HEIGHT = 3;
constexpr float FLOOR_WIDTH = SEGMENTS * SEGMENT_WIDTH;

class Tower {
public:
    // begin: the level begins as the host begins it, and the characters walk by themselves; without,
    // the tower stands as loaded and its game reacts to nothing.
    explicit Tower(int characters, bool begin = true) {
        world.AddSystem(std::make_unique<engine::AssetStore>(GAME_DATA_DIR));
        scene = world.CreateScene("PullPinBench");
        engine::Node* rules = scene->CreateNode("Game");
        engine::Node* level = scene->CreateNode("Level");
        engine::Node* pinsParent = scene->CreateNode("Pins");
        engine::Node* charactersParent = scene->CreateNode("Characters");
        game = rules->AddComponent<PullThePinGame::Game>();
        game->charactersParent = charactersParent;
        game->pinsParent = pinsParent;
        game->autoCheckLose = false;  // the tower never ends: the countdown would stop the logic

        const int floors = (characters + PER_FLOOR - 1) / PER_FLOOR;
        for (int f = 0; f < floors; ++f) {
            const float y = f * FLOOR_HEIGHT;
            for (int s = 0; s < SEGMENTS; ++s) {
                const float left = s * SEGMENT_WIDTH;
                engine::Node* ground = Place("Templates/PullPin/Ground", level, {left + 3, y - 0.5f});
                if (auto* box = ground->GetComponent<engine::BoxCollider2D>()) box->size = {6, 1};
                // Flush with the ground's top, so the characters walk over it.
                Place("Templates/PullPin/Pin", pinsParent, {left + 9, y - 0.15f});
            }
            for (float x : {-0.25f, FLOOR_WIDTH + 0.25f}) {
                engine::Node* wall = Place("Templates/PullPin/Wall", level, {x, y + 1});
                if (auto* box = wall->GetComponent<engine::BoxCollider2D>()) box->size = {0.5f, 2};
            }
            const int here = std::min(PER_FLOOR, characters - f * PER_FLOOR);
            for (int c = 0; c < here; ++c) {
                engine::Node* n = Place("Templates/PullPin/Zombie", charactersParent,
                                        {1 + c * (FLOOR_WIDTH - 2) / PER_FLOOR, y + 0.495f});
                if (auto* walker = n->GetComponent<PullThePinGame::Character>())
                    walker->direction = {c % 2 ? -1.0f : 1.0f, 0};
            }
        }
        world.Tick(FRAME);  // the game's first frame, then the level begins as the host begins it
        if (begin) game->BeginGame(false);
    }

    void Frame() { world.Tick(FRAME); }

    // Characters walking now: the scene is what it claims to be (none stuck falling or idle).
    int Walking() const {
        int n = 0;
        for (const auto& c : game->characters)
            if (c && c->state == PullThePinGame::Character::STATE::WALK) ++n;
        return n;
    }

    // One from the middle of the tower; null when the level has none (a template failed).
    PullThePinGame::Pin* SomePin() { return game->pins.empty() ? nullptr : game->pins[game->pins.size() / 2].Get(); }
    PullThePinGame::Character* SomeCharacter() {
        return game->characters.empty() ? nullptr : game->characters[game->characters.size() / 2].Get();
    }

    engine::World world;
    engine::Scene* scene = nullptr;
    PullThePinGame::Game* game = nullptr;
    std::string fault;  // the first template that could not be built

private:
    // A template instance at (at, 0); a node of the same name without components when the template
    // cannot be built, the fault kept for the benchmark to report.
    engine::Node* Place(const std::string& path, engine::Node* parent, glm::vec2 at) {
        std::string error;
        engine::Node* node = engine::Instantiate(world, path, parent, &error);
        if (!node) {
            if (fault.empty()) fault = error;
            node = parent->CreateChild(path);
        }
        node->SetPosition({at, 0});
        return node;
    }
};

}  // namespace PullPinBench
