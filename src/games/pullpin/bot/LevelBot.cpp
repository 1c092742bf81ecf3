#include "games/pullpin/bot/LevelBot.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetStore.h"
#include "engine/input/InputSystem.h"
#include "framework/game/BotFileChecks.h"
#include "framework/game/LevelBots.h"
#include "games/pullpin/Game.h"
#include "games/pullpin/MirrorPin.h"
#include "games/pullpin/Pin.h"

namespace PullThePinGame {

namespace {

// Game time is summed frame by frame, so a wait of n frames may land a hair short of n * dt.
constexpr double WAIT_TOLERANCE = 1e-4;

}  // namespace

LevelBot::LevelBot(std::string sceneName, std::vector<BotStep> steps, int pointerId)
    : sceneName(std::move(sceneName)), steps(std::move(steps)), pointerId(pointerId) {}

const BotSolution* LevelBot::FindSolution(engine::World& world, const std::string& sceneName, std::string& error) {
    auto* store = world.GetSystem<engine::AssetStore>();
    if (!store) {
        error = "no asset store to read the solution of \"" + sceneName + "\" from";
        return nullptr;
    }
    return store->Load<BotSolution>("Bots/" + sceneName, &error);
}

void LevelBot::OnFrameBegin(engine::World& world) {
    if (Done()) return;
    const engine::Time& time = world.GetTime();
    if (time.frameCount <= busyUntilFrame) return;
    if (readySince < 0) readySince = time.time;
    const BotStep& step = steps[next];
    if (time.time - readySince + WAIT_TOLERANCE < step.waitSeconds) return;
    if (!Start(world, step)) {
        stopped = true;
        return;
    }
    ++next;
    readySince = -1;
}

bool LevelBot::Start(engine::World& world, const BotStep& step) {
    auto* input = world.GetSystem<engine::InputSystem>();
    if (!input) return Refuse("no input system");
    engine::ScriptedInput& finger = input->Script(pointerId);
    // The script starts next frame; each touch takes a frame of its own.
    long frames = 0;
    if (step.action == BotStep::Action::SWIPE) {
        finger.Press({step.from, 0}).DragTo({step.to, 0}, step.frames).Release();
        frames = 2 + step.frames;
    } else {
        engine::Scene* scene = world.FindScene(sceneName);
        engine::Node* node = scene ? scene->FindNode(step.pin) : nullptr;
        Pin* pin = node ? node->GetComponent<Pin>() : nullptr;
        MirrorPin* mirror = node && !pin ? node->GetComponent<MirrorPin>() : nullptr;
        if (!pin && !(mirror && mirror->display)) return Refuse("no pin or mirror at \"" + step.pin + "\"");
        // A pin is touched on its node and pulled toward its target; a mirror is held where it shows and
        // slid along its node's up axis.
        const glm::vec3 at = pin ? node->Position() : mirror->display->Position();
        const glm::vec3 along = pin ? pin->direction : node->Up();
        if (step.action == BotStep::Action::TAP) {
            finger.Tap(at);
            frames = 2;
        } else {
            finger.Press(at).DragTo(at + along * step.distance, step.frames).Release();
            frames = 2 + step.frames;
        }
    }
    busyUntilFrame = world.GetTime().frameCount + frames;
    return true;
}

bool LevelBot::Refuse(const std::string& why) const {
    engine::LogError("level bot: " + sceneName + ": step " + std::to_string(next + 1) + ": " + why);
    return false;
}

namespace {

// A pull-the-pin level is played by its solution file, "Bots/<level>".
std::unique_ptr<engine::WorldSystem> MakeLevelBot(engine::World& world, BaseGame::BaseGame&, const std::string& levelName,
                                                  std::string& error) {
    const BotSolution* solution = LevelBot::FindSolution(world, levelName, error);
    return solution ? std::make_unique<LevelBot>(levelName, solution->steps) : nullptr;
}

// Each step names, by its node path, a pin of the level or a mirror with the part that slides, as the
// bot needs; a swipe touches a point.
void CheckSolutionFile(engine::AssetStore& store, const std::string& path, const engine::Scene& level,
                       std::vector<std::string>& faults) {
    std::string error;
    const BotSolution* solution = store.Load<BotSolution>(path, &error);
    if (!solution) return faults.push_back(error);
    const std::string file = path + ".json";
    const std::string levelFile = "Scenes/" + level.Name() + ".json";
    for (size_t i = 0; i < solution->steps.size(); ++i) {
        if (solution->steps[i].action == BotStep::Action::SWIPE) continue;
        const std::string& pin = solution->steps[i].pin;
        const engine::Node* node = level.FindNode(pin);
        const std::string where = file + ": steps[" + std::to_string(i) + "].pin: ";
        const auto* mirror = node ? node->GetComponent<MirrorPin>() : nullptr;
        if (!node)
            faults.push_back(where + "no node \"" + pin + "\" in " + levelFile);
        else if (!node->GetComponent<Pin>() && !(mirror && mirror->display))
            faults.push_back(where + "\"" + pin + "\" in " + levelFile + " is neither a pin nor a mirror with its display");
    }
}

}  // namespace

}  // namespace PullThePinGame

FRAMEWORK_REGISTER_LEVEL_BOT(PullThePinGame::Game, PullThePinGame::MakeLevelBot)
FRAMEWORK_REGISTER_BOT_FILE_CHECK("steps", PullThePinGame::CheckSolutionFile)
