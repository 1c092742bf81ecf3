/*
 * Keeps the registered checks in one shared map; the first check for a key stays.
 */
#include "framework/game/BotFileChecks.h"

#include "engine/core/Log.h"

namespace BaseGame {
namespace {

std::map<std::string, BotFileChecks::Check>& Checks() {
    // Built on first use, so static initialisers in other source files can register in whatever
    // order they run.
    static std::map<std::string, BotFileChecks::Check> checks;
    return checks;
}

}  // namespace

bool BotFileChecks::Register(const std::string& key, Check check) {
    if (!Checks().emplace(key, std::move(check)).second) {
        engine::LogError("a second check of the bot files with the key \"" + key + "\" is ignored");
        return false;
    }
    return true;
}

const std::map<std::string, BotFileChecks::Check>& BotFileChecks::All() { return Checks(); }

}  // namespace BaseGame
