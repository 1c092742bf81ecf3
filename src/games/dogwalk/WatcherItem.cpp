/*
 * Moves a passer-by with a small state machine. UpdateGame acts on the status each frame: it
 * follows the route, chases the warning zone or walks back. The trigger callbacks start a chase
 * through Notice, and SetStatus switches the animation, phone and recording sign along with the
 * status. The route position advances only in PATH, so after a chase the walk resumes where it
 * broke off.
 */
#include "games/dogwalk/WatcherItem.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/data/TypeRegistry.h"
#include "engine/path/BezierPath.h"
#include "engine/physics3d/Collider3D.h"
#include "framework/characters/Emoji.h"
#include "framework/helpers/NodeNames.h"
#include "games/dogwalk/Game.h"

namespace AwkwardGame {

const std::vector<std::pair<std::string, int>>& EnumNames(WatcherItem::WatcherStatus) {
    // The numbers repeat those of WatcherStatus, so a new status has to be added in both places.
    static const std::vector<std::pair<std::string, int>> names{
        {"PATH", 0}, {"BACK_TO_PATH", 1}, {"CHASINGDOG", 2}, {"ANGRY", 3}};
    return names;
}

std::string WatcherItem::DataFault() const { return path ? "" : "path is not set"; }

void WatcherItem::OnCreate() {
    GameItem::OnCreate();
    // SetStatus returns early for the status already held, so it would not hide the sign for a
    // passer-by that starts in PATH.
    if (engine::Node* rec = objRec.Get()) rec->SetActive(false);
}

void WatcherItem::BeginGame() {
    GameItem::BeginGame();
    // The walker is the passer-by itself unless the level gives another node.
    if (!tfNextTransform) tfNextTransform = GetNode();
}

void WatcherItem::Show(bool phone) {
    if (engine::Node* p = objPhone.Get()) p->SetActive(phone);
    if (engine::Node* rec = objRec.Get()) rec->SetActive(phone);
}

void WatcherItem::SetStatus(WatcherStatus s) {
    // Keeps a repeated status from firing its animation trigger again.
    if (s == status) return;
    status = s;
    // Show turns the sign back on for a chase; ANGRY leaves it off and the phone as it was.
    if (engine::Node* rec = objRec.Get()) rec->SetActive(false);
    engine::Animator* anim = _animWatcher.Get();
    switch (s) {
        case WatcherStatus::PATH:
        case WatcherStatus::BACK_TO_PATH:
            if (anim) anim->SetTrigger("walk");
            Show(false);
            break;
        case WatcherStatus::CHASINGDOG:
            if (anim) anim->SetTrigger("follow");
            Show(true);
            break;
        case WatcherStatus::ANGRY:
            break;
    }
}

void WatcherItem::LookAt(engine::Node& node, const glm::vec3& point) {
    glm::vec3 toward = point - node.Position();
    // Dropping the height difference keeps the node upright.
    toward.y = 0;
    // A point almost at the node gives no direction, and normalizing it would give invalid
    // numbers, so the old rotation stays. quatLookAt points -z along its direction; the minus sign
    // makes the node's +z face the point.
    if (glm::length(toward) > 1e-4f) node.SetRotation(glm::quatLookAt(-glm::normalize(toward), glm::vec3(0, 1, 0)));
}

// Moves at the node's own height and lands exactly on the point when it is within one step, so it
// neither overshoots nor divides by a zero distance. With a step of 0.1, a point 0.05 away is
// reached and one 2 away comes 0.1 closer.
void WatcherItem::MoveToward(engine::Node& node, const glm::vec3& point, float step) {
    const glm::vec3 from = node.Position();
    glm::vec3 to = point;
    to.y = from.y;
    const float left = glm::distance(from, to);
    node.SetPosition(left <= step ? to : from + (to - from) / left * step);
}

void WatcherItem::UpdateGame(float dt) {
    GameItem::UpdateGame(dt);
    Game* g = game.Get();
    const engine::BezierPath* route = path.Get();
    engine::Node* walker = tfNextTransform.Get();
    if (!g || !route || !walker) return;
    const float step = speed * dt;
    switch (status) {
        case WatcherStatus::PATH:
            distanceTravelled += step;
            // The distance just keeps growing and REVERSE folds it back: on a route 10 long, 12
            // travelled is the point 8 from its start.
            NextPathPos = route->PointAtDistance(distanceTravelled, engine::EndOfPathInstruction::REVERSE);
            nextPos = route->PointAtDistance(distanceTravelled + step, engine::EndOfPathInstruction::REVERSE);
            walker->SetPosition({NextPathPos.x, walker->Position().y, NextPathPos.z});
            LookAt(*walker, nextPos);
            break;
        case WatcherStatus::BACK_TO_PATH:
            // Both route points are frozen since the route was left. Facing the one a step further
            // on has the walker looking along its route when it arrives.
            LookAt(*walker, nextPos);
            MoveToward(*walker, NextPathPos, step);
            // Compared without height, because the walker keeps its own and might never match the
            // route's.
            if (glm::distance(glm::vec2(walker->Position().x, walker->Position().z), glm::vec2(NextPathPos.x, NextPathPos.z)) < 1e-3f)
                SetStatus(WatcherStatus::PATH);
            break;
        case WatcherStatus::CHASINGDOG: {
            const engine::Node* dog = tfChasing.Get();
            if (!dog) {
                SetStatus(WatcherStatus::BACK_TO_PATH);
                break;
            }
            LookAt(*walker, dog->Position());
            const glm::vec3 d = dog->Position() - walker->Position();
            // The distance left as if this frame's step were already made. With a step of 0.02 and
            // the default limits, a gap of 0.51 gives 0.49 and is a catch, while the chase is
            // given up only beyond 4.02.
            const float r = glm::length(glm::vec2(d.x, d.z)) - step;
            if (r > ExitDistance) {
                SetStatus(WatcherStatus::BACK_TO_PATH);
            } else if (r > CatchDistance) {
                MoveToward(*walker, dog->Position(), step);
            } else {
                // Closeness alone decides the catch; no collision between the two is needed.
                g->SetLose();
                if (Characters::Emoji* face = _emoji.Get()) face->OnRandomAngry();
                if (engine::Node* phone = objPhone.Get()) phone->SetActive(true);
                if (engine::Animator* anim = _animWatcher.Get()) anim->SetTrigger("photo");
            }
            break;
        }
        case WatcherStatus::ANGRY:
            break;
    }
}

void WatcherItem::Notice(engine::Collider3D& other) {
    // A passer-by walking back ignores the zone until it is on its route again.
    if (status != WatcherStatus::PATH || !game) return;
    if (Helpers::LowerName(*other.GetNode()).find("warning") == std::string::npos) return;
    // The chase follows the zone's node, so its distances are measured to that node.
    tfChasing = other.GetNode();
    SetStatus(WatcherStatus::CHASINGDOG);
}

void WatcherItem::OnTriggerEnter3D(engine::Collider3D& other) { Notice(other); }
// Entering may have been ignored on the way back; staying inside starts the chase once the route
// is reached.
void WatcherItem::OnTriggerStay3D(engine::Collider3D& other) { Notice(other); }

// Status is among the level's fields, so a passer-by can start in another status than PATH.
void WatcherItem::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&WatcherItem::objPhone>("objPhone")
        .Field<&WatcherItem::_animWatcher>("_animWatcher")
        .Field<&WatcherItem::status>("status")
        .Field<&WatcherItem::path>("path")
        .Field<&WatcherItem::tfNextTransform>("tfNextTransform")
        .Field<&WatcherItem::_emoji>("_emoji")
        .Field<&WatcherItem::speed>("speed")
        .Field<&WatcherItem::objRec>("objRec")
        .Field<&WatcherItem::ExitDistance>("ExitDistance")
        .Field<&WatcherItem::CatchDistance>("CatchDistance");
}

}  // namespace AwkwardGame

ENGINE_REGISTER_COMPONENT(AwkwardGame::WatcherItem, "AwkwardGame.WatcherItem")
