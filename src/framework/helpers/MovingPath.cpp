/*
 * Works out where a walker should be on a route of waypoints. GetPosition adds each frame's
 * progress and, when a leg is used up, calls Advance, which picks the next one through
 * MoveToNextDestination. deltaTicker and oldDelta measure the progress, segmentTicker places the
 * walker between startPos and nextPos, and currentIndex names the waypoint ahead, so the next leg
 * starts from it.
 */
#include "framework/helpers/MovingPath.h"

#include <algorithm>
#include <cmath>

#include "engine/data/TypeRegistry.h"

namespace Helpers {

namespace {

// Two waypoints on the same spot make a leg of no length; it is crossed in a frame, not at infinite
// speed.
constexpr float MIN_LEG = 1e-5f;

}  // namespace

void MovingPath::OnCreate() {
    engine::Node* node = GetNode();
    Path.clear();
    Path.push_back(node->Position());
    for (size_t i = 0; i < node->ChildCount(); ++i) Path.push_back(node->Child(i)->Position());
    pointsCount = static_cast<int>(Path.size());
    startPos = node->Position();
    // Takes currentIndex as the start: at 0 the first leg runs from waypoint 0 to 1.
    MoveToNextDestination();
    deltaTicker = 0;
}

void MovingPath::Reset() {
    oldDelta = 0;
    segmentTicker = 0;
    delta = 0;
    deltaTicker = 0;
}

bool MovingPath::MoveToNextDestination() {
    if (pointsCount < 2 || static_cast<int>(Path.size()) < pointsCount) return true;
    // The index can come from data, so it is brought into range before it is used on Path.
    currentIndex = std::clamp(currentIndex, 0, pointsCount - 1);
    startPos = Path[currentIndex];
    int next;
    bool turned = false;
    if (isLoop) {
        // Each leg of a loop starts from zero, so what overran the last leg is dropped.
        Reset();
        next = (currentIndex + 1) % pointsCount;
    } else if (isForward) {
        next = currentIndex + 1;
        // With three waypoints and currentIndex 2, next would be 3, so the walk turns and heads
        // for 1. Having at least two waypoints keeps that index valid.
        if (next >= pointsCount) {
            isForward = false;
            turned = true;
            next = currentIndex - 1;
        }
    } else {
        next = currentIndex - 1;
        if (next < 0) {
            isForward = true;
            turned = true;
            next = 1;
        }
    }
    currentIndex = next;
    nextPos = Path[next];
    speed = baseSpeed / std::max(glm::distance(startPos, nextPos), MIN_LEG);
    return !turned;
}

bool MovingPath::Advance() {
    // Whole turns only: a long frame on a short leg can carry the ticker past 2, and a ticker left at
    // 1 or more would freeze the walker for good.
    if (deltaTicker >= 1) deltaTicker -= std::floor(deltaTicker);
    if (MoveToNextDestination()) return true;
    // The progress is not cleared yet when a wait starts; GetPosition does that when the wait runs
    // out.
    if (isWaitAtTheEnd) waitTicker = waitTime;
    else Reset();
    return false;
}

glm::vec3 MovingPath::GetPosition(float dt, const glm::vec3& defaultPos) {
    if (pointsCount < 2 || Path.empty()) return Path.empty() ? defaultPos : Path[0];
    if (waitTicker > 0) {
        waitTicker -= dt;
        if (waitTicker <= 0) {
            waitTicker = 0;
            Reset();
        }
        // The frame that ends the wait still stays put; walking resumes on the next call.
        return defaultPos;
    }
    if (deltaTicker >= 1) return defaultPos;
    deltaTicker += speed * dt;
    // Scaled by the number of legs in one pass: with three waypoints, 0.1 more on deltaTicker
    // moves the walker 0.2 of a leg.
    segmentTicker += (deltaTicker - oldDelta) * static_cast<float>(pointsCount - 1);
    oldDelta = delta = deltaTicker;
    // When Advance takes whole turns off deltaTicker without a Reset, oldDelta still holds the
    // larger value and the next difference is negative. The clamp keeps the walker from being
    // placed behind the start of its leg.
    if (segmentTicker < 0) segmentTicker = 0;
    bool advance = false;
    if (segmentTicker >= 1) {
        segmentTicker -= 1;
        advance = true;
    } else if (deltaTicker >= 1) {
        advance = true;
    }
    if (advance && !Advance()) return defaultPos;
    // After an advance these are the new leg's ends, and without isLoop a segmentTicker of 1.1 has
    // become 0.1 of it.
    return glm::mix(startPos, nextPos, segmentTicker);
}

void MovingPath::Describe(engine::TypeBuilder& t) {
    t.Field<&MovingPath::baseSpeed>("baseSpeed")
        .Field<&MovingPath::isLoop>("isLoop")
        .Field<&MovingPath::isWaitAtTheEnd>("isWaitAtTheEnd")
        .Field<&MovingPath::waitTime>("waitTime")
        .Field<&MovingPath::currentIndex>("currentIndex")
        .Field<&MovingPath::isForward>("isForward")
        .Operation<&MovingPath::MoveToNextDestination>("MoveToNextDestination")
        .Operation<&MovingPath::Reset>("Reset");
}

}  // namespace Helpers

ENGINE_REGISTER_COMPONENT(Helpers::MovingPath, "MovingPath")
