#pragma once
// The item base of the pee simulator: the dog's collider and the spots, which the level controller
// (Game) registers, begins and ticks.
#include "framework/game/GameItem.h"

namespace PeeSimulator {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace PeeSimulator
