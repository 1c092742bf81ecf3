/*
 * Plays a hand hint as a state machine: fade in at the first waypoint, travel the path, fade out,
 * wait, and fade in again until dismissed. SetState does the entry work of each state and OnUpdate
 * advances the current one, moving on through SetState when its time or path runs out. With IsLoop
 * set the travel restarts without fading. The waypoints are copied from the children of pointsRoot
 * at creation, so moving those later has no effect.
 */
#include "framework/helpers/HandTutorialPath.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"

namespace Helpers {

namespace {

float EaseOutQuad(float start, float end, float t) {
    return glm::mix(start, end, engine::EaseValue(engine::Ease::OUT_QUAD, t));
}

}  // namespace

// The argument only selects the overload; its value is not used.
const std::vector<std::pair<std::string, int>>& EnumNames(HandTutorialPath::STATE) {
    using S = HandTutorialPath::STATE;
    static const std::vector<std::pair<std::string, int>> names{
        {"NONE", static_cast<int>(S::NONE)},       {"HIDE", static_cast<int>(S::HIDE)},
        {"SHOW", static_cast<int>(S::SHOW)},       {"FADE_IN", static_cast<int>(S::FADE_IN)},
        {"FADE_OUT", static_cast<int>(S::FADE_OUT)}, {"PLAYING", static_cast<int>(S::PLAYING)},
        {"WAIT", static_cast<int>(S::WAIT)}};
    return names;
}

void HandTutorialPath::OnCreate() {
    if (!displayTransform && handDisplay) displayTransform = handDisplay->GetNode();
    if (handDisplay) displayColor = handDisplay->color;
    points.clear();
    if (pointsRoot)
        for (size_t i = 0; i < pointsRoot->ChildCount(); ++i) points.push_back(pointsRoot->Child(i)->LocalPosition());
    pointCount = static_cast<int>(points.size());
    // SetState ignores a request for the current state, so starting from NONE makes sure HIDE
    // really switches the node off.
    state = STATE::NONE;
    SetState(STATE::HIDE);
}

// Showing and resuming are the same: both begin again with the fade-in at the first waypoint.
void HandTutorialPath::TriggerTutorial() { SetState(STATE::SHOW); }
void HandTutorialPath::Resume() { SetState(STATE::SHOW); }
void HandTutorialPath::Dismiss() { SetState(STATE::HIDE); }

// Goes back to before the first segment; the callers here then use MoveToNextDestination to set
// its ends and speed.
void HandTutorialPath::Reset() {
    currentIndex = 0;
    deltaTicker = segmentTicker = delta = oldDelta = 0;
    speed = baseSpeed;
}

// The given alpha replaces the one in the recorded colour, of which only red, green and blue are
// kept.
void HandTutorialPath::ApplyLook(float alpha, float scale) {
    if (handDisplay) handDisplay->SetColor({displayColor.r, displayColor.g, displayColor.b, alpha});
    if (displayTransform) displayTransform->SetLocalScale(glm::vec3(scale));
}

void HandTutorialPath::SetState(STATE value) {
    if (value == state) return;
    switch (value) {
        case STATE::NONE:
            break;
        case STATE::HIDE:
            if (displayTransform) displayTransform->SetActive(false);
            break;
        case STATE::SHOW:
            // Passing through SHOW makes FADE_IN differ from the current state, so a trigger
            // during a fade-in restarts it. Without waypoints the machine rests in SHOW, where
            // OnUpdate does nothing.
            state = value;
            SetState(STATE::FADE_IN);
            return;
        case STATE::FADE_IN:
            if (points.empty()) return;
            if (displayTransform) {
                displayTransform->SetLocalPosition(points[0]);
                displayTransform->SetActive(true);
            }
            ticker = 0;
            startAlpha = 0;
            nextAlpha = 1;
            startScale = 2 * handSize;
            nextScale = handSize;
            ApplyLook(startAlpha, startScale);
            nextState = STATE::PLAYING;
            break;
        case STATE::FADE_OUT:
            ticker = 0;
            startAlpha = 1;
            nextAlpha = 0;
            startScale = handSize;
            nextScale = 2 * handSize;
            nextState = STATE::WAIT;
            break;
        case STATE::PLAYING:
            // Set before the nested call and followed by a return, since the assignment after the
            // switch would overwrite FADE_OUT. Fewer than two waypoints lead straight to that
            // fade.
            state = value;
            Reset();
            if (!MoveToNextDestination()) SetState(STATE::FADE_OUT);
            return;
        case STATE::WAIT:
            ticker = 0;
            break;
    }
    state = value;
}

void HandTutorialPath::OnUpdate() {
    const float dt = Time().deltaTime;
    switch (state) {
        case STATE::FADE_IN:
        case STATE::FADE_OUT:
            UpdateFade(dt);
            break;
        case STATE::WAIT:
            // Reaching waitTime exactly is enough: ticking only below it would otherwise leave a
            // ticker that lands on waitTime waiting for ever.
            if (ticker < waitTime) ticker += dt;
            if (ticker >= waitTime) SetState(STATE::FADE_IN);
            break;
        case STATE::PLAYING:
            UpdatePlaying(dt);
            break;
        default:
            break;
    }
}

void HandTutorialPath::UpdateFade(float dt) {
    if (ticker >= FADE_TIMER) return;
    ticker = std::min(ticker + dt, FADE_TIMER);
    const float t = ticker / FADE_TIMER;
    ApplyLook(EaseOutQuad(startAlpha, nextAlpha, t), EaseOutQuad(startScale, nextScale, t));
    // The ticker is capped at FADE_TIMER, so the last look applied is exactly the end look before
    // the state changes.
    if (ticker >= FADE_TIMER) SetState(nextState);
}

void HandTutorialPath::UpdatePlaying(float dt) {
    if (!displayTransform) return;
    const glm::vec3 here = displayTransform->LocalPosition();
    const glm::vec3 p = GetPosition(dt, here);
    // GetPosition hands back the position it was given once the path has run out, so an unchanged
    // position is read as the end.
    if (p != here) {
        displayTransform->SetLocalPosition(p);
        return;
    }
    if (IsLoop) {
        Reset();
        if (MoveToNextDestination()) return;
    }
    SetState(STATE::FADE_OUT);
}

// Steps to the segment that ends at the next waypoint and returns false when none is left. The
// first call after Reset selects the segment from point 0 to point 1.
bool HandTutorialPath::MoveToNextDestination() {
    if (pointCount < 2) return false;
    currentIndex += 1;
    if (currentIndex >= pointCount) return false;
    startPos = points[currentIndex - 1];
    nextPos = points[currentIndex];
    // Two waypoints on one spot are crossed in a frame rather than at infinite speed.
    speed = baseSpeed / std::max(glm::distance(startPos, nextPos), 1e-5f);
    return true;
}

glm::vec3 HandTutorialPath::GetPosition(float dt, const glm::vec3& defaultPos) {
    if (pointCount == 0) return defaultPos;
    if (pointCount == 1) return points[0];
    if (deltaTicker >= 1) return defaultPos;
    deltaTicker += speed * dt;
    // Segment progress grows by speed * dt * pointCount. With baseSpeed 100, three waypoints and a
    // segment of 300 units, speed is 1/3 and the segment takes one second.
    segmentTicker += (deltaTicker - oldDelta) * static_cast<float>(pointCount);
    oldDelta = delta = deltaTicker;
    if (segmentTicker < 0) segmentTicker = 0;
    while (segmentTicker >= 1) {
        if (!MoveToNextDestination()) return defaultPos;
        // The surplus carries over as a fraction: 1.2 becomes 0.2 of the next segment, whatever
        // its length. A long frame may cross several segments.
        segmentTicker -= 1;
    }
    if (deltaTicker >= 1) deltaTicker -= 1;
    // Easing applies to each segment separately, so the hand slows down into every waypoint.
    return glm::mix(startPos, nextPos, engine::EaseValue(engine::Ease::OUT_QUAD, segmentTicker));
}

void HandTutorialPath::Describe(engine::TypeBuilder& t) {
    t.Field<&HandTutorialPath::displayTransform>("displayTransform")
        .Field<&HandTutorialPath::handDisplay>("handDisplay")
        .Field<&HandTutorialPath::pointsRoot>("pointsRoot")
        .Field<&HandTutorialPath::waitTime>("waitTime")
        .Field<&HandTutorialPath::baseSpeed>("baseSpeed")
        .Field<&HandTutorialPath::handSize>("handSize")
        .Field<&HandTutorialPath::IsLoop>("IsLoop")
        .Operation<&HandTutorialPath::TriggerTutorial>("TriggerTutorial")
        .Operation<&HandTutorialPath::Resume>("Resume")
        .Operation<&HandTutorialPath::Dismiss>("Dismiss")
        .Operation<&HandTutorialPath::Reset>("Reset");
}

}  // namespace Helpers

ENGINE_REGISTER_COMPONENT(Helpers::HandTutorialPath, "HandTutorialPath")
