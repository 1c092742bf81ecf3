/*
 * Plays out a diver's states and its meeting with coins. OnSetStatus records the state, then
 * drives the animated model's turn and triggers, while a miss also starts a sound and the delayed
 * removal of the node. OnCreate picks the visible model from hasPoop, and AnimatedModel reads the
 * same switch, so the animation steps fall away for the static one. Steering and coin pickup don't
 * look at the status; a pickup does nothing until `game` is set, because the coin is reported
 * there.
 */
#include "games/dive/PoopItem.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "audio/SoundSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/scene/NodeTemplate.h"
#include "engine/tween/Tween.h"
#include "framework/helpers/NodeNames.h"
#include "games/dive/Game.h"
#include "shell/level/GameApplication.h"

namespace DiveGame {

namespace {

void Show(const engine::Ref<engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

const std::vector<std::pair<std::string, int>>& EnumNames(PoopStatus) {
    static const std::vector<std::pair<std::string, int>> names{{"IDLE", 0}, {"RUN", 1}, {"JUMP", 2}, {"DIE", 3}};
    return names;
}

std::string PoopItem::DataFault() const {
    if (!tfMovingX) return "tfMovingX: the diver's shifted part is not set";
    // Either may be the one shown, as the application's content switch says.
    if (!_anim || !objPoop) return "_anim, objPoop: the diver needs its animated and its static model";
    return {};
}

void PoopItem::OnCreate() {
    const bool animated = GameApplication::Instance(*GetWorld()).hasPoop;
    Show(objWater, false);
    if (_anim) _anim->GetNode()->SetActive(animated);
    Show(objPoop, !animated);
}

engine::Animator* PoopItem::AnimatedModel() const {
    return GameApplication::Instance(*GetWorld()).hasPoop ? _anim.Get() : nullptr;
}

// The target is the parent's rotation times the yaw, so the angle is measured from the diver's own
// heading: under a parent turned 90 degrees, a yaw of 180 ends at 270. The parent is read once, at
// the call. `_anim` is used unchecked, so call this only after AnimatedModel has returned a model.
void PoopItem::TurnModel(float yawDegrees) const {
    engine::Node* model = _anim->GetNode();
    const engine::Node* parent = model->Parent();
    const glm::quat local = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    engine::Tween::Rotate(model, parent ? parent->Rotation() * local : local, TURN_TIME);
}

void PoopItem::OnSetStatus(PoopStatus value) {
    status = value;
    engine::Animator* model = AnimatedModel();
    switch (value) {
        case PoopStatus::IDLE:
            // Facing back along the board while it waits, toward the pool when it jumps.
            if (model) {
                TurnModel(180);
                model->SetTrigger("idle");
            }
            break;
        case PoopStatus::RUN:
            if (model) model->SetTrigger("run");
            break;
        case PoopStatus::JUMP:
            if (model) {
                TurnModel(0);
                model->SetTrigger("jump");
            }
            break;
        case PoopStatus::DIE:
            if (model) {
                model->GetNode()->SetActive(false);
                Show(objWater, true);
            }
            // The random offset is added to the id of the first miss sound, so the sounds it can
            // reach must keep consecutive ids.
            if (SoundSystem* sounds = SoundSystem::Instance())
                sounds->PlaySFX(static_cast<int>(ExSoundIDs::SFX_POOP_HITPEOPLE_MISS_TOILET_1) + Rand().RangeInt(0, 2));
            engine::Destroy(GetNode(), GONE_AFTER);
            break;
    }
}

void PoopItem::OnMovingX(float dx) {
    engine::Node* shifted = tfMovingX.Get();
    if (!shifted) return;
    glm::vec3 at = shifted->LocalPosition();
    // What goes past the limit is dropped, not stored: from 0.6 a push of 0.3 stops at 0.7, and a
    // following -0.1 brings it straight back to 0.6.
    at.x = std::clamp(at.x + dx, -MAX_SHIFT, MAX_SHIFT);
    shifted->SetLocalPosition(at);
}

void PoopItem::OnTriggerEnter3D(engine::Collider3D& other) {
    engine::Node& node = *other.GetNode();
    Game* g = game.Get();
    if (!g || Helpers::LowerName(node).find("money") == std::string::npos) return;
    const engine::NodeTemplate* burst = objExplode.Get();
    engine::Scene* scene = GetNode()->GetScene();
    // Unparented, so the burst stays where the coin was while the diver flies on.
    if (engine::Node* made = burst && scene ? engine::Instantiate(*scene, *burst) : nullptr) {
        // Steering moves only tfMovingX, so the burst is placed there and not at the diver's root,
        // which stays on the arc. Without a template or a scene the burst is skipped, but the coin
        // is still removed and counted.
        made->SetPosition(tfMovingX ? tfMovingX->Position() : GetNode()->Position());
        engine::Destroy(made, BURST_LIFETIME);
    }
    engine::Destroy(&node);
    g->OnCollectMoney();
}

void PoopItem::Describe(engine::TypeBuilder& t) {
    t.Field<&PoopItem::_anim>("_anim")
        .Field<&PoopItem::objWater>("objWater")
        .Field<&PoopItem::objPoop>("objPoop")
        .Field<&PoopItem::tfMovingX>("tfMovingX")
        .Field<&PoopItem::objExplode>("objExplode");
}

}  // namespace DiveGame

ENGINE_REGISTER_COMPONENT(DiveGame::PoopItem, "DiveGame.PoopItem")
