#pragma once
// The item base of the awkward dog walk: the dog, its owner, the poops it leaves and the passers-by,
// which the level controller (Game) registers, begins and ticks.
#include "framework/game/GameItem.h"

namespace AwkwardGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace AwkwardGame
