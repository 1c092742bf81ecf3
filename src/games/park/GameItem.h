#pragma once
// The item base of the park game: the poop that flies and slides, which the level's Game registers and
// ticks.
#include "framework/game/GameItem.h"

namespace ParkGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace ParkGame
