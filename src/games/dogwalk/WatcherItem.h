#pragma once
// A passer-by walking its route back and forth. One that steps into the dog's warning zone while on
// its route chases the dog with its phone out: it gives up beyond ExitDistance and walks back to where
// it left its route; within CatchDistance it has caught the dog, which loses the level.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "games/dogwalk/GameItem.h"

namespace engine {
class Animator;
class BezierPath;
class Collider3D;
class TypeBuilder;
}  // namespace engine

namespace Characters {
class Emoji;
}

namespace AwkwardGame {

class WatcherItem : public GameItem {
public:
    enum class WatcherStatus : int32_t { PATH = 0, BACK_TO_PATH = 1, CHASINGDOG = 2, ANGRY = 3 };

    // --- level data
    engine::Ref<engine::Node> objPhone;  // may be absent: the phone in hand
    engine::Ref<engine::Animator> _animWatcher;  // may be absent: "walk", "follow", "photo"
    WatcherStatus status = WatcherStatus::PATH;
    engine::Ref<engine::BezierPath> path;
    engine::Ref<engine::Node> tfNextTransform;  // the node that walks; its own node when not given
    engine::Ref<Characters::Emoji> _emoji;      // may be absent
    float speed = 1;  // units per second
    engine::Ref<engine::Node> objRec;  // may be absent: the recording sign
    float ExitDistance = 4;
    float CatchDistance = 0.5f;

    // --- state
    engine::Ref<engine::Node> tfChasing;
    glm::vec3 NextPathPos{0};  // the route point reached
    glm::vec3 nextPos{0};      // the route point one step ahead
    float distanceTravelled = 0;

    void SetStatus(WatcherStatus s);

    void OnCreate() override;
    void BeginGame() override;
    void UpdateGame(float dt) override;
    void OnTriggerEnter3D(engine::Collider3D& other) override;
    void OnTriggerStay3D(engine::Collider3D& other) override;
    std::string DataFault() const override;

    static void Describe(engine::TypeBuilder& t);

private:
    void Notice(engine::Collider3D& other);
    void Show(bool phone);
    static void LookAt(engine::Node& node, const glm::vec3& point);
    static void MoveToward(engine::Node& node, const glm::vec3& point, float step);
};

const std::vector<std::pair<std::string, int>>& EnumNames(WatcherItem::WatcherStatus);

}  // namespace AwkwardGame
