// The runner's bot: a tap to start the roll, then a finger held and slid sideways, as a player steers.
// It reads where the level's pickups and obstacles are on their roads (RoadSpot) and each frame picks
// the lane, across the road, that stays clear of every obstacle and poop in the next few units of the
// run, preferring paper and the lane it is in; an obstacle within a ramp's leap is flown over. The
// finger is then held aside of its press point by as much as drifts the roll's sideways target a share
// of the way there each frame.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/Screen.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/path/BezierPath.h"
#include "framework/game/LevelBots.h"
#include "framework/helpers/NodeNames.h"
#include "games/toiletroll/Game.h"
#include "games/toiletroll/RoadSpot.h"
#include "games/toiletroll/ToiletPaper.h"

namespace RollGame {
namespace {

constexpr float LOOK_AHEAD = 4;    // run units ahead the lane is kept clear for
constexpr float LOOK_BEHIND = 0.8f; // an obstacle still beside the roll
constexpr float CLEARANCE = 0.5f;   // the roll's half width and a margin
constexpr float OBSTACLE_COST = 100; // an obstacle ends the run; poop only thins the roll
constexpr float POOP_COST = 10;
constexpr float LEAP = 7;           // run units after a ramp flown over
constexpr float LANE_STEP = 0.1f;
constexpr float MOST_PIXELS = 480;  // the finger's farthest reach from its press point
// Share of the way to the lane the roll's target makes each frame: the finger's offset drifts the
// target for as long as it is held, and the finger moves every other frame, so a full share would
// overshoot and weave.
constexpr float STEER_SHARE = 0.3f;

struct Spot {
    float at;         // run distance
    float x;          // across the road
    float halfWidth;  // across the road
    float cost = 0;   // of rolling into it
};

class RollBot : public engine::WorldSystem {
public:
    RollBot(Game& game, std::vector<Spot> hazards, std::vector<Spot> papers)
        : game(&game), hazards(std::move(hazards)), papers(std::move(papers)) {}

    void OnFrameBegin(engine::World& world) override {
        Game* level = game.Get();
        auto* input = world.GetSystem<engine::InputSystem>();
        if (!level || !input || level->HasEnd() || input->RunningScriptCount() > 0) return;
        const glm::vec2 press = engine::Screen::SizeOf(&world) * glm::vec2(0.5f, 0.3f);
        switch (phase) {
            case Phase::START:
                if (level->runState != Game::RunState::RUNNING) return;
                input->Script(0).TapScreen(press);
                phase = Phase::PRESS;
                return;
            case Phase::PRESS:
                if (level->state == GameState::IDLE) return;
                input->Script(0).PressScreen(press);
                phase = Phase::STEER;
                return;
            case Phase::STEER: break;
        }
        const ToiletPaper* roll = level->toiletPaper.Get();
        if (!roll) return;
        lane = PickLane(level->currentDis);
        const float pixels =
            std::clamp(STEER_SHARE * (lane - roll->nextPos.x) / ToiletPaper::speed, -MOST_PIXELS, MOST_PIXELS);
        input->Script(0).DragToScreen(press + glm::vec2(pixels, 0), 1);
    }

private:
    enum class Phase { START, PRESS, STEER };

    float PickLane(float at) const {
        float best = lane;
        float bestCost = std::numeric_limits<float>::max();
        const int steps = static_cast<int>(std::lround(2 * (ToiletPaper::MOVEXDISTANCE - 0.1f) / LANE_STEP));
        for (int i = 0; i <= steps; ++i) {
            const float x = -(ToiletPaper::MOVEXDISTANCE - 0.1f) + LANE_STEP * static_cast<float>(i);
            float cost = std::abs(x - lane);
            for (const Spot& h : hazards)
                if (h.at > at - LOOK_BEHIND && h.at < at + LOOK_AHEAD && std::abs(x - h.x) < h.halfWidth + CLEARANCE)
                    cost += h.cost;
            for (const Spot& p : papers)
                if (p.at > at && p.at < at + LOOK_AHEAD && std::abs(x - p.x) < 0.3f) cost -= 2;
            if (cost < bestCost) {
                bestCost = cost;
                best = x;
            }
        }
        return best;
    }

    engine::Ref<Game> game;
    std::vector<Spot> hazards;  // obstacles and poop to pass by
    std::vector<Spot> papers;
    Phase phase = Phase::START;
    float lane = 0;
};

std::unique_ptr<engine::WorldSystem> MakeRollBot(engine::World& world, BaseGame::BaseGame& base, const std::string&,
                                                 std::string& error) {
    auto* level = dynamic_cast<Game*>(&base);
    if (!level) return nullptr;
    std::vector<RoadSpot*> spots;
    world.FindComponents(spots);
    std::vector<float> ramps;
    std::vector<Spot> hazards, papers;
    for (const RoadSpot* spot : spots) {
        const auto road = std::find(level->roadPath.begin(), level->roadPath.end(), spot->road);
        if (road == level->roadPath.end()) continue;
        const float at = level->RoadStart(static_cast<int>(road - level->roadPath.begin())) + spot->distance;
        const std::string name = Helpers::LowerName(*spot->GetNode());
        Spot placed{at, spot->offset.x, spot->GetNode()->LossyScale().x / 2};
        // The roll's own order of names: the first that matches is what the spot is.
        if (name.find("jump") != std::string::npos) {
            ramps.push_back(at);
        } else if (name.find("obstacle") != std::string::npos) {
            placed.cost = OBSTACLE_COST;
            hazards.push_back(placed);
        } else if (name.find("poop") != std::string::npos) {
            placed.cost = POOP_COST;
            hazards.push_back(placed);
        } else if (name.find("paper") != std::string::npos) {
            papers.push_back(placed);
        }
    }
    std::erase_if(hazards, [&](const Spot& h) {
        return std::any_of(ramps.begin(), ramps.end(), [&](float r) { return h.at > r && h.at < r + LEAP; });
    });
    if (level->roadPath.empty()) error = "the level has no road to roll";
    return error.empty() ? std::make_unique<RollBot>(*level, std::move(hazards), std::move(papers)) : nullptr;
}

}  // namespace
}  // namespace RollGame

FRAMEWORK_REGISTER_LEVEL_BOT(RollGame::Game, RollGame::MakeRollBot)
