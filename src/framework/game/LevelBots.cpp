/*
 * Maps the runtime type of a game class to the maker of its bot. Register fills the map during
 * static initialisation, and Make looks up the class of the game it is given and runs the maker
 * found.
 */
#include "framework/game/LevelBots.h"

#include <map>
#include <typeindex>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/game/BaseGame.h"

namespace BaseGame {
namespace {

// Built on first use, so a registration from another source file's static initialiser finds the
// map ready whatever the initialisation order.
std::map<std::type_index, LevelBots::Maker>& Makers() {
    static std::map<std::type_index, LevelBots::Maker> makers;
    return makers;
}

}  // namespace

bool LevelBots::Register(const std::type_info& gameType, Maker maker) {
    if (!Makers().emplace(gameType, std::move(maker)).second) {
        engine::LogError(std::string("a second level bot for the game class ") + gameType.name() + " is ignored");
        return false;
    }
    return true;
}

std::unique_ptr<engine::WorldSystem> LevelBots::Make(engine::World& world, BaseGame& game, const std::string& levelName,
                                                     std::string& error) {
    // Yields the object's most derived class, so a maker registered for a base class is not found.
    const auto found = Makers().find(typeid(game));
    if (found == Makers().end()) {
        error = "no bot plays the game of level \"" + levelName + "\"";
        return nullptr;
    }
    std::unique_ptr<engine::WorldSystem> bot = found->second(world, game, levelName, error);
    if (!bot && error.empty()) error = "the bot of level \"" + levelName + "\" found nothing to play";
    return bot;
}

}  // namespace BaseGame
