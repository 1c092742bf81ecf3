#pragma once
// The application object: the order in which levels are played and the player's progress through
// them, the game that runs now, and the few configuration switches other screens read.
//
// Progress is the set of completed levels, kept in "game.bin" in the private data folder (its form is
// LevelProgress.h). The file is written the moment a level is won; a file that cannot be read whole
// is kept aside as "game.bin.corrupt" before it is replaced.
//
// Debug mode (for testers; nothing of it is saved) lasts from EnableDebugMode to the end of the run:
// a test level chosen by the console's "goto" is played after the next win, and winning the last
// level starts the list again with all progress forgotten. The console and its commands belong to
// the debug tools (shell/debug), which hear the debug-mode channel.
//
// The level host names the level it plays (SetPlayingLevel). A configuration that arrives while a
// level is played rebuilds the play order around that level, and its win records that level even
// when the new list no longer holds it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shell/level/LevelProgress.h"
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
namespace platform {
class Console;
}

class GameApplication : public Tarvex::Utilities::SingletonPersistentAutoCreate<GameApplication> {
public:
    using LevelHash = ::LevelHash;

    static inline const std::string SAVED_FILE_NAME = "game.bin";
    static inline const std::string CORRUPT_FILE_SUFFIX = ".corrupt";
    static constexpr const char* HAS_SHOW_RATE = "hasShowRate";
    static constexpr const char* RATE_VIEW = "UI/Views/RateView";

    // --- scene data and configuration switches
    engine::Ref<Events::BasicEvent> pushNotificationEvent;  // raised once per run at the push threshold
    engine::Ref<Events::BasicEvent> debugModeEvent;         // raised once, when debug mode turns on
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
    engine::Ref<platform::Console> terminal;  // the debug console ("Terminal" under this node), in debug mode
    std::vector<std::string> scenesInBuild;  // level scenes that exist (the boot scene excluded)
    bool hasSceneList = false;
    // The level of the sequence the host loads or plays now; empty between a win and the next load.
    std::string playingLevel;

    void OnCreate() override;

    // Stores the list and rebuilds the play order. While a level is played the position then points
    // at it; when the list no longer holds it, the position is kept within the list.
    void GenerateLevelList(std::optional<std::vector<std::string>> list);
    void LoadData();
    // False when the file could not be written (logged and reported to the world's SaveStatus).
    bool SaveData();
    std::string GetLevelName() const;
    int GetLevelNumber();
    int GetLevelIndex() const;
    // Records the level played (the playing level, else the one at the position) as completed, writes
    // the progress file and moves on; false when every level is completed.
    bool NextLevel();
    bool IsAtEndLevel() const;
    bool HasScene(const std::string& name) const;
    // The scene the host loads for a level name that is no level of the game: the first level the
    // game ships (empty without a scene list).
    std::string FallbackLevel() const { return scenesInBuild.empty() ? std::string() : scenesInBuild.front(); }
    // The host is about to load `name` for the current position of the sequence.
    void SetPlayingLevel(std::string name) { playingLevel = std::move(name); }
    // The game being played (a weak handle; null between levels).
    void SetCurrentGame(engine::Ref<BaseGame::BaseGame> game) { currentGame = game; }
    engine::Ref<BaseGame::BaseGame> GetCurrentGame() const { return currentGame; }
    bool IsDebugMode() const { return isDebugMode; }
    // Debug mode on for the rest of the run (nothing when it is on already): no test level pending,
    // the console made, then the debug-mode channel raised.
    void EnableDebugMode();
    // The test level "goto" chose, played after the next win (number -1: a random one shown).
    void SetTestLevel(std::string name, int number);
    void ClearTestLevel();
    // Forgets every completed level, writes the empty progress file, rebuilds the play order and puts
    // the position at `position`.
    void ForgetProgress(int position);
    // The list index of the level at the position: the last one past the end; -1 before the first.
    int PositionListIndex() const;
    // Two positions back, so that the next win (which moves one on) lands on the level before this
    // one; false, changing nothing, at the first level.
    bool StepBack();
    bool IsAtTestLevel() const { return !testLevelName.empty(); }
    void SetDebugCode(std::string code) { debugCode = std::move(code); }
    const std::string& GetDebugCode() const { return debugCode; }

    static void Describe(engine::TypeBuilder& t);

private:
    void UpdateLevelList();
    // Points the position at the level being played, or keeps it within the play order.
    void KeepPositionOnPlayingLevel();
    // Moves an unreadable progress file aside so the next save does not destroy what it held.
    void KeepAside(const std::filesystem::path& file, const std::string& why);
    bool HasTestLevel() const { return isDebugMode && !testLevelName.empty(); }
};
