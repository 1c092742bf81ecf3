#pragma once
// The animated tutorial hand: fades in at the first waypoint, glides along the waypoints, fades out,
// waits, and starts again until dismissed.
//
// Waypoints are the local positions of pointsRoot's children, in child order, taken once when the
// component is created; the hand moves in local space, so displayTransform belongs under the same
// parent as pointsRoot's children. Fades take FADE_TIMER seconds, growing the hand in from twice its
// size and fading it out the same way. Everything runs on scaled game time.
//
// displayTransform must not be this component's own node: hiding the hand would stop the component.
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class TypeBuilder;
}  // namespace engine

namespace Helpers {

class HandTutorialPath : public engine::Component {
public:
    enum class STATE { NONE = 0, HIDE = 1, SHOW = 2, FADE_IN = 3, FADE_OUT = 4, PLAYING = 5, WAIT = 6 };
    static constexpr float FADE_TIMER = 0.25f;  // seconds

    engine::Ref<engine::Node> displayTransform;  // moved and scaled; default: handDisplay's node
    engine::Ref<engine::Image> handDisplay;      // its colour's alpha fades
    engine::Ref<engine::Node> pointsRoot;
    float waitTime = 0.5f;  // seconds hidden between two rounds
    float baseSpeed = 1;
    float handSize = 1;     // uniform scale of the hand at rest
    bool IsLoop = false;    // round the path again instead of fading out at its end

    // --- state of the animation
    std::vector<glm::vec3> points;
    float ticker = 0;
    STATE state = STATE::NONE;
    STATE nextState = STATE::NONE;
    glm::vec3 startPos{0};
    glm::vec3 nextPos{0};
    int currentIndex = 0;
    int pointCount = 0;
    float deltaTicker = 0;
    float segmentTicker = 0;
    float delta = 0;
    float oldDelta = 0;
    float speed = 0;
    glm::vec4 displayColor{1, 1, 1, 1};  // the hand's colour as authored
    float startScale = 0;
    float nextScale = 0;
    float startAlpha = 0;
    float nextAlpha = 0;

    void TriggerTutorial();
    void Resume();
    void Dismiss();
    // Path progress back to the first waypoint at baseSpeed.
    void Reset();

    void OnCreate() override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder& t);

private:
    void SetState(STATE value);
    void UpdateFade(float dt);
    void UpdatePlaying(float dt);
    bool MoveToNextDestination();
    glm::vec3 GetPosition(float dt, const glm::vec3& defaultPos);
    void ApplyLook(float alpha, float scale);
};

const std::vector<std::pair<std::string, int>>& EnumNames(HandTutorialPath::STATE);

}  // namespace Helpers
