#include "games/dive/PoopItem.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "audio/SoundSystem.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/tween/Tween.h"
#include "framework/helpers/NodeNames.h"
#include "games/dive/Game.h"

namespace DiveGame {

namespace {
constexpr float TURN_TIME = 0.1f;
}

const std::vector<std::pair<std::string, int>>& EnumNames(PoopStatus) {
    static const std::vector<std::pair<std::string, int>> names{{"IDLE", 0}, {"RUN", 1}, {"JUMP", 2}, {"DIE", 3}};
    return names;
}

std::string PoopItem::DataFault() const { return tfMovingX ? "" : "tfMovingX: the diver's shifted part is not set"; }

void PoopItem::OnCreate() {
    if (engine::Node* splash = objWater.Get()) splash->SetActive(false);
}

void PoopItem::OnSetStatus(PoopStatus value) {
    status = value;
    engine::Node* picture = objPoop.Get();
    switch (value) {
        case PoopStatus::IDLE:
            // Facing back along the board while it waits, toward the pool when it jumps.
            if (picture) engine::Tween::Rotate(picture, glm::vec3(0, 180, 0), TURN_TIME);
            break;
        case PoopStatus::JUMP:
            if (picture) engine::Tween::Rotate(picture, glm::vec3(0, 0, 0), TURN_TIME);
            break;
        case PoopStatus::DIE:
            if (picture) picture->SetActive(false);
            if (engine::Node* splash = objWater.Get()) splash->SetActive(true);
            if (SoundSystem* sounds = SoundSystem::Instance())
                sounds->PlaySFX(static_cast<int>(ExSoundIDs::SFX_POOP_HITPEOPLE_MISS_TOILET_1) + Rand().RangeInt(0, 2));
            engine::Destroy(GetNode(), GONE_AFTER);
            break;
        case PoopStatus::RUN: break;
    }
}

void PoopItem::OnMovingX(float dx) {
    engine::Node* shifted = tfMovingX.Get();
    if (!shifted) return;
    glm::vec3 at = shifted->LocalPosition();
    at.x = std::clamp(at.x + dx, -MAX_SHIFT, MAX_SHIFT);
    shifted->SetLocalPosition(at);
}

void PoopItem::OnTriggerEnter3D(engine::Collider3D& other) {
    engine::Node& node = *other.GetNode();
    Game* g = game.Get();
    if (!g || Helpers::LowerName(node).find("money") == std::string::npos) return;
    engine::Destroy(&node);
    g->OnCollectMoney();
}

void PoopItem::Describe(engine::TypeBuilder& t) {
    t.Field<&PoopItem::objWater>("objWater").Field<&PoopItem::objPoop>("objPoop").Field<&PoopItem::tfMovingX>("tfMovingX");
}

}  // namespace DiveGame

ENGINE_REGISTER_COMPONENT(DiveGame::PoopItem, "DiveGame.PoopItem")
