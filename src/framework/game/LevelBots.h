#pragma once
// How a level is played without a person: each mini-game registers a bot maker for its game class. A
// maker looks at the begun level and returns a bot that plays it by input alone (touches at screen
// points through the world's input system, as a player would). The headless autoplay and the tests
// hold the bot as a world system for the length of the level, so a replayed or next level's bot
// replaces the last one.
//
//   // in the mini-game's .cpp:
//   FRAMEWORK_REGISTER_LEVEL_BOT(SampleGame::Game, MakeSampleBot)
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {
class World;
class WorldSystem;
}  // namespace engine

namespace BaseGame {

class BaseGame;

class LevelBots {
public:
    // The bot for the level, or null with the reason in `error` (a missing or malformed solution file).
    using Maker = std::function<std::unique_ptr<engine::WorldSystem>(engine::World& world, BaseGame& game,
                                                                     const std::string& levelName, std::string& error)>;

    // One maker per game class, from a static initialiser; false (logged) for a second one.
    static bool Register(const std::type_info& gameType, Maker maker);
    // The bot of the maker registered for the game's own class; null with the reason when there is
    // none, or when the maker found nothing to play.
    static std::unique_ptr<engine::WorldSystem> Make(engine::World& world, BaseGame& game, const std::string& levelName,
                                                     std::string& error);
};

}  // namespace BaseGame

#define FRAMEWORK_LEVEL_BOT_JOIN2(a, b) a##b
#define FRAMEWORK_LEVEL_BOT_JOIN(a, b) FRAMEWORK_LEVEL_BOT_JOIN2(a, b)
#define FRAMEWORK_REGISTER_LEVEL_BOT(GameType, maker)                                                         \
    namespace {                                                                                               \
    const bool FRAMEWORK_LEVEL_BOT_JOIN(levelBotRegistered_, __LINE__) =                                      \
        ::BaseGame::LevelBots::Register(typeid(GameType), maker);                                             \
    }
