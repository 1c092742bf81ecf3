#pragma once
// How spikes and saws kill what runs into them.
namespace engine {
struct Collision2D;
}

namespace PullThePinGame {

class GameItem;

// The character the collision touched, unless it is already dead (or hurt, panicking, frozen, caught):
// an ImpactHeavy pulse, a hit effect at its deadFXPoint, its death. Only for a hazard registered with a
// level. Whether it killed.
bool KillOnContact(GameItem& hazard, const engine::Collision2D& collision);

}  // namespace PullThePinGame
