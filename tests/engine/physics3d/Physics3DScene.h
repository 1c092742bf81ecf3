#pragma once
// A level scene with 3D physics for the tests: nodes with a body and a box or sphere in one call, a
// recorder of contact hooks, and stepping by fixed steps.
#include <string>

#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Collision3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/physics3d/ShapeColliders3D.h"
#include "support/PhysicsTestScene.h"

class ContactLog3D : public ContactRecorder<engine::Collider3D, engine::Collision3D> {
public:
    void OnCollisionEnter3D(const engine::Collision3D& c) override { Collided("Enter", c); }
    void OnCollisionStay3D(const engine::Collision3D& c) override { Collided("Stay", c); }
    void OnCollisionExit3D(const engine::Collision3D& c) override { Collided("Exit", c); }
    void OnTriggerEnter3D(engine::Collider3D& other) override { Triggered("TriggerEnter", other); }
    void OnTriggerStay3D(engine::Collider3D& other) override { Triggered("TriggerStay", other); }
    void OnTriggerExit3D(engine::Collider3D& other) override { Triggered("TriggerExit", other); }
};

class Physics3DScene : public PhysicsTestScene<engine::Physics3DWorld, ContactLog3D> {
public:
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
    ContactLog3D* Log(engine::Node* node) { return Record(node); }
};
