/*
 * Switches a roof's node off and on from trigger contacts: both handlers ask IsBoy about the
 * collider, then pass the wanted visibility to ShowRoof.
 */
#include "games/ringboy/Ceiling.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "framework/helpers/NodeNames.h"

namespace RingBoyGame {

void Ceiling::OnCreate() {
    GameItem::OnCreate();
    // Looked up once here, so that IsBoy only compares numbers at each contact.
    characterLayer = engine::LayerTable::IndexIn(GetWorld(), "Character");
}

bool Ceiling::IsBoy(const engine::Collider3D& other) const {
    const engine::Node* node = other.GetNode();
    if (node->Layer() == characterLayer) return true;
    // The lowered name makes the match ignore case, so a node named "Player_01" passes too.
    return Helpers::LowerName(*node).find("player") != std::string::npos;
}

void Ceiling::ShowRoof(bool shown) {
    if (engine::MeshRenderer* roof = meshRenderer.Get()) roof->GetNode()->SetActive(shown);
}

void Ceiling::OnTriggerEnter3D(engine::Collider3D& other) {
    if (IsBoy(other)) ShowRoof(false);
}

void Ceiling::OnTriggerExit3D(engine::Collider3D& other) {
    if (IsBoy(other)) ShowRoof(true);
}

void Ceiling::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&Ceiling::meshRenderer>("meshRenderer");
}

}  // namespace RingBoyGame

ENGINE_REGISTER_COMPONENT(RingBoyGame::Ceiling, "RingBoyGame.Ceiling")
