/*
 * Decides when a drop leaves the level and reports it. Meeting a drop of another kind goes through
 * SelfBurned and touching a dead zone goes straight to Lose, where both paths delete the drop and
 * raise itemDeadEvent. The IsLost checks ahead of Lose keep one drop from being reported twice.
 * Both physics handlers compare against layer numbers that OnCreate looks up.
 */
#include "games/pullpin/water2d/DropItem.h"

#include "audio/HapticFeedback.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "games/pullpin/Game.h"
#include "games/pullpin/LayerLookup.h"
#include "games/pullpin/SameScene.h"
#include "games/pullpin/hazards/Touched.h"

namespace PullThePinGame::Water2D {

// The unnamed parameter only selects the overload by its type. The numbers must stay equal to the
// enumerators of DROP_TYPE.
const std::vector<std::pair<std::string, int>>& EnumNames(DROP_TYPE) {
    static const std::vector<std::pair<std::string, int>> names{{"WATER", 0}, {"LAVA", 1}, {"PAPER", 2}, {"GAS", 3}};
    return names;
}

void DropItem::OnCreate() {
    GameItem::OnCreate();
    paperLayer = LayerIndex(*this, "EndPoint");
    waterLayer = LayerIndex(*this, "Water");
    deadZoneLayer = LayerIndex(*this, "DeadZone");
}

void DropItem::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // Gas drifts through the other liquids. Drops burn one for one: a drop that has gone (earlier in
    // this step, say) puts out nothing more, so a burned pair always counts two lost drops.
    if (dropType == DROP_TYPE::GAS || IsLost() || HasEnd() || !SameScene(collision.node, GetNode())) return;
    const int layer = collision.node->Layer();
    if (layer != waterLayer && layer != paperLayer) return;
    DropItem* other = Touched<DropItem>(collision);
    if (!other || other->dropType == dropType || other->IsLost()) return;
    // Burns both drops from one handler. If the other drop is told of the same contact afterwards,
    // it is already lost and returns at once.
    SelfBurned();
    other->SelfBurned();
}

void DropItem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsLost() || HasEnd() || other.GetNode()->Layer() != deadZoneLayer || !SameScene(other.GetNode(), GetNode()))
        return;
    // Lava, paper and gas skip the countdown and are simply lost.
    if (dropType == DROP_TYPE::WATER && isCheckWaterOut)
        if (Game* g = game.Get()) g->OnWillLose();
    Lose();
}

void DropItem::SelfBurned() {
    if (IsLost()) return;
    isBurned = true;
    if (Game* g = game.Get()) g->GenerateSmokeFXAt(GetNode()->Position());
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactLight);
    Lose();
}

void DropItem::Lose() {
    // Deleted before the event is raised, so that a listener already finds the drop lost.
    Delete();
    if (itemDeadEvent) itemDeadEvent();
}

void DropItem::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&DropItem::dropType>("dropType")
        .Field<&DropItem::isCheckWaterOut>("isCheckWaterOut")
        .Operation<&DropItem::SelfBurned>("SelfBurned");
}

}  // namespace PullThePinGame::Water2D

ENGINE_REGISTER_COMPONENT(PullThePinGame::Water2D::DropItem, "PullThePinGame.Water2D.DropItem")
