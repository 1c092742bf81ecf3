/*
 * Moves characters between two portals and remembers who is in transit. A departure lists the
 * character under its destination, and the entry reported there takes it off again, so both
 * portals must share this linker, which BeginGame sees to.
 */
#include "games/pullpin/PortalLinker.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "games/pullpin/Character.h"
#include "games/pullpin/PortalItem.h"

namespace PullThePinGame {

void PortalLinker::BeginGame() {
    GameItem::BeginGame();
    if (PortalItem* a = portalA.Get()) a->SetLinker(this);
    if (PortalItem* b = portalB.Get()) b->SetLinker(this);
}

// The lists are named after the side of departure: heading to portalB means APortalHit, and any
// other destination means BPortalHit.
std::vector<engine::Ref<Character>>& PortalLinker::HeadingTo(const PortalItem* destination) {
    return destination == portalB.Get() ? APortalHit : BPortalHit;
}

void PortalLinker::StartTransportCharacter(Character* character, PortalItem* portal) {
    if (!character || !portal) return;
    PortalItem* destination = portal == portalA.Get() ? portalB.Get() : portalA.Get();
    if (!destination) return;
    std::vector<engine::Ref<Character>>& onTheWay = HeadingTo(destination);
    const engine::Ref<Character> ref(character);
    // Listed before TransportTo, so the arrival is already known if the move triggers the other
    // portal. A character already listed is not added twice.
    if (std::find(onTheWay.begin(), onTheWay.end(), ref) == onTheWay.end()) onTheWay.push_back(ref);
    character->TransportTo(destination->GetNode()->Position());
    portal->TriggerActiveFX();
    destination->TriggerActiveFX();
}

bool PortalLinker::IsCharacterTransportFromOtherSide(Character* character, PortalItem* other) {
    const std::vector<engine::Ref<Character>>& onTheWay = HeadingTo(other);
    return std::find(onTheWay.begin(), onTheWay.end(), engine::Ref<Character>(character)) != onTheWay.end();
}

void PortalLinker::RemoveTransportCharacter(Character* character, PortalItem* other) {
    std::erase(HeadingTo(other), engine::Ref<Character>(character));
}

void PortalLinker::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&PortalLinker::portalA>("portalA").Field<&PortalLinker::portalB>("portalB");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::PortalLinker, "PullThePinGame.PortalLinker")
