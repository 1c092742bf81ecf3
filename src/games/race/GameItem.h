#pragma once
// The item base of the race: the runners and their colliders, which the level's Game registers and ticks.
#include "framework/game/GameItem.h"

namespace RaceGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace RaceGame
