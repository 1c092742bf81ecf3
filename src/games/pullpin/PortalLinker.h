#pragma once
// Links two portals: a character that enters one is placed at the other. Each side keeps the
// characters sent from it that have not yet arrived; the arrival's own trigger entry is consumed, so
// the character walks out, and may enter again later.
#include <vector>

#include "engine/core/Object.h"
#include "games/pullpin/GameItem.h"

namespace engine {
class TypeBuilder;
}

namespace PullThePinGame {

class Character;
class PortalItem;

class PortalLinker : public GameItem {
public:
    // --- level data
    engine::Ref<PortalItem> portalA, portalB;

    // Sent from A (or B) and not yet arrived at the other side.
    std::vector<engine::Ref<Character>> APortalHit, BPortalHit;

    // Gives both portals this linker.
    void BeginGame() override;

    // The character entered `portal`: it goes to the other one of the pair.
    void StartTransportCharacter(Character* character, PortalItem* portal);
    // Whether the character was sent toward `other` and has not arrived yet.
    bool IsCharacterTransportFromOtherSide(Character* character, PortalItem* other);
    // It arrived at `other`.
    void RemoveTransportCharacter(Character* character, PortalItem* other);

    static void Describe(engine::TypeBuilder& t);

private:
    // The list of characters on their way to `destination`.
    std::vector<engine::Ref<Character>>& HeadingTo(const PortalItem* destination);
};

}  // namespace PullThePinGame
