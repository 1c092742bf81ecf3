#pragma once
// A waypoint route: this node is the first waypoint and its children, in order, the rest. Walkers
// (CharacterMoving) ask it every frame where to be; the route itself moves nothing.
//
// Waypoints are taken as world positions once, when the component is created, so the route may sit
// under a node that moves later. Without isLoop the walk goes back and forth (0, 1, 2, 1, 0, 1...),
// waiting waitTime at each end when isWaitAtTheEnd.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class TypeBuilder;
}

namespace Helpers {

class MovingPath : public engine::Component {
public:
    float baseSpeed = 1;  // scales the walk; each leg takes distance / baseSpeed seconds at most
    bool isLoop = false;  // after the last waypoint, on to the first
    bool isWaitAtTheEnd = false;
    float waitTime = 0.5f;  // seconds at each end of a back-and-forth walk

    // --- progress (data may set a starting point; the walk keeps them up to date)
    int currentIndex = 0;  // the waypoint being walked to
    int pointsCount = 0;
    float delta = 0;
    float deltaTicker = 0;
    float oldDelta = 0;
    float segmentTicker = 0;  // 0..1 along the current leg
    float waitTicker = 0;     // seconds left to wait
    glm::vec3 startPos{0};
    glm::vec3 nextPos{0};
    std::vector<glm::vec3> Path;  // world positions of the waypoints
    bool isForward = true;
    float speed = 0;  // share of the leg per second

    // Where the walker should be after dt more seconds; defaultPos (its own position) while it waits
    // or at a turn. Fewer than two waypoints: the first one.
    glm::vec3 GetPosition(float dt, const glm::vec3& defaultPos);
    // Starts the next leg. false exactly when the walk turned around at an end; true, changing
    // nothing, with fewer than two waypoints.
    bool MoveToNextDestination();
    // Clears the progress along the current leg.
    void Reset();

    void OnCreate() override;

    static void Describe(engine::TypeBuilder& t);

private:
    // Starts the next leg from inside GetPosition; false when the walker must stay put this frame.
    bool Advance();
};

}  // namespace Helpers
