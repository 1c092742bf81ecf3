#pragma once
// Named poses of a node, for data to move it between: an animation event or a button calls
// TweenTo("hop") and the node glides there (local position, Euler angles and scale), then on to the
// pose's `next` when it names one. Game code may also hold the node part of the way from its rest pose
// (how it stood when created) to a pose, for a look that follows a value: a cut that opens as the
// knife goes down and closes as the needle comes back (Blend).
//
// A pose is written whole: the place, turn and size the target goes to, not changes to them. A glide
// starts from the target as it stands, so several components may move one node in turn (a toilet sinks
// its rider, the rider's own poses pop it back out) without a jump. Turns are Euler angles, so a pose
// may spin a node twice round; while the node keeps the turn this component gave it, the next glide
// goes on from those angles rather than from the node's own reading of them (720 stays 720, never 0).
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
    float duration = 0.25f;   // seconds of game time; 0 arrives on the next update
    Ease ease = Ease::OUT_QUAD;
    std::string next;         // the pose to go on to on arrival; empty: stay

    static void Describe(TypeBuilder& t);
};

class NodePoses : public Component {
public:
    Ref<Node> target;             // none: this component's node
    std::vector<NodePose> poses;
    std::string playOnEnable;     // a pose glided to whenever the component is enabled; empty: none

    // Glides to the pose from wherever the target is, replacing a glide under way. A name no pose has
    // is ignored (logged once).
    void TweenTo(const std::string& name);
    // Sets the target at once t of the way (clamped to 0..1) from the rest pose to the named pose,
    // stopping a glide.
    void Blend(const std::string& name, float t);
    // The pose last glided or blended toward; empty before the first.
    const std::string& CurrentPose() const { return current; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // Every `next` names a pose, and no two poses share a name.
    std::string DataFault() const override;

    static void Describe(TypeBuilder& t);

private:
    struct Look {
        glm::vec3 position{0}, rotation{0}, scale{1};
    };

    Node* Target() const;
    const NodePose* Find(const std::string& name);
    // The target as it stands now; false without a target.
    bool Read(Look& look) const;
    void Apply(const Look& look);
    static Look Mix(const Look& a, const Look& b, float t);

    Look rest;

    glm::vec3 givenAngles{0};                 // the Euler angles of the last turn given
    glm::quat givenRotation{1, 0, 0, 0};      // the node's local rotation they made
    bool gaveRotation = false;
    std::string current;
    Tween glide;
    Look glideFrom, glideTo;  // the ends of the glide under way
    size_t glideNext = 0;     // index of the pose it goes on to; past the list: none
    bool warned = false;
};

}  // namespace engine
