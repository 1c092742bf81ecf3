#pragma once
// The application object: the order in which levels are played and the player's progress through
// them, the game that runs now, and the few configuration switches other screens read.
//
// Progress is the set of completed levels, kept as MD5 hashes of level names in "game.bin" in the
// private data folder, so a level keeps its completed state wherever it moves in the list, and a
// renamed level is new.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shell/singleton/Singletons.h"

namespace BaseGame {
class BaseGame;
}
namespace engine {
class TypeBuilder;
}
namespace Events {
class BasicEvent;
}

class GameApplication : public Tarvex::Utilities::SingletonPersistentAutoCreate<GameApplication> {
public:
    // MD5 digest of a level name: low = bytes 0-7, high = bytes 8-15, each read little-endian.
    struct LevelHash {
        uint64_t low = 0;
        uint64_t high = 0;
        static LevelHash Of(std::string_view levelName);
        int CompareTo(const LevelHash& other) const;  // by high, then low: -1, 0 or 1
        friend bool operator<(const LevelHash& a, const LevelHash& b) { return a.CompareTo(b) < 0; }
        friend bool operator==(const LevelHash&, const LevelHash&) = default;
    };

    static constexpr int DATA_VERSION = 1;
    static inline const std::string SAVED_FILE_NAME = "game.bin";
    static constexpr const char* HAS_SHOW_RATE = "hasShowRate";
    static constexpr const char* RATE_VIEW = "UI/Views/RateView";

    // --- scene data and configuration switches
    engine::Ref<Events::BasicEvent> pushNotificationEvent;  // raised once per run at the push threshold
    bool hasPoop = true;
    int PushNotificationMinLevel = 15;
    int RatingMinLevel = 5;
    bool isShowAds = true;

    // --- state
    bool hasRegisteredPN = false;
    bool hasShowRatingGame = false;
    std::set<LevelHash> savedLevelHashes;
    std::optional<std::vector<std::string>> levelList;        // nullopt: no configuration yet
    std::optional<std::vector<LevelHash>> levelHashList;      // same indices as levelList
    std::vector<int> levelIndices;  // indices into levelList of the levels not yet completed: the play order
    int startLevelNumber = 0;       // number shown for the first entry of levelIndices
    int levelIndexPos = 0;          // position of the current level in levelIndices; -1: before the first
    int numPlayedLevels = 0;
    engine::Ref<BaseGame::BaseGame> currentGame;
    std::string debugCode;
    bool isDebugMode = false;
    bool isAtTestLevel = false;
    std::string testLevelName;
    int testLevelNumber = -1;
    std::vector<std::string> scenesInBuild;  // level scenes that exist (the boot scene excluded)
    bool hasSceneList = false;

    void OnCreate() override;

    void GenerateLevelList(std::optional<std::vector<std::string>> list);
    void LoadData();
    void SaveData();
    std::string GetLevelName() const;
    int GetLevelNumber();
    int GetLevelIndex() const;
    bool NextLevel();
    bool IsAtEndLevel() const;
    bool HasScene(const std::string& name) const;
    // The game being played (a weak handle; null between levels).
    void SetCurrentGame(engine::Ref<BaseGame::BaseGame> game) { currentGame = game; }
    engine::Ref<BaseGame::BaseGame> GetCurrentGame() const { return currentGame; }
    bool IsDebugMode() const { return isDebugMode; }
    bool IsAtTestLevel() const { return !testLevelName.empty(); }
    void SetDebugCode(std::string code) { debugCode = std::move(code); }
    const std::string& GetDebugCode() const { return debugCode; }

    static void Describe(engine::TypeBuilder& t);

private:
    void UpdateLevelList();
    bool HasTestLevel() const { return isDebugMode && !testLevelName.empty(); }
};
