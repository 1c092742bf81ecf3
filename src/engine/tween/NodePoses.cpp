/*
 * Moves a node between named looks, either as a timed glide or by setting a mix directly. TweenTo
 * reads where the target stands, stores both ends in the component and runs a 0 to 1 value tween
 * whose setter applies the mix; on completion it goes on to the pose's next. Blend mixes from the
 * rest look taken in OnCreate. Both go through Apply, which records the angles it gave so that
 * Read can return them later.
 */
#include "engine/tween/NodePoses.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void NodePose::Describe(TypeBuilder& t) {
    t.Field<&NodePose::name>("name")
        .Field<&NodePose::position>("position")
        .Field<&NodePose::rotation>("rotation")
        .Field<&NodePose::scale>("scale")
        .Field<&NodePose::duration>("duration")
        .Field<&NodePose::ease>("ease")
        .Field<&NodePose::next>("next");
}

Node* NodePoses::Target() const { return target ? target.Get() : GetNode(); }

// The pointer leads into poses, so it holds only until that list changes. One warning is given per
// component, whichever name was missing.
const NodePose* NodePoses::Find(const std::string& name) {
    for (const NodePose& pose : poses)
        if (pose.name == name) return &pose;
    if (!warned) LogWarning("NodePoses on \"" + GetNode()->Name() + "\" has no pose \"" + name + "\"");
    warned = true;
    return nullptr;
}

bool NodePoses::Read(Look& look) const {
    const Node* node = Target();
    if (!node) return false;
    look.position = node->LocalPosition();
    // q and -q are the same turn, hence the absolute value. The limit lets the rotation differ by
    // about half a degree and still count as the one given.
    if (gaveRotation && std::abs(glm::dot(node->LocalRotation(), givenRotation)) > 0.99999f) {
        look.rotation = givenAngles;
    } else {
        // Turned by someone else: its angles as read back, in (-180, 180].
        look.rotation = node->LocalEulerAngles();
        for (int axis = 0; axis < 3; ++axis)
            if (look.rotation[axis] > 180) look.rotation[axis] -= 360;
    }
    look.scale = node->LocalScale();
    return true;
}

void NodePoses::Apply(const Look& look) {
    Node* node = Target();
    if (!node) return;
    node->SetLocalPosition(look.position);
    node->SetLocalEulerAngles(look.rotation);
    givenAngles = look.rotation;
    // Read back from the node, so the later comparison is with what the node really holds.
    givenRotation = node->LocalRotation();
    gaveRotation = true;
    node->SetLocalScale(look.scale);
}

// Angles are mixed axis by axis, not as quaternions: from 0 to 720 the middle is 360, and the node
// does turn twice.
NodePoses::Look NodePoses::Mix(const Look& a, const Look& b, float t) {
    return {glm::mix(a.position, b.position, t), glm::mix(a.rotation, b.rotation, t), glm::mix(a.scale, b.scale, t)};
}

// Without a target the rest look keeps its defaults.
void NodePoses::OnCreate() { Read(rest); }

void NodePoses::OnEnable() {
    if (!playOnEnable.empty()) TweenTo(playOnEnable);
}

void NodePoses::OnDisable() { glide.Cancel(); }

void NodePoses::TweenTo(const std::string& name) {
    const NodePose* pose = Find(name);
    Look from;
    if (!pose || !Read(from)) return;
    // Cancelled without completing, so the old glide's callback does not run and cannot start its
    // own next pose.
    glide.Cancel();
    current = pose->name;
    glideFrom = from;
    glideTo = {pose->position, pose->rotation, pose->scale};
    // The size of the list stands for no next pose.
    glideNext = poses.size();
    for (size_t i = 0; i < poses.size(); ++i)
        if (!pose->next.empty() && poses[i].name == pose->next) glideNext = i;
    // One glide at a time, so its ends live here and the callbacks hold only `this`: small enough for
    // std::function to keep in place, so a bubble that pops every few seconds allocates nothing.
    glide = Tween::Value(GetNode(), 0, 1, pose->duration, [this](float t) { Apply(Mix(glideFrom, glideTo, t)); })
                .SetEase(pose->ease)
                .OnComplete([this] {
                    // The index is compared again because poses is public and may have shrunk
                    // during the glide. Two poses that name each other keep going until something
                    // cancels the glide.
                    if (glideNext < poses.size()) TweenTo(poses[glideNext].name);
                });
}

void NodePoses::Blend(const std::string& name, float t) {
    const NodePose* pose = Find(name);
    if (!pose) return;
    glide.Cancel();
    current = name;
    // Mixed from the rest look and not from the current one, so repeated calls with the same t
    // give the same result.
    Apply(Mix(rest, {pose->position, pose->rotation, pose->scale}, std::clamp(t, 0.0f, 1.0f)));
}

std::string NodePoses::DataFault() const {
    std::set<std::string> names;
    // Names are collected in a first pass, so a pose may go on to one listed after it.
    for (const NodePose& pose : poses)
        if (!names.insert(pose.name).second) return "poses: two are named \"" + pose.name + "\"";
    for (const NodePose& pose : poses)
        if (!pose.next.empty() && !names.contains(pose.next))
            return "poses: \"" + pose.name + "\" goes on to \"" + pose.next + "\", which is no pose";
    if (!playOnEnable.empty() && !names.contains(playOnEnable)) return "playOnEnable: no pose \"" + playOnEnable + "\"";
    return {};
}

void NodePoses::Describe(TypeBuilder& t) {
    t.Field<&NodePoses::target>("target")
        .Field<&NodePoses::poses>("poses")
        .Field<&NodePoses::playOnEnable>("playOnEnable")
        .Operation<&NodePoses::TweenTo>("TweenTo");
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::NodePoses, "NodePoses")
