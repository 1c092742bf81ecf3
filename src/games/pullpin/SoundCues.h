#pragma once
// Sound effects of the pull-the-pin items: the mini-games' own (framework/game/GameSounds.h).
#include "framework/game/GameSounds.h"

namespace PullThePinGame {

using BaseGame::PlayRandomSound;
using BaseGame::PlaySound;

}  // namespace PullThePinGame
