#pragma once
// A level scene with 3D physics for the tests: nodes with a body and a box or sphere in one call, a
// recorder of contact hooks, and stepping by fixed steps.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Collision3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/physics3d/ShapeColliders3D.h"

// Writes each hook down as "Zone TriggerEnter:Ball" / "Ball Stay:Floor" ... with the other collider's node name.
class ContactLog3D : public engine::Component {
public:
    std::vector<std::string>* lines = nullptr;
    std::vector<engine::Collision3D> collisions;
    std::function<void(engine::Collider3D&)> onEnter;  // what a test does in an enter hook besides

    void OnCollisionEnter3D(const engine::Collision3D& c) override { Collision("Enter", c); }
    void OnCollisionStay3D(const engine::Collision3D& c) override { Collision("Stay", c); }
    void OnCollisionExit3D(const engine::Collision3D& c) override { Collision("Exit", c); }
    void OnTriggerEnter3D(engine::Collider3D& other) override { Trigger("TriggerEnter", other); }
    void OnTriggerStay3D(engine::Collider3D& other) override { Trigger("TriggerStay", other); }
    void OnTriggerExit3D(engine::Collider3D& other) override { Trigger("TriggerExit", other); }

private:
    void Note(const std::string& what, engine::Collider3D& other) {
        if (lines) lines->push_back(GetNode()->Name() + " " + what + ":" + other.GetNode()->Name());
    }
    void Collision(const std::string& what, const engine::Collision3D& c) {
        collisions.push_back(c);
        Note(what, *c.collider);
        if (what == "Enter" && onEnter) onEnter(*c.collider);
    }
    void Trigger(const std::string& what, engine::Collider3D& other) {
        Note(what, other);
        if (what == "TriggerEnter" && onEnter) onEnter(other);
    }
};

class Physics3DScene {
public:
    static constexpr float STEP = 0.02f;

    std::vector<std::string> lines;  // before the world: hooks may still write while it goes
    engine::World world;
    engine::Scene* scene = world.CreateScene("Level");
    engine::Physics3DWorld& physics = engine::Physics3DWorld::Of(world);

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.Tick(STEP);
    }

    engine::Node* Place(const std::string& name, const glm::vec3& position) {
        engine::Node* node = scene->CreateNode(name);
        node->SetPosition(position);
        return node;
    }
    // A node with a box of the given size; a body of the given type unless withBody is false.
    engine::Node* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                      engine::BodyType3D type, bool withBody = true, bool trigger = false) {
        engine::Node* node = Place(name, position);
        if (withBody) node->AddComponent<engine::Rigidbody3D>()->SetBodyType(type);
        auto* box = node->AddComponent<engine::BoxCollider3D>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return node;
    }
    engine::Node* Ball(const std::string& name, const glm::vec3& position, float radius,
                       engine::BodyType3D type = engine::BodyType3D::DYNAMIC) {
        engine::Node* node = Place(name, position);
        node->AddComponent<engine::Rigidbody3D>()->SetBodyType(type);
        node->AddComponent<engine::SphereCollider3D>()->SetRadius(radius);
        return node;
    }
    engine::Node* Floor() { return Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, engine::BodyType3D::STATIC, false); }
    ContactLog3D* Log(engine::Node* node) {
        auto* log = node->AddComponent<ContactLog3D>();
        log->lines = &lines;
        return log;
    }
};
