/*
 * Moves a runner along its local z axis while its raised part eases toward a height set by
 * OnMoveY. UpdateGame does both; OnSpeedDown makes it advance more slowly for about timeDown
 * seconds. OnWin ends the level, lost if the runner is a bot and won otherwise.
 */
#include "games/race/AutoRoadItem.h"

#include <algorithm>

#include "audio/SoundSystem.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "framework/characters/Emoji.h"
#include "games/race/Game.h"

namespace RaceGame {

std::string AutoRoadItem::DataFault() const { return tfMoveY ? "" : "tfMoveY: the runner's raised part is not set"; }

// Changes only the goal, held between 0 and MOVEXDISTANCE; UpdateGame moves the part there.
void AutoRoadItem::OnMoveY(float dy) { nextPos.y = std::clamp(nextPos.y + speedUp * dy, 0.0f, MOVEXDISTANCE); }

void AutoRoadItem::OnSpeedDown() {
    // Leaves currentDownTime alone, so a second call during a slowdown does not prolong it.
    isSpeedDown = true;
    if (Characters::Emoji* bubble = _emoji.Get()) bubble->OnRandomAngry();
}

void AutoRoadItem::OnWin() {
    if (isBOT) {
        SetLose();
    } else {
        SetWin();
        if (SoundSystem* sounds = SoundSystem::Instance()) sounds->ForceStopRollSFX();
    }
    if (Characters::Emoji* bubble = _emoji.Get()) bubble->OnRandomHappy();
}

void AutoRoadItem::UpdateGame(float dt) {
    GameItem::UpdateGame(dt);
    engine::Node* raised = tfMoveY.Get();
    if (!raised) return;
    const auto ease = [&](float share) {
        // Closes a share of the remaining distance: at 0.25, a part at 0 heading for 2 goes to
        // 0.5, then 0.875. The clamp keeps a long frame from overshooting.
        raised->SetLocalPosition(glm::mix(raised->LocalPosition(), nextPos, std::clamp(share, 0.0f, 1.0f)));
    };
    ease(EASE_RATE * dt);
    engine::Node* node = GetNode();
    if (!isSpeedDown) {
        node->SetLocalPosition(node->LocalPosition() + glm::vec3(0, 0, runningSpeed * dt));
        return;
    }
    currentDownTime += dt;
    if (currentDownTime > timeDown) {
        // Reset so that the next slowdown lasts its full time. The frame that ends this one still
        // moves at the slow rate below.
        currentDownTime = 0;
        isSpeedDown = false;
    }
    node->SetLocalPosition(node->LocalPosition() + glm::vec3(0, 0, runningSpeed * dt / SLOW_FACTOR));
    ease(dt);
}

void AutoRoadItem::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&AutoRoadItem::isBOT>("isBOT").Field<&AutoRoadItem::tfMoveY>("tfMoveY").Field<&AutoRoadItem::_emoji>("_emoji");
}

}  // namespace RaceGame

ENGINE_REGISTER_COMPONENT(RaceGame::AutoRoadItem, "RaceGame.AutoRoadItem")
