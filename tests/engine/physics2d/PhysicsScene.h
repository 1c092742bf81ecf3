#pragma once
// A level scene with 2D physics for the tests: nodes with a body and a box or circle in one call, a
// recorder of contact hooks, and stepping by fixed steps.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/ShapeColliders2D.h"

// Writes each hook down as "Enter:Other" / "TriggerStay:Other" ... with the other collider's node name.
class ContactLog : public engine::Component {
public:
    std::vector<std::string>* lines = nullptr;
    std::vector<engine::Collision2D> collisions;
    std::function<void(engine::Collider2D&)> onEnter;  // what a test does in an enter hook besides

    void OnCollisionEnter2D(const engine::Collision2D& c) override { Collision("Enter", c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { Collision("Stay", c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Collision("Exit", c); }
    void OnTriggerEnter2D(engine::Collider2D& other) override { Trigger("TriggerEnter", other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Trigger("TriggerStay", other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Trigger("TriggerExit", other); }

private:
    void Note(const std::string& what, engine::Collider2D& other) {
        if (lines) lines->push_back(GetNode()->Name() + " " + what + ":" + other.GetNode()->Name());
    }
    void Collision(const std::string& what, const engine::Collision2D& c) {
        collisions.push_back(c);
        Note(what, *c.collider);
        if (what == "Enter" && onEnter) onEnter(*c.collider);
    }
    void Trigger(const std::string& what, engine::Collider2D& other) {
        Note(what, other);
        if (what == "TriggerEnter" && onEnter) onEnter(other);
    }
};

class PhysicsScene {
public:
    static constexpr float STEP = 0.02f;

    std::vector<std::string> lines;  // before the world: hooks may still write while it goes
    engine::World world;
    engine::Scene* scene = world.CreateScene("Level");
    engine::Physics2DWorld& physics = engine::Physics2DWorld::Of(world);

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.Tick(STEP);
    }

    // A node at position with a box of the given size; a body of the given type unless withBody is false.
    engine::Node* Box(const std::string& name, glm::vec2 position, glm::vec2 size, engine::BodyType2D type,
                      bool withBody = true, bool trigger = false) {
        engine::Node* node = Place(name, position);
        if (withBody) node->AddComponent<engine::Rigidbody2D>()->bodyType = type;
        auto* box = node->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        return node;
    }
    engine::Node* Ball(const std::string& name, glm::vec2 position, float radius, engine::BodyType2D type) {
        engine::Node* node = Place(name, position);
        node->AddComponent<engine::Rigidbody2D>()->bodyType = type;
        node->AddComponent<engine::CircleCollider2D>()->radius = radius;
        return node;
    }
    ContactLog* Log(engine::Node* node) {
        auto* log = node->AddComponent<ContactLog>();
        log->lines = &lines;
        return log;
    }

private:
    engine::Node* Place(const std::string& name, glm::vec2 position) {
        engine::Node* node = scene->CreateNode(name);
        node->SetPosition({position, 0});
        return node;
    }
};
