/*
 * Animates a roll that the game carries along its roads, and reacts to what it touches. The game
 * feeds it progress, heading and finger offset; the heading is applied at once, while the other
 * two become targets that UpdateGame eases the inner nodes toward. Trigger contacts change the
 * same state, starting a jump or altering the thickness, and landing and loss go back to the game
 * through OnShake and OnWillLose. Knock and FlyOff hand the roll to physics and do nothing without
 * the body that OnCreate looks up.
 */
#include "games/toiletroll/ToiletPaper.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "framework/characters/Emoji.h"
#include "framework/characters/PoopCheck.h"
#include "framework/helpers/NodeNames.h"
#include "games/toiletroll/Game.h"

namespace RollGame {

namespace {

// A tick of 0.02 seconds covers 0.24 of the remaining way sideways. From 1/12 second up the share
// is held at 1, so a long tick does not overshoot.
constexpr float MOVE_RATE = 12;  // share of the way to the sideways target per second
constexpr float TURN_RATE = 10;  // share of the way to the tilt and thickness targets per second
const glm::vec3 FLY_OFF_IMPULSE{0, 10, 10};  // in the roll's own axes
constexpr float KNOCK_BACK = 5;

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

}  // namespace

// UpdateGame and UpdateRotate use these five nodes untested, so they must all be set.
std::string ToiletPaper::DataFault() const {
    const std::pair<const engine::Ref<engine::Node>*, const char*> nodes[] = {
        {&tfMovingX, "tfMovingX"}, {&tfMovingY, "tfMovingY"}, {&tfRotateY, "tfRotateY"},
        {&tfRotateRoad, "tfRotateRoad"}, {&tfScale, "tfScale"}};
    for (const auto& [node, name] : nodes)
        if (!*node) return std::string(name) + " is not set";
    if (!GetComponent<engine::Rigidbody3D>()) return "the roll's node has no Rigidbody3D";
    return {};
}

void ToiletPaper::OnCreate() {
    GameItem::OnCreate();
    _rid = GetComponent<engine::Rigidbody3D>();
    std::vector<engine::Collider3D*> colliders;
    GetNode()->GetComponentsInChildren(colliders);
    _col = colliders.empty() ? nullptr : colliders.front();
}

// At scaleRate 1 with 0.8 of the run done, 0.2 is raised to 0.5. Only the result is clamped: a
// scaleRate of -0.5 plus one paper at the default 0.5 still shows the minimum.
float ToiletPaper::GetScaleRate() const { return std::clamp(scaleRate - percentMove, MIN_SCALE, MAX_SCALE); }

void ToiletPaper::OnSetDistance(float dis) { percentMove = std::clamp(dis, 0.0f, 1.0f); }

void ToiletPaper::UpdateRotate(float rot) {
    dtY = rot > 180 ? rot - 360 : rot;
    tfRotateRoad->SetLocalRotation(Yaw(dtY));
}

// A finger 100 pixels off adds 0.08 a call, so from the middle the 1.5 limit is met on the 19th.
void ToiletPaper::OnMoveX(float dx) {
    nextPos.x = std::clamp(nextPos.x + dx * speed, -MOVEXDISTANCE, MOVEXDISTANCE);
}

void ToiletPaper::UpdateGame(float dt) {
    GameItem::UpdateGame(dt);
    if (!isMove) return;
    if (const auto* input = GetWorld()->GetSystem<engine::InputSystem>(); input && input->WasKeyPressedThisFrame('a'))
        StartJump();
    // isJump is cleared on landing, so OnShake comes once per jump. timeJump goes back to 0 on the
    // next tick without a jump; StartJump during a jump does not restart it.
    if (isJump) {
        timeJump += jumpSpeed * dt;
        if (timeJump > 1) {
            isJump = false;
            if (Game* g = game.Get()) g->OnShake();
        }
    } else {
        timeJump = 0;
    }
    glm::vec3 lifted = tfMovingY->LocalPosition();
    // Runs on the ground too, where the curve's value at 0 sets the resting height.
    lifted.y = jumpHeightCurve.Evaluate(timeJump) * jumpHeight;
    tfMovingY->SetLocalPosition(lifted);

    const glm::vec3 side = tfMovingX->LocalPosition();
    tfMovingX->SetLocalPosition(glm::mix(side, glm::vec3(nextPos.x, side.y, side.z), std::clamp(dt * MOVE_RATE, 0.0f, 1.0f)));

    // Tilt into the swerve: the sideways step of this tick against the most it could be.
    const float c = tfMovingX->LocalPosition().x;
    const float k = std::clamp(dt * TURN_RATE, 0.0f, 1.0f);
    if (k > 0) {
        const float r = std::abs(lastX - c) / k;
        // With k at 0.2, a step of 0.05 gives r 0.25 and a tilt of about 14.5 degrees, while 0.06
        // gives 17.5, cut to 15. Steps of k or more are skipped, which keeps asin within its
        // domain, and the test above keeps a zero k out of the division.
        if (r < 1 && lastX != 0) {
            rotate = glm::degrees(std::asin(r)) * (c < lastX ? -1.0f : 1.0f);
            rotate = std::clamp(rotate, -MAXROTATE, MAXROTATE);
            tfRotateY->SetLocalRotation(glm::slerp(tfRotateY->LocalRotation(), Yaw(STARTROTATE + rotate), k));
        }
    }
    lastX = c;

    // x stays 1: thickness changes the roll's y and z and leaves its width.
    const float s = glm::mix(tfScale->LocalScale().y, GetScaleRate(), k);
    tfScale->SetLocalScale({1, s, s});
}

void ToiletPaper::Happy() {
    if (Characters::Emoji* bubble = _emoji.Get()) bubble->OnRandomHappy();
}

void ToiletPaper::Angry(engine::Node& other) {
    if (Characters::Emoji* bubble = _emoji.Get()) bubble->OnRandomAngry();
    if (Characters::PoopCheck* poop = other.GetComponent<Characters::PoopCheck>()) poop->OnActive();
}

void ToiletPaper::Solid() {
    if (engine::Collider3D* collider = _col.Get()) {
        collider->SetEnabled(true);
        collider->SetTrigger(false);
    }
}

// With rotation unfrozen the roll can tumble, where FlyOff freezes it. isMove stays as it was
// here, unlike in FlyOff.
void ToiletPaper::Knock() {
    engine::Rigidbody3D* body = _rid.Get();
    if (!body) return;
    body->SetBodyType(engine::BodyType3D::DYNAMIC);
    body->SetUseGravity(true);
    body->SetFreeze(engine::Freeze3D::None());
    Solid();
    body->AddForce({static_cast<float>(Rand().RangeInt(-2, 1)), 0, -KNOCK_BACK});
}

void ToiletPaper::FlyOff() {
    isMove = false;
    engine::Rigidbody3D* body = _rid.Get();
    if (!body) return;
    body->SetBodyType(engine::BodyType3D::DYNAMIC);
    body->SetUseGravity(true);
    Solid();
    body->SetFreeze(engine::Freeze3D::Rotation());
    body->AddRelativeForce(FLY_OFF_IMPULSE, engine::ForceMode3D::IMPULSE);
}

// The order of the tests matters: a node named Paper_Obstacle ends the run and is not picked up.
void ToiletPaper::OnTriggerEnter3D(engine::Collider3D& other) {
    engine::Node& node = *other.GetNode();
    const std::string name = Helpers::LowerName(node);
    if (name.find("jump") != std::string::npos) {
        Happy();
        StartJump();
    } else if (name.find("obstacle") != std::string::npos) {
        Angry(node);
        if (Game* g = game.Get()) g->OnWillLose();
        Knock();
    } else if (name.find("poop") != std::string::npos) {
        Angry(node);
        scaleRate -= toiletScale;
    } else if (name.find("paper") != std::string::npos) {
        Happy();
        scaleRate += toiletScale;
        engine::Destroy(&node);
    }
}

void ToiletPaper::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&ToiletPaper::tfMovingX>("tfMovingX")
        .Field<&ToiletPaper::tfMovingY>("tfMovingY")
        .Field<&ToiletPaper::tfRotateY>("tfRotateY")
        .Field<&ToiletPaper::tfRotateRoad>("tfRotateRoad")
        .Field<&ToiletPaper::tfScale>("tfScale")
        .Field<&ToiletPaper::jumpHeightCurve>("jumpHeightCurve")
        .Field<&ToiletPaper::STARTROTATE>("STARTROTATE")
        .Field<&ToiletPaper::scaleRate>("scaleRate")
        .Field<&ToiletPaper::_emoji>("_emoji")
        .Field<&ToiletPaper::isMove>("isMove")
        .Field<&ToiletPaper::jumpHeight>("jumpHeight")
        .Field<&ToiletPaper::jumpSpeed>("jumpSpeed")
        .Field<&ToiletPaper::toiletScale>("toiletScale");
}

}  // namespace RollGame

ENGINE_REGISTER_COMPONENT(RollGame::ToiletPaper, "RollGame.ToiletPaper")
