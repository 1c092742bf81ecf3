/*
 * Plays a level by sending scripted finger strokes along a route of floor points. OnFrameBegin
 * picks the current step, sits out its wait and calls Stroke, which turns the remaining way into a
 * press, drag, hold and release. While a stroke runs the bot stays idle, then it measures again
 * from where the boy really is, so errors do not build up. The factory at the end loads the route
 * and makes the bot.
 */
#include "games/ringboy/bot/RouteBot.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/data/AssetStore.h"
#include "engine/input/InputSystem.h"
#include "framework/game/BotFileChecks.h"
#include "framework/game/LevelBots.h"
#include "games/ringboy/Game.h"
#include "games/ringboy/Player.h"

namespace RingBoyGame {

RouteBot::RouteBot(Game& game, std::vector<RouteStep> route, int pointerId)
    : game(&game), route(std::move(route)), pointerId(pointerId) {}

const RouteSolution* RouteBot::FindSolution(engine::World& world, const std::string& sceneName, std::string& error) {
    auto* store = world.GetSystem<engine::AssetStore>();
    if (!store) {
        error = "no asset store to read the route of \"" + sceneName + "\" from";
        return nullptr;
    }
    return store->Load<RouteSolution>("Bots/" + sceneName, &error);
}

void RouteBot::OnFrameBegin(engine::World& world) {
    Game* level = game.Get();
    if (Done() || stopped || !level || level->HasEnd()) return;
    const engine::Time& time = world.GetTime();
    const Player* boy = level->player.Get();
    if (!boy) return;
    if (boy->state != Player::State::RUN) {
        // Before steering begins this stays false; once he has been steered, leaving RUN makes it
        // true.
        handedOver = steered;
        return;
    }
    steered = true;
    // A stroke begun in frame 100 with a hold of 24 keeps the bot idle through frame 127; it aims
    // again in 128.
    if (time.frameCount <= busyUntilFrame) return;

    const RouteStep& step = route[next];
    const glm::vec3 at = boy->GetPosition();
    const glm::vec2 offset = step.to - glm::vec2(at.x, at.z);
    const float distance = glm::length(offset);
    if (distance <= ARRIVAL) {
        ++next;
        // The next step has its own wait, so both wait marks are reset.
        waited = false;
        waitingSince = -1;
        return;
    }
    if (!waited) {
        // A negative value means that the wait has not begun.
        if (waitingSince < 0) waitingSince = time.time;
        // Frame times summed up may land a hair short of the wait.
        if (time.time - waitingSince + 1e-4 < step.waitSeconds) return;
        waited = true;
    }
    if (!Stroke(world, *level, offset / distance, distance)) stopped = true;
}

bool RouteBot::Stroke(engine::World& world, Game& level, glm::vec2 direction, float distance) {
    auto* input = world.GetSystem<engine::InputSystem>();
    const engine::Camera* camera = engine::Camera::Main(world);
    const Player* boy = level.player.Get();
    if (!input || !camera || !boy) {
        engine::LogError(std::string("route bot: ") + (!input ? "no input system" : "no main camera") +
                         "; the route stops at step " + std::to_string(next + 1));
        return false;
    }
    // A drag of twice the length that makes his top speed: the excess is cut off, the direction kept.
    const glm::vec2 press = engine::Screen::SizeOf(&world) * 0.5f;
    // With speed 3 and moveScale 4 the reach is 1.5 ground units, worth a velocity of 6, which
    // Player::Move cuts to 3.
    const float reach = 2 * boy->speed / std::max(boy->moveScale, 1e-3f);
    // The length is laid out on the ground and then projected, because equal ground lengths need
    // not be equal on screen.
    const glm::vec3 ground = level.GetGroundPosition(press) + glm::vec3(direction.x, 0, direction.y) * reach;
    const glm::vec3 aim = camera->WorldToScreenPoint(ground);
    // He moves from the drag's frame until the finger lifts.
    const float frameSeconds = std::max(world.GetTime().deltaTime, 1e-3f);
    const int movingFrames = static_cast<int>(std::lround(distance / (boy->speed * frameSeconds)));
    // A distance of 1.5 at speed 3 and 0.02 seconds a frame takes 25 frames; the drag's own frame
    // is one, leaving 24. The cap splits a long way into several strokes, and the lower bound
    // covers a distance that rounds to no frames.
    const int hold = std::clamp(movingFrames - 1, 0, MAX_STROKE_FRAMES);
    input->Script(pointerId).PressScreen(press).DragToScreen({aim.x, aim.y}, 1).Wait(hold).Release();
    // The script starts next frame: press, drag, the hold, then the release.
    busyUntilFrame = world.GetTime().frameCount + 3 + hold;
    ++strokes;
    return true;
}

namespace {

// A stealth level is played by its route file, "Bots/<level>".
std::unique_ptr<engine::WorldSystem> MakeRouteBot(engine::World& world, BaseGame::BaseGame& game,
                                                  const std::string& levelName, std::string& error) {
    auto* level = dynamic_cast<Game*>(&game);
    const RouteSolution* solution = level ? RouteBot::FindSolution(world, levelName, error) : nullptr;
    // The bot gets its own copy of the route; without a solution there is no bot.
    return solution ? std::make_unique<RouteBot>(*level, solution->route) : nullptr;
}

// A route is floor points; reading it is all there is to check.
void CheckRouteFile(engine::AssetStore& store, const std::string& path, const engine::Scene&,
                    std::vector<std::string>& faults) {
    std::string error;
    if (!store.Load<RouteSolution>(path, &error)) faults.push_back(error);
}

}  // namespace

}  // namespace RingBoyGame

FRAMEWORK_REGISTER_LEVEL_BOT(RingBoyGame::Game, RingBoyGame::MakeRouteBot)
FRAMEWORK_REGISTER_BOT_FILE_CHECK("route", RingBoyGame::CheckRouteFile)
