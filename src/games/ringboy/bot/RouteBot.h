#pragma once
// Plays a stealth level's route (RouteSolution) with a scripted finger, as a player would: it watches
// the boy and steers him toward the next point of the route in short strokes. A stroke presses in the
// middle of the screen, drags the finger one frame toward where he should go (far enough for his top
// speed), holds it there while he covers the distance (at most MAX_STROKE_FRAMES) and lifts it; the
// next stroke aims again from where he then stands, so walls and pushes do not add up to a miss.
//
// A world system: added once the level's game has begun, it advances at the start of every frame and
// steers only while the boy is steerable. It is the stealth game's registered level bot
// (framework/game/LevelBots.h), so the launcher's autoplay plays the levels with it, as the scenario
// tests do.
//
//   auto* bot = world.AddSystem(std::make_unique<RingBoyGame::RouteBot>(*game, solution->route));
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "games/ringboy/bot/RouteSolution.h"

namespace RingBoyGame {

class Game;

class RouteBot : public engine::WorldSystem {
public:
    static constexpr float ARRIVAL = 0.15f;      // ground units from a route point that count as there
    static constexpr int MAX_STROKE_FRAMES = 30; // frames a finger is held before the bot aims again

    RouteBot(Game& game, std::vector<RouteStep> route, int pointerId = 0);

    // The route of the level from the world's AssetStore ("Bots/<sceneName>"); null with the fault in
    // error when the store or the file is missing or the file is malformed.
    static const RouteSolution* FindSolution(engine::World& world, const std::string& sceneName, std::string& error);

    void OnFrameBegin(engine::World& world) override;

    // Every point of the route has been reached, or the boy left the player's hands on the way (the
    // end zone takes him out by himself).
    bool Done() const { return next >= route.size() || handedOver; }
    size_t StepsReached() const { return next; }
    size_t StepCount() const { return route.size(); }
    int StrokesPlayed() const { return strokes; }

private:
    // Queues one stroke toward the ground point; false (logged) without an input system or a camera.
    bool Stroke(engine::World& world, Game& game, glm::vec2 direction, float distance);

    engine::Ref<Game> game;
    std::vector<RouteStep> route;
    int pointerId;
    size_t next = 0;
    long busyUntilFrame = -1;  // the frame on which the running stroke lifts the finger
    double waitingSince = -1;  // game time the boy began to stand still for the next step; < 0: not yet
    bool waited = false;       // the next step's wait is over
    bool stopped = false;      // a stroke could not be played
    bool steered = false;      // the boy has been steerable since the route began
    bool handedOver = false;
    int strokes = 0;
};

}  // namespace RingBoyGame
