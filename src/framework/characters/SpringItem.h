#pragma once
// A bendable spring drawn as a tube: a chain of rings (SpringNode), each with ten child nodes as the
// ring's vertices. Gameplay turns the rings; the mesh follows their vertex nodes every frame.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/characters/SpringMesh.h"

namespace engine {
class TypeBuilder;
}

namespace Characters {

class SpringNode;

class SpringItem : public engine::Component {
public:
    static constexpr int MAX_POINTS = 10;  // vertices per ring

    std::vector<glm::vec3> vertices;  // spring-local positions, ring i at MAX_POINTS * i ...
    SpringMesh mesh;
    float MAX_LENGTH = 2;  // world units the spring may stretch to
    int maxPoints = 0;     // number of rings
    std::vector<engine::Ref<SpringNode>> childPoints;  // the rings in order; none: those in the children

    void OnCreate() override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder& t);

private:
    void ReadVertices();
    void BuildMesh();
};

// One ring of a spring: its first MAX_POINTS child nodes are the ring's vertices. It turns smoothly
// towards the rotation it is given.
class SpringNode : public engine::Component {
public:
    static constexpr float ROTATION_RATE = 5;  // share of the turn left made per second

    engine::Ref<engine::Node> body;  // the part of the spring this ring belongs to
    glm::quat nextRotation{1, 0, 0, 0};  // local rotation to turn to; the present one when created
    int inputPointLayer = -1;            // the layer "DropItem"; -1 when the game has none

    void SetNextRotation(const glm::quat& rotation) { nextRotation = rotation; }

    void OnCreate() override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace Characters
