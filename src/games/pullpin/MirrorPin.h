#pragma once
// A mirror the player slides along its node's up axis, at most `length` from its parent's origin. It
// has no states and tells the level nothing; lasers read where it is. While held, its touch box grows
// to 50 x 50 so the finger keeps hitting it.
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "games/pullpin/GameItem.h"

class PinShape;

namespace engine {
class BoxCollider2D;
class TypeBuilder;
struct PointerEventData;
}  // namespace engine

namespace PullThePinGame {

class MirrorPin : public GameItem {
public:
    static constexpr float HELD_TOUCH_SIZE = 50;  // world units of the touch box while held

    // --- level data
    engine::Ref<PinShape> pinShape;
    engine::Ref<engine::Node> display;           // the part that slides
    engine::Ref<engine::BoxCollider2D> col2D;    // receives the touch
    float length = 1;                            // world units

    glm::vec2 saveSize{0};      // col2D's size as authored
    bool isTouchDown = false;
    float startDot = 0;
    float nextDot = 0;
    glm::vec3 defaultPos{0};    // display's local position at the press

    void OnCreate() override;

    // Primary pointer only (id 0 or below); a null event is ignored.
    void OnPointerDown(const engine::PointerEventData* data);
    void OnDrag(const engine::PointerEventData* data);
    void OnPointerUp(const engine::PointerEventData* data);

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace PullThePinGame
