#pragma once
// A guard of a stealth level. It walks its patrol route (Path) on the navigation agent, looks through
// its view cone (FieldOfView), runs after the boy while it sees him, goes to where it last saw him when
// it loses him, and from there returns to patrol at the route's nearest point, in a random direction.
// A laser beam or a level's animation event (TriggerDead) kills it: it stops, stops seeing and moves to
// the layer "Ghost", which nothing meets.
//
// It never loses the level itself: the boy loses by touching it (its collider is tagged "Obstacle").
// Its rules read the view of the frame before, so in its first frame it sees nothing.
//
// A route without points (or none) is a fault of the level's data: a level file with such a guard fails
// to load, naming the guard (DataFault). A guard built in code logs it with its name when created, then
// stands where it is and only watches.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "games/ringboy/GameItem.h"

namespace engine {
class Animator;
class NavMeshAgent;
class TypeBuilder;
}  // namespace engine

namespace RingBoyGame {

class FieldOfView;
class Path;
class Player;

class Enemy : public GameItem {
public:
    enum class State : int32_t { PATROL = 0, CHASE = 1, TARGET = 2, DEAD = 3 };
    static constexpr float NEAR_DISTANCE = 0.1f;  // arrival at a route point or the last seen place (3D)
    static constexpr float MIN_SPEED = 0.1f;      // below it the run animation stops

    // --- level data
    engine::Ref<FieldOfView> fov;
    engine::Ref<engine::Animator> animator;  // flag "IsRunning", trigger "die"
    float viewAngle = 60;                    // degrees
    float viewRange = 4;                     // ground units
    engine::Ref<Path> patrolPath;            // points are world positions

    // --- state
    engine::Ref<engine::NavMeshAgent> agent;  // on the guard's node
    engine::Ref<Player> player;
    int numPatrolPoints = 0;
    glm::vec3 patrolPoint{0};
    int patrolTargetId = 0;
    int patrolDirection = 1;  // +1 or -1 along a route that is not a loop
    glm::vec3 chaseTarget{0}; // where the boy was last seen
    bool isRunning = false;
    State state = State::PATROL;

    glm::vec3 GetPosition() const;
    void SetState(State value);
    void TriggerDead() { SetState(State::DEAD); }
    bool IsPlayerInSight() const;

    std::string DataFault() const override;
    void OnCreate() override;
    void BeginGame() override;
    void UpdateGame(float dt) override;

    static void Describe(engine::TypeBuilder& t);

private:
    void UpdatePatrol();
    void UpdateChase();
    void UpdateTarget();
    void NearestPatrolTarget();
    void UpdatePatrolTarget();
    void NextPatrolTarget();
    // Within NEAR_DISTANCE of point, or arrived as near to it as the walkable floor allows (a point by a
    // wall, or off the floor, is never reached exactly).
    bool HasReached(const glm::vec3& point) const;
};

const std::vector<std::pair<std::string, int>>& EnumNames(Enemy::State);

}  // namespace RingBoyGame
