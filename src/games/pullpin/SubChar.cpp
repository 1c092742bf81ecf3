/*
 * Times a brief appearance: shown whole, then dissolved, then handed back through a callback.
 * BeginGame resets the state, the clock and the dissolve, so the same object can go through the
 * cycle again.
 */
#include "games/pullpin/SubChar.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "framework/characters/EmojiHandler.h"

namespace PullThePinGame {

const std::vector<std::pair<std::string, int>>& EnumNames(SubChar::STATE) {
    static const std::vector<std::pair<std::string, int>> names{{"DISPLAY", 0}, {"DISSOLVE", 1}, {"DISABLE", 2}};
    return names;
}

void SubChar::BeginGame() {
    GameItem::BeginGame();
    state = STATE::DISPLAY;
    ticker = 0;
    dissolve.Begin(meshRenderer.Get(), dissolveTexture.Get());
}

void SubChar::UpdateGame(float dt) {
    GameItem::UpdateGame(dt);
    if (state == STATE::DISPLAY) {
        ticker += dt;
        if (ticker >= DISPLAY_TIMER) {
            state = STATE::DISSOLVE;
            ticker = 0;
        }
    } else if (state == STATE::DISSOLVE) {
        ticker = std::min(ticker + dt, DISSOLVE_TIMER);
        // The factor 2 maps the half-second dissolve onto 0 to 1: ticker 0.25 gives 0.5, and the
        // clamped 0.5 gives 1.
        dissolve.SetAmount(2 * ticker);
        if (ticker >= DISSOLVE_TIMER) {
            state = STATE::DISABLE;
            // Once per spawn: the next spawn installs a handler of its own.
            const auto disabled = std::move(subCharDisableEvent);
            subCharDisableEvent = nullptr;
            // Called last, from a local copy with the member already cleared, so a handler
            // installed during the call is not wiped afterwards.
            if (disabled) disabled(GetNode());
        }
    }
}

void SubChar::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&SubChar::display>("display")
        .Field<&SubChar::meshRenderer>("meshRenderer")
        .Field<&SubChar::dissolveTexture>("dissolveTexture")
        .Field<&SubChar::emoji>("emoji");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::SubChar, "PullThePinGame.SubChar")
