#pragma once
// The item base of the stealth levels: the boy, the guards, the elevators, the ring, the camera rig and
// the props, which the level's Game registers, begins and ticks.
#include "framework/game/GameItem.h"

namespace RingBoyGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace RingBoyGame
