#pragma once
// What the 2D and 3D physics tests share: a level scene in a world with the physics world of the kind,
// stepped by fixed steps, and a recorder of the contact hooks a component hears.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

// Writes each hook down as "Zone TriggerEnter:Ball" / "Ball Stay:Floor" ... with the other collider's
// node name, keeps the collisions, and runs onEnter in every enter hook besides. A component of each
// kind of physics overrides its hooks with calls of Collided and Triggered.
template <class Collider, class Collision>
class ContactRecorder : public engine::Component {
public:
    std::vector<std::string>* lines = nullptr;
    std::vector<Collision> collisions;
    std::function<void(Collider&)> onEnter;  // what a test does in an enter hook besides

protected:
    void Collided(const std::string& what, const Collision& c) {
        collisions.push_back(c);
        Note(what, *c.collider);
        if (what == "Enter" && onEnter) onEnter(*c.collider);
    }
    void Triggered(const std::string& what, Collider& other) {
        Note(what, other);
        if (what == "TriggerEnter" && onEnter) onEnter(other);
    }

private:
    void Note(const std::string& what, Collider& other) {
        if (lines) lines->push_back(GetNode()->Name() + " " + what + ":" + other.GetNode()->Name());
    }
};

template <class PhysicsWorld, class Log>
class PhysicsTestScene {
public:
    static constexpr float STEP = 0.02f;

    std::vector<std::string> lines;  // before the world: hooks may still write while it goes
    engine::World world;
    engine::Scene* scene = world.CreateScene("Level");
    PhysicsWorld& physics = PhysicsWorld::Of(world);

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.Tick(STEP);
    }
    // Records the node's contact hooks into lines.
    Log* Record(engine::Node* node) {
        auto* log = node->AddComponent<Log>();
        log->lines = &lines;
        return log;
    }
};
