#pragma once
// Named poses of a node, for data to move it between: an animation event or a button calls
// TweenTo("hop") and the node glides there (local position, Euler angles and scale, and for a pose that
// tints, the colour of its sprite and shape), then on to the pose's `next` when it names one. Game code
// may also hold the node part of the way from its rest pose to a pose (Blend), for a look that follows
// a value, such as a cut that opens as the knife goes down and closes as the needle comes back.
//
// The rest pose is how the target stands when the component is created. A pose is written whole: the
// place, turn and size the target goes to, not changes to them. A glide starts from the target as it
// stands, so several components may move one node in turn (a toilet sinks its rider, the rider's own
// poses pop it back out) without a jump. Turns are Euler angles, so a pose may spin a node twice round;
// while the node keeps the turn this component gave it, the next glide goes on from those angles
// rather than from the node's own reading of them (350 stays 350, never -10 or an equivalent triple).
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class TypeBuilder;

struct NodePose {
    std::string name;
    glm::vec3 position{0};
    glm::vec3 rotation{0};    // local Euler angles, degrees
    glm::vec3 scale{1};
    bool tint = false;        // the colour changes too
    glm::vec4 color{1};       // of the target's sprite and shape
    float duration = 0.25f;   // seconds of game time; 0 arrives on the next update
    Ease ease = Ease::OUT_QUAD;
    std::string next;         // the pose to go on to on arrival; empty: stay

    static void Describe(TypeBuilder& t);
};

class NodePoses : public Component {
public:
    Ref<Node> target;             // none: this component's node
    std::vector<NodePose> poses;
    std::string playOnEnable;     // a pose gone to whenever the component is enabled; empty: none

    // Glides to the pose from wherever the target is, replacing a glide under way. A name no pose has
    // is ignored (logged once).
    void TweenTo(const std::string& name);
    // Sets the target at once t of the way (0..1) from the rest pose to the named pose, stopping a glide.
    void Blend(const std::string& name, float t);
    // The pose last glided to or blended toward; empty at rest.
    const std::string& CurrentPose() const { return current; }
    bool IsMoving() const { return glide.IsActive(); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // Every `next` names a pose, and no two poses share a name.
    bool CheckData(std::string& why) const override;

    static void Describe(TypeBuilder& t);

private:
    struct Look {
        glm::vec3 position{0}, rotation{0}, scale{1};
        glm::vec4 color{1};
    };

    Node* Target() const;
    const NodePose* Find(const std::string& name);
    // The target as it stands now; false without a target.
    bool Read(Look& look) const;
    void Apply(const Look& look, bool tint);
    static Look Mix(const Look& a, const Look& b, float t);

    Look rest;
    glm::vec3 givenAngles{0};                 // the Euler angles of the last turn given
    glm::quat givenRotation{1, 0, 0, 0};      // the node's local rotation they made
    bool gaveRotation = false;
    std::string current;
    Tween glide;
    bool warned = false;
};

}  // namespace engine
