#pragma once
// A level scene with 2D physics for the tests: nodes with a body and a box or circle in one call, a
// recorder of contact hooks, and stepping by fixed steps.
#include <string>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/ShapeColliders2D.h"
#include "support/PhysicsTestScene.h"

class ContactLog : public ContactRecorder<engine::Collider2D, engine::Collision2D> {
public:
    void OnCollisionEnter2D(const engine::Collision2D& c) override { Collided("Enter", c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { Collided("Stay", c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Collided("Exit", c); }
    void OnTriggerEnter2D(engine::Collider2D& other) override { Triggered("TriggerEnter", other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Triggered("TriggerStay", other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Triggered("TriggerExit", other); }
};

class PhysicsScene : public PhysicsTestScene<engine::Physics2DWorld, ContactLog> {
public:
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
    ContactLog* Log(engine::Node* node) { return Record(node); }

private:
    engine::Node* Place(const std::string& name, glm::vec2 position) {
        engine::Node* node = scene->CreateNode(name);
        node->SetPosition({position, 0});
        return node;
    }
};
