#include "games/pullpin/villains/FootballPlayer.h"

#include "engine/data/TypeRegistry.h"
#include "games/pullpin/Game.h"

namespace PullThePinGame {

void FootballPlayer::CreatePools(Game& level) { level.InitializeFootballPool(); }

void FootballPlayer::Throw(Game& level, glm::vec2 from, glm::vec3 along) { level.ThrowFootball(from, along, GetNode()); }

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::FootballPlayer, "PullThePinGame.FootballPlayer")
