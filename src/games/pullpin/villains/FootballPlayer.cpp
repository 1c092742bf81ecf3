/*
 * Replaces the projectile service and its pool together; targeting, grabbing and the throw event
 * stay the bully's.
 */
#include "games/pullpin/villains/FootballPlayer.h"

#include "engine/data/TypeRegistry.h"
#include "games/pullpin/Game.h"

namespace PullThePinGame {

void FootballPlayer::CreatePools(Game& level) { level.InitializeFootballPool(); }

Villain::ThrowService FootballPlayer::Projectile() const { return &Game::ThrowFootball; }

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::FootballPlayer, "PullThePinGame.FootballPlayer")
