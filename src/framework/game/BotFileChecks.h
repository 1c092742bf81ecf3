#pragma once
// How the data check reads the bots' files (data/Bots/<Level>.json) without playing them: each
// mini-game whose bot plays from a file registers the file's top-level key ("steps", "route") with a
// check that loads the file as its bot does and matches it against the level, built outside any world.
//
//   // beside the game's bot maker:
//   FRAMEWORK_REGISTER_BOT_FILE_CHECK("route", CheckRouteFile)
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class AssetStore;
class Scene;
}  // namespace engine

namespace BaseGame {

class BotFileChecks {
public:
    // `path` is the file's asset path ("Bots/PullPin01"), `level` its level's scene; each fault is one
    // line that names the file and the field.
    using Check = std::function<void(engine::AssetStore& store, const std::string& path, const engine::Scene& level,
                                     std::vector<std::string>& faults)>;

    // One check per key, from a static initialiser; false (logged) for a second one.
    static bool Register(const std::string& key, Check check);
    // Every registered check by its key, in the keys' order.
    static const std::map<std::string, Check>& All();
};

}  // namespace BaseGame

#define FRAMEWORK_BOT_FILE_CHECK_JOIN2(a, b) a##b
#define FRAMEWORK_BOT_FILE_CHECK_JOIN(a, b) FRAMEWORK_BOT_FILE_CHECK_JOIN2(a, b)
#define FRAMEWORK_REGISTER_BOT_FILE_CHECK(key, check)                                                         \
    namespace {                                                                                               \
    const bool FRAMEWORK_BOT_FILE_CHECK_JOIN(botFileCheckRegistered_, __LINE__) =                             \
        ::BaseGame::BotFileChecks::Register(key, check);                                                      \
    }
