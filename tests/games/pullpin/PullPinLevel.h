#pragma once
// A pull-the-pin level built in code for the tests: the game's own layers and collision matrix
// (data/Layers.json), templates from tests/data/pullpin, a Game with its pins and characters parents,
// and builders for ground, pins, characters, dead zones, end points and drops.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics2d/CollisionMatrix2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/ShapeColliders2D.h"
#include "engine/scene/Layers.h"
#include "engine/scene/NodeTemplate.h"
#include "games/pullpin/Game.h"
#include "games/pullpin/Human.h"
#include "games/pullpin/Pin.h"
#include "games/pullpin/Zombie.h"
#include "games/pullpin/water2d/DropItem.h"

class PullPinLevel {
public:
    static constexpr float STEP = 0.02f;
    static constexpr glm::vec2 CHARACTER_SIZE{0.5f, 1.0f};

    engine::World world;
    engine::Scene* scene = nullptr;
    engine::Node* gameNode = nullptr;
    PullThePinGame::Game* game = nullptr;
    engine::Node* pinsParent = nullptr;
    engine::Node* charactersParent = nullptr;

    PullPinLevel() {
        auto store = std::make_unique<engine::AssetStore>(GAME_TEST_DATA_DIR);
        engine::AssetStore gameData(GAME_DATA_DIR);
        std::string error;
        store->Add(engine::LayerTable::PATH, engine::LayerTable::LoadAsset(gameData, engine::LayerTable::PATH, error));
        store->Add(engine::CollisionMatrix2D::PATH,
                   engine::CollisionMatrix2D::LoadAsset(gameData, engine::CollisionMatrix2D::PATH, error));
        layerError = error;
        world.AddSystem(std::move(store));
        engine::Physics2DWorld::Of(world);
        scene = world.CreateScene("Level");
        gameNode = scene->CreateNode("Game");
        game = gameNode->AddComponent<PullThePinGame::Game>();
        pinsParent = scene->CreateNode("Pins");
        charactersParent = scene->CreateNode("Characters");
        game->pinsParent = pinsParent;
        game->charactersParent = charactersParent;
    }

    std::string layerError;  // empty when the game's layer files loaded

    int Layer(const std::string& name) const { return engine::LayerTable::IndexIn(&world, name); }
    engine::AssetStore& Store() const { return *world.GetSystem<engine::AssetStore>(); }
    engine::NodeTemplate* Template(const std::string& path) { return Store().Load<engine::NodeTemplate>(path); }

    // The first frame starts the game component; only then may the level begin.
    void Begin() {
        world.Tick(STEP);
        game->BeginGame(false);
    }
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.Tick(STEP);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / STEP + 0.5f)); }

    engine::Node* Box(const std::string& name, glm::vec2 position, glm::vec2 size, const std::string& layer,
                      bool trigger = false, engine::Node* parent = nullptr) {
        engine::Node* node = parent ? parent->CreateChild(name) : scene->CreateNode(name);
        node->SetPosition({position, 0});
        node->SetLayer(Layer(layer));
        auto* box = node->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        return node;
    }
    engine::Node* Ground(glm::vec2 center, glm::vec2 size) { return Box("Ground", center, size, "Ground"); }
    engine::Node* DeadZone(glm::vec2 center, glm::vec2 size) { return Box("DeadZone", center, size, "DeadZone", true); }
    engine::Node* EndPoint(glm::vec2 center, glm::vec2 size) { return Box("Goal", center, size, "EndPoint", true); }

    // A horizontal pin of the given length centred at position, pulled toward target: a kinematic
    // body, a "Pin" trigger on the pin node and a "PinBody" plank that characters stand on.
    template <class T = PullThePinGame::Pin>
    T* AddPin(const std::string& name, glm::vec2 position, glm::vec2 target, float length = 2,
                                float thickness = 0.2f) {
        engine::Node* node = Box(name, position, {length, thickness}, "Pin", true, pinsParent);
        auto* body = node->AddComponent<engine::Rigidbody2D>();
        body->bodyType = engine::BodyType2D::KINEMATIC;
        // Frictionless, so a pulled pin does not carry what stands on it.
        Box("Plank", position, {length, thickness}, "PinBody", false, node)->GetComponent<engine::BoxCollider2D>()->friction = 0;
        engine::Node* start = node->CreateChild("Start");
        start->CreateChild("Rear")->SetLocalPosition({-length / 2, 0, 0});
        engine::Node* end = node->CreateChild("End");
        end->SetLocalPosition({length / 2, 0, 0});
        engine::Node* goal = scene->CreateNode(name + "Target");
        goal->SetPosition({target, 0});
        engine::Node* knot = node->CreateChild("Knot");
        auto* pin = node->AddComponent<T>();
        pin->body = body;
        pin->startPin = start;
        pin->endPin = end;
        pin->targetPoint = goal;
        pin->knot = knot;
        return pin;
    }

    // A character standing with its feet at feet: a dynamic body with a solid box and a slightly
    // larger trigger, both on the character's node on the "Character" layer, look-ahead origins
    // beside it, and a display child.
    template <class T>
    T* AddCharacter(const std::string& name, glm::vec2 feet, float speed) {
        const glm::vec2 center = feet + glm::vec2(0, CHARACTER_SIZE.y / 2);
        engine::Node* node = Box(name, center, CHARACTER_SIZE, "Character", false, charactersParent);
        auto* body = node->AddComponent<engine::Rigidbody2D>();
        body->fixedRotation = true;
        auto* sense = node->AddComponent<engine::BoxCollider2D>();
        sense->size = CHARACTER_SIZE + glm::vec2(0.1f);
        sense->isTrigger = true;
        engine::Node* right = node->CreateChild("Right");
        right->SetLocalPosition({CHARACTER_SIZE.x / 2 + 0.1f, 0, 0});
        engine::Node* left = node->CreateChild("Left");
        left->SetLocalPosition({-CHARACTER_SIZE.x / 2 - 0.1f, 0, 0});
        auto* character = node->AddComponent<T>();
        character->body = body;
        character->groundCheckCol = node->GetComponent<engine::BoxCollider2D>();
        character->rightPosition = right;
        character->leftPosition = left;
        character->display = node->CreateChild("Display");
        character->speed = speed;
        return character;
    }

    // One drop of the kind at position, on the layer its templates use: a light dynamic circle.
    PullThePinGame::Water2D::DropItem* Drop(PullThePinGame::Water2D::DROP_TYPE type, glm::vec2 position,
                                            float radius = 0.1f) {
        using PullThePinGame::Water2D::DROP_TYPE;
        const char* layer = type == DROP_TYPE::GAS ? "Gas" : type == DROP_TYPE::PAPER ? "EndPoint" : "Water";
        engine::Node* node = scene->CreateNode("Drop");
        node->SetPosition({position, 0});
        node->SetLayer(Layer(layer));
        node->AddComponent<engine::Rigidbody2D>()->mass = 0.05f;
        auto* circle = node->AddComponent<engine::CircleCollider2D>();
        circle->radius = radius;
        circle->friction = 0;
        auto* drop = node->AddComponent<PullThePinGame::Water2D::DropItem>();
        drop->dropType = type;
        return drop;
    }

    static engine::PointerEventData Pointer(glm::vec3 press, glm::vec3 now, int id = 0) {
        engine::PointerEventData data;
        data.pointerId = id;
        data.pressWorldPosition = press;
        data.worldPosition = now;
        return data;
    }
};
