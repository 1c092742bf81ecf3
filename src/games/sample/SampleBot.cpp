// The sample level's bot: taps every bubble once, three frames apart, where each floats as the level
// begins (a bubble's bob is smaller than its radius).
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "framework/game/LevelBots.h"
#include "games/sample/SampleGame.h"

namespace SampleGame {
namespace {

class SampleBot : public engine::WorldSystem {
public:
    explicit SampleBot(std::vector<glm::vec3> bubbles) : bubbles(std::move(bubbles)) {}

    void OnFrameBegin(engine::World& world) override {
        if (queued) return;
        queued = true;
        engine::InputSystem* input = world.GetSystem<engine::InputSystem>();
        if (!input) return;
        engine::ScriptedInput& finger = input->Script(0);
        for (const glm::vec3& bubble : bubbles) finger.Tap(bubble).Wait(3);
    }

private:
    std::vector<glm::vec3> bubbles;
    bool queued = false;
};

std::unique_ptr<engine::WorldSystem> MakeSampleBot(engine::World&, BaseGame::BaseGame& game, const std::string&,
                                                   std::string&) {
    std::vector<glm::vec3> bubbles;
    for (const auto& item : static_cast<Game&>(game).gameItems)
        if (item) bubbles.push_back(item->GetNode()->Position());
    return std::make_unique<SampleBot>(std::move(bubbles));
}

}  // namespace
}  // namespace SampleGame

FRAMEWORK_REGISTER_LEVEL_BOT(SampleGame::Game, SampleGame::MakeSampleBot)
