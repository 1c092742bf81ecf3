/*
 * Copies the target node's world position onto the component's own node at each update, as long as
 * tfFlower is set.
 */
#include "framework/characters/FollowItem.h"

#include "engine/data/TypeRegistry.h"

namespace Characters {

void FollowItem::OnUpdate() {
    if (tfFlower) GetNode()->SetPosition(tfFlower->Position());
}

void FollowItem::Describe(engine::TypeBuilder& t) { t.Field<&FollowItem::tfFlower>("tfFlower"); }

}  // namespace Characters

ENGINE_REGISTER_COMPONENT(Characters::FollowItem, "FollowItem")
