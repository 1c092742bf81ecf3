/*
 * Drives a guard that patrols a path, chases the boy while its view cone sees him, and walks to
 * where it last saw him once he is lost. UpdateGame runs one handler for the current state; the
 * handlers choose the next state and give the NavMeshAgent, which does the walking, its
 * destination. chaseTarget carries the last seen position from CHASE into TARGET, and reaching it
 * leads back to the nearest patrol point. OnCreate must count the path's points before BeginGame
 * picks one.
 */
#include "games/ringboy/Enemy.h"

#include "audio/SoundSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Layers.h"
#include "framework/helpers/MathUtils.h"
#include "games/ringboy/FieldOfView.h"
#include "games/ringboy/Game.h"
#include "games/ringboy/Path.h"
#include "games/ringboy/Player.h"

namespace RingBoyGame {

const std::vector<std::pair<std::string, int>>& EnumNames(Enemy::State) {
    static const std::vector<std::pair<std::string, int>> names{{"PATROL", 0}, {"CHASE", 1}, {"TARGET", 2}, {"DEAD", 3}};
    return names;
}

std::string Enemy::DataFault() const {
    if (!patrolPath) return "no patrolPath";
    if (patrolPath->GetNumPoints() == 0) return "patrolPath \"" + patrolPath->GetNode()->Name() + "\" has no points";
    return {};
}

void Enemy::OnCreate() {
    GameItem::OnCreate();
    agent = GetComponent<engine::NavMeshAgent>();
    // Zero stands for both a missing and an empty path; the patrol code tests this count before it
    // touches patrolPath.
    numPatrolPoints = patrolPath ? patrolPath->GetNumPoints() : 0;
    // A level file with such a guard does not load; a guard built in code still comes to life.
    if (const std::string fault = DataFault(); !fault.empty())
        engine::LogError("RingBoyGame.Enemy \"" + GetNode()->Name() + "\": " + fault + "; the guard stands still");
}

void Enemy::BeginGame() {
    GameItem::BeginGame();
    Game* g = game.Get();
    player = g ? g->player : nullptr;
    if (FieldOfView* cone = fov.Get()) cone->Init(g ? g->GetVisibilityChecker() : nullptr, viewAngle, viewRange);
    isRunning = false;
    // Set directly, with the target picked below: SetState would return early for a guard already
    // in PATROL and give it no destination.
    state = State::PATROL;
    NearestPatrolTarget();
}

glm::vec3 Enemy::GetPosition() const { return GetNode()->Position(); }

bool Enemy::IsPlayerInSight() const {
    const Player* boy = player.Get();
    const FieldOfView* cone = fov.Get();
    if (!boy || !cone) return false;
    const glm::vec3 e = GetPosition();
    const glm::vec3 b = boy->GetPosition();
    // With both on the same ground point there is no direction to measure, so the guard's own
    // heading at distance 0 is tested instead.
    if (Helpers::MathUtils::IsSamePoint({e.x, e.z}, {b.x, b.z}))
        return cone->IsInView(Helpers::MathUtils::GetNormalizeAngle2D(GetNode()->Forward()), 0);
    const glm::vec3 v = b - e;
    return cone->IsInView(Helpers::MathUtils::GetNormalizeAngle2D(v), glm::length(v));
}

void Enemy::UpdateGame(float dt) {
    GameItem::UpdateGame(dt);
    switch (state) {
        case State::PATROL: UpdatePatrol(); break;
        case State::CHASE: UpdateChase(); break;
        case State::TARGET: UpdateTarget(); break;
        case State::DEAD: return;
    }
    const engine::NavMeshAgent* walker = agent.Get();
    const bool running = walker && glm::length(walker->Velocity()) >= MIN_SPEED;
    // The animator is told only when the flag flips, not at every update.
    if (running != isRunning) {
        isRunning = running;
        if (engine::Animator* model = animator.Get()) model->SetBool("IsRunning", running);
    }
    if (FieldOfView* cone = fov.Get()) cone->UpdateVisibility();
}

bool Enemy::HasReached(const glm::vec3& point) const {
    if (glm::distance(GetPosition(), point) < NEAR_DISTANCE) return true;
    const engine::NavMeshAgent* walker = agent.Get();
    // The agent's own arrival also counts, so a guard halted farther out than NEAR_DISTANCE can
    // still go on to its next target.
    return walker && walker->HasArrived();
}

void Enemy::UpdatePatrol() {
    // Waypoint first, sight second: both set the agent's destination, and the chase must be the
    // one that stays.
    if (numPatrolPoints > 0 && HasReached(patrolPath->GetPoint(patrolTargetId))) NextPatrolTarget();
    if (IsPlayerInSight()) SetState(State::CHASE);
}

void Enemy::UpdateChase() {
    if (!IsPlayerInSight()) {
        // chaseTarget and the agent's destination are left as they are, so the guard carries on to
        // the last position it saw.
        state = State::TARGET;
        return;
    }
    // The sight test above is true only when player is set, so it needs no check of its own here.
    chaseTarget = player->GetPosition();
    if (engine::NavMeshAgent* walker = agent.Get()) walker->SetDestination(chaseTarget);
}

void Enemy::UpdateTarget() {
    if (IsPlayerInSight()) SetState(State::CHASE);
    else if (HasReached(chaseTarget)) SetState(State::PATROL);
}

void Enemy::NearestPatrolTarget() {
    if (numPatrolPoints == 0) return;
    patrolTargetId = patrolPath->GetNearestPointId(GetPosition());
    patrolDirection = Rand().RangeInt(0, 1) == 1 ? -1 : 1;
    UpdatePatrolTarget();
}

void Enemy::UpdatePatrolTarget() {
    patrolPoint = patrolPath->GetPoint(patrolTargetId);
    if (engine::NavMeshAgent* walker = agent.Get()) walker->SetDestination(patrolPoint);
}

// Loops wrap round, so with 4 points 3 is followed by 0; other paths turn at the ends, running 2,
// 3, 2, 1, 0, 1. A single point needs no new destination. Past that test there are at least two
// points, as the caller rules out zero, so both turning targets are valid indices.
void Enemy::NextPatrolTarget() {
    if (numPatrolPoints == 1) return;
    if (patrolPath->isLoop) {
        patrolTargetId = (patrolTargetId + 1) % numPatrolPoints;
    } else if (patrolDirection > 0) {
        if (patrolTargetId >= numPatrolPoints - 1) {
            patrolDirection = -1;
            patrolTargetId = numPatrolPoints - 2;
        } else {
            ++patrolTargetId;
        }
    } else if (patrolTargetId <= 0) {
        patrolDirection = 1;
        patrolTargetId = 1;
    } else {
        --patrolTargetId;
    }
    UpdatePatrolTarget();
}

void Enemy::SetState(State value) {
    if (value == state) return;
    state = value;
    switch (value) {
        case State::PATROL: NearestPatrolTarget(); break;
        case State::CHASE:
            if (const Player* boy = player.Get()) chaseTarget = boy->GetPosition();
            if (engine::NavMeshAgent* walker = agent.Get()) walker->SetDestination(chaseTarget);
            break;
        case State::TARGET: break;
        case State::DEAD: {
            if (engine::NavMeshAgent* walker = agent.Get()) walker->Stop();
            if (engine::Animator* model = animator.Get()) model->SetTrigger("die");
            if (FieldOfView* cone = fov.Get()) cone->GetNode()->SetActive(false);
            // The guard changes layer only where the world has one named "Ghost"; with a negative
            // index it keeps its own.
            if (const int ghost = engine::LayerTable::IndexIn(GetWorld(), "Ghost"); ghost >= 0) GetNode()->SetLayer(ghost);
            if (SoundSystem* sounds = SoundSystem::Instance())
                sounds->PlayRandomSFX(ExSoundIDs::SFX_MAN_SAD_1, ExSoundIDs::SFX_MAN_SAD_2);
            break;
        }
    }
}

void Enemy::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&Enemy::fov>("fov")
        .Field<&Enemy::animator>("animator")
        .Field<&Enemy::viewAngle>("viewAngle")
        .Field<&Enemy::viewRange>("viewRange")
        .Field<&Enemy::patrolPath>("patrolPath")
        .Operation<&Enemy::TriggerDead>("TriggerDead");
}

}  // namespace RingBoyGame

ENGINE_REGISTER_COMPONENT(RingBoyGame::Enemy, "RingBoyGame.Enemy")
