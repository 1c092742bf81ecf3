#pragma once
// The short-lived duck or fat man a character turns into, handed out by the level's pools: at every
// spawn it shows for DISPLAY_TIMER, dissolves over DISSOLVE_TIMER and then reports its end once.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "games/pullpin/DissolveMaterials.h"
#include "games/pullpin/GameItem.h"

namespace engine {
class MeshRenderer;
class Texture;
class TypeBuilder;
}  // namespace engine

namespace Characters {
class EmojiHandler;
}

namespace PullThePinGame {

class SubChar : public GameItem {
public:
    enum class STATE { DISPLAY = 0, DISSOLVE = 1, DISABLE = 2 };
    static constexpr float DISPLAY_TIMER = 1;     // seconds shown whole
    static constexpr float DISSOLVE_TIMER = 0.5f;  // seconds of the dissolve

    // --- level data
    engine::Ref<engine::Node> display;  // the model, turned as the character was
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::Texture> dissolveTexture;
    engine::Ref<Characters::EmojiHandler> emoji;

    // Called once per spawn with this node when the dissolve is over; set by the level at each spawn.
    std::function<void(engine::Node*)> subCharDisableEvent;
    DissolveMaterials dissolve;
    STATE state = STATE::DISPLAY;
    float ticker = 0;  // seconds in the current state

    void BeginGame() override;
    void UpdateGame(float dt) override;

    static void Describe(engine::TypeBuilder& t);
};

const std::vector<std::pair<std::string, int>>& EnumNames(SubChar::STATE);

}  // namespace PullThePinGame
