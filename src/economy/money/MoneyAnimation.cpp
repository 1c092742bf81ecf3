/*
 * Flies coins across a payout screen and then removes them. Launch copies the template under the
 * container once per coin and hands each copy to FlyToPos, which places it and starts Flight.
 * Flight moves the coin frame by frame through a burst and a fall, then destroys its node. PointIn
 * turns screen places into the container's units for the two end points.
 */
#include "economy/money/MoneyAnimation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/NodeTemplate.h"

namespace {

glm::vec2 Centre(const engine::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// The cubic curves of the burst (fast, then slowing) and the fall (slow, then fast).
glm::vec2 EaseOutCubic(glm::vec2 a, glm::vec2 b, float t) {
    // u runs from -1 to 0, so the factor ends at exactly 1: t = 0.5 gives -0.125 + 1 = 0.875 of
    // the way.
    const float u = t - 1;
    return a + (b - a) * (u * u * u + 1);
}
glm::vec2 EaseInCubic(glm::vec2 a, glm::vec2 b, float t) { return a + (b - a) * (t * t * t); }

}  // namespace

void MoneyAnimation::OnCreate() {
    if (!tfRect) tfRect = GetComponent<engine::UIRect>();
}

void MoneyAnimation::FlyToPos(glm::vec2 from, glm::vec2 pos) {
    engine::UIRect* rect = tfRect.Get();
    if (isFlying || !rect) return;
    rect->SetAnchoredPosition(from);
    isFlying = true;
    StartTask(Flight(pos));
}

engine::Task MoneyAnimation::Flight(glm::vec2 target) {
    const float burstSeconds = timer / 3;
    const float fallSeconds = timer - burstSeconds;
    glm::vec2 start = tfRect->anchoredPosition;
    const glm::vec2 burst = start + glm::vec2(Rand().Range(-randomDistance, randomDistance),
                                              Rand().Range(-randomDistance, randomDistance));
    for (float t = 0;;) {
        co_await engine::EndOfFrame();
        // The end test follows the wait, so the position set at t = 1 lasts a frame. tfRect is
        // tested again because the layout can go away during the wait.
        if (t >= 1 || !tfRect) break;
        // A burst of no length jumps to its end instead of dividing by zero.
        t = burstSeconds > 0 ? std::min(t + Time().unscaledDeltaTime / burstSeconds, 1.0f) : 1.0f;
        tfRect->SetAnchoredPosition(EaseOutCubic(start, burst, t));
    }
    if (tfRect) start = tfRect->anchoredPosition;
    for (float t = 0;;) {
        co_await engine::EndOfFrame();
        if (t >= 1 || !tfRect) break;
        t = fallSeconds > 0 ? std::min(t + Time().unscaledDeltaTime / fallSeconds, 1.0f) : 1.0f;
        tfRect->SetAnchoredPosition(EaseInCubic(start, target, t));
    }
    isFlying = false;
    engine::Destroy(GetNode());
}

glm::vec2 MoneyAnimation::PointIn(const engine::UIRect& container, const engine::UIRect& target) {
    const glm::vec2 scale = container.ScreenScale();
    const glm::vec2 offset = Centre(target.GetScreenRect()) - Centre(container.GetScreenRect());
    // An offset of 200 on the screen at scale 2 is 100 canvas units; a scale of 0 or less gives 0
    // on that axis.
    return {scale.x > 0 ? offset.x / scale.x : 0, scale.y > 0 ? offset.y / scale.y : 0};
}

int MoneyAnimation::Launch(engine::World& world, const engine::NodeTemplate& coinTemplate, engine::UIRect& container,
                           glm::vec2 from, glm::vec2 to, int count) {
    int made = 0;
    for (int i = 0; i < count; ++i) {
        std::string error;
        engine::Node* coin = engine::Instantiate(world, coinTemplate, container.GetNode(), &error);
        MoneyAnimation* flight = coin ? coin->GetComponent<MoneyAnimation>() : nullptr;
        if (!flight) {
            engine::LogError("MoneyAnimation: the coin template " +
                             (error.empty() ? std::string("has no MoneyAnimation at its root") : error));
            if (coin) engine::Destroy(coin);
            // Further copies would come from the same template, so the first failure ends the
            // loop.
            break;
        }
        flight->FlyToPos(from, to);
        ++made;
    }
    return made;
}

void MoneyAnimation::Describe(engine::TypeBuilder& t) {
    t.Field<&MoneyAnimation::tfRect>("tfRect")
        .Field<&MoneyAnimation::randomDistance>("randomDistance")
        .Field<&MoneyAnimation::timer>("timer");
}

ENGINE_REGISTER_COMPONENT(MoneyAnimation, "MoneyAnimation")
