/*
 * Decides which level is played next and remembers which ones are completed. Completed levels are
 * kept as hashes in savedLevelHashes; UpdateLevelList filters the configured list by them into
 * levelIndices, the play order, and levelIndexPos is a position in that order, not in the list.
 * LoadData therefore has to run before GenerateLevelList, or completed levels come up again. The
 * getters translate the position into a name or number, and NextLevel records the win, saves it
 * and moves on.
 */
#include "shell/level/GameApplication.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/events/Events.h"
#include "platform/console/Console.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolders.h"
#include "platform/storage/SaveStatus.h"
#include "shell/persistence/Logger.h"
#include "shell/persistence/OfflineData.h"
#include "shell/view/UIManager.h"

namespace {

constexpr const char* EXCEPTION_TAG = "[Exception Catched]";

// The progress file in the world's private folder; empty (with a log) when the world has no folders.
std::filesystem::path ProgressFile(const engine::World* world) {
    const platform::DataFolders* folders = platform::DataFolders::Of(world);
    if (!folders) {
        Tarvex::Logger::Error(std::string(GameApplication::SAVED_FILE_NAME) + ": this world has no data folders",
                              EXCEPTION_TAG);
        return {};
    }
    return folders->Private() / GameApplication::SAVED_FILE_NAME;
}

}  // namespace

void GameApplication::OnCreate() {
    SingletonPersistentAutoCreate<GameApplication>::OnCreate();
    // A duplicate instance stops here and leaves its own state unfilled.
    if (instance.Get() && instance.Get() != this) return;
    hasShowRatingGame = Tarvex::OfflineData(GetWorld()).GetBool(HAS_SHOW_RATE, false);
    if (auto* scenes = GetWorld()->GetSystem<engine::SceneManager>()) {
        hasSceneList = scenes->HasSceneList();
        const auto& all = scenes->ScenesInBuild();
        // The first scene of the build is left out, so HasScene answers false for it when a scene
        // list exists.
        if (all.size() > 1) scenesInBuild.assign(all.begin() + 1, all.end());
    }
}

void GameApplication::GenerateLevelList(std::optional<std::vector<std::string>> list) {
    levelList = std::move(list);
    UpdateLevelList();
    KeepPositionOnPlayingLevel();
}

// Finds the level on screen again after the play order was rebuilt, as its position may have
// shifted. If it is gone, the position is only clamped: position 5 with 3 levels left becomes 2.
void GameApplication::KeepPositionOnPlayingLevel() {
    if (playingLevel.empty() || HasTestLevel() || !levelList) return;
    for (size_t pos = 0; pos < levelIndices.size(); ++pos) {
        if ((*levelList)[levelIndices[pos]] == playingLevel) {
            levelIndexPos = static_cast<int>(pos);
            return;
        }
    }
    // The level is gone from the play order: its win is still recorded (NextLevel), and the
    // position must not point past what is left unless nothing is left.
    levelIndexPos = std::min(levelIndexPos, std::max(static_cast<int>(levelIndices.size()) - 1, 0));
}

void GameApplication::UpdateLevelList() {
    if (!levelList) {
        // A configuration without levels leaves nothing to play: no stale play order survives it.
        levelHashList.reset();
        levelIndices.clear();
        numPlayedLevels = 0;
        return;
    }
    levelIndices.clear();
    numPlayedLevels = 0;
    levelHashList.emplace();
    levelHashList->reserve(levelList->size());
    for (size_t i = 0; i < levelList->size(); ++i) {
        // Completion follows the level's name, not its place, so reordering the list loses no
        // progress. Hashes of levels no longer listed stay saved.
        const LevelHash hash = LevelHash::Of((*levelList)[i]);
        levelHashList->push_back(hash);
        if (savedLevelHashes.count(hash)) ++numPlayedLevels;
        else levelIndices.push_back(static_cast<int>(i));
    }
    // With 10 levels of which 4 are completed, 6 remain and this is 5, so position 0 is shown as
    // level 5 and position 2 as level 7.
    startLevelNumber = static_cast<int>(levelList->size() - levelIndices.size()) + 1;
}

void GameApplication::LoadData() {
    savedLevelHashes.clear();
    const std::filesystem::path file = ProgressFile(GetWorld());
    std::error_code ec;
    // No file simply means no progress yet; it is not reported as an error.
    if (file.empty() || !std::filesystem::exists(file, ec)) return;
    std::string bytes, error;
    if (!platform::ReadFileBytes(file, bytes, &error)) return KeepAside(file, error);
    // What Decode had stored before it failed is not cleared, and the log in KeepAside gives its
    // count.
    if (!LevelProgress::Decode(bytes, savedLevelHashes, error)) KeepAside(file, error);
}

// Renaming moves the unreadable file out of the way of the next SaveData, which would otherwise
// replace it.
void GameApplication::KeepAside(const std::filesystem::path& file, const std::string& why) {
    std::filesystem::path aside = file;
    aside += CORRUPT_FILE_SUFFIX;
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    Tarvex::Logger::Error(file.string() + ": " + why + "; " +
                              (error ? "could not keep it aside (" + error.message() + ")"
                                     : "kept it as " + aside.string()) +
                              "; " + std::to_string(savedLevelHashes.size()) + " completed level(s) read",
                          EXCEPTION_TAG);
}

// Writes the whole set each time, so a win whose save failed is included in the next save that
// succeeds. Success is reported to SaveStatus as well as failure.
bool GameApplication::SaveData() {
    const std::string bytes = LevelProgress::Encode(savedLevelHashes);
    std::string error;
    const std::filesystem::path file = ProgressFile(GetWorld());
    bool saved = false;
    if (file.empty()) error = SAVED_FILE_NAME + ": this world has no data folders";  // logged by ProgressFile
    else if (!(saved = platform::WriteFileAtomic(file, bytes, &error))) Tarvex::Logger::Error(error, EXCEPTION_TAG);
    if (engine::World* world = GetWorld()) platform::SaveStatus::Of(*world).Report(SAVED_FILE_NAME, saved, error);
    return saved;
}

std::string GameApplication::GetLevelName() const {
    if (HasTestLevel()) return testLevelName;
    if (levelIndexPos < 0 || !levelList || levelList->empty()) return {};
    // Past the end of the play order, the last level of the full list is repeated, whether or not
    // it was completed earlier.
    if (levelIndexPos >= static_cast<int>(levelIndices.size())) return levelList->back();
    return (*levelList)[levelIndices[levelIndexPos]];
}

int GameApplication::GetLevelNumber() {
    const int listLength = levelList ? static_cast<int>(levelList->size()) : 0;
    if (HasTestLevel()) {
        if (testLevelNumber != -1) return testLevelNumber;
        // A test level without a number gets a random one, drawn anew on each call, so two calls
        // may differ.
        return listLength < 2 ? 1 : Rand().RangeInt(1, listLength - 1);
    }
    if (levelIndexPos < static_cast<int>(levelIndices.size())) return levelIndexPos + startLevelNumber;
    return listLength;
}

// Counts from 1 in the full list: a play order entry of 7 gives 8. Returns -1 for a test level or
// before the sequence has started.
int GameApplication::GetLevelIndex() const {
    if (HasTestLevel() || levelIndexPos < 0) return -1;
    if (levelIndexPos >= static_cast<int>(levelIndices.size())) return levelList ? static_cast<int>(levelList->size()) : 0;
    return levelIndices[levelIndexPos] + 1;
}

// Also true when the play order is empty.
bool GameApplication::IsAtEndLevel() const { return levelIndexPos >= static_cast<int>(levelIndices.size()) - 1; }

bool GameApplication::NextLevel() {
    const int count = static_cast<int>(levelIndices.size());
    if (isDebugMode) {
        // In debug mode a test level spans two calls: the first marks it as being played, the next
        // clears it.
        if (isAtTestLevel) ClearTestLevel();
        else if (!testLevelName.empty()) isAtTestLevel = true;
        if (levelIndexPos >= count - 1) {
            // Debug runs start over from the first level with all progress forgotten.
            ForgetProgress(0);
            return true;
        }
    }
    if (levelIndexPos >= count) return false;
    const int p = levelIndexPos;
    // Taking the name out also empties the field, so the same name cannot be matched again by a
    // later call.
    const std::string played = std::exchange(playingLevel, std::string());
    // Example outside debug mode: A is won and B is being played when the list becomes A, C. Only
    // C is left in the order and the position is clamped to 0. B's win is saved under its own
    // hash, and the position stays on C instead of skipping it.
    if (p >= 0 && levelList && !played.empty() && !HasTestLevel() && (*levelList)[levelIndices[p]] != played) {
        // A configuration took the level out of the list while it was played: the win is its own,
        // and the position already stands on a level not yet played.
        savedLevelHashes.insert(LevelHash::Of(played));
        SaveData();
        return levelIndexPos < count;
    }
    levelIndexPos = p + 1;
    // A position of -1 means that nothing was played yet: the first call only steps to 0 and
    // records no win.
    if (p >= 0 && levelHashList) {
        savedLevelHashes.insert((*levelHashList)[levelIndices[p]]);
        SaveData();
    }
    // The sum counts levels completed before the order was built plus steps made since: 4 earlier
    // and position 3 make 7. The flag is stored before the view is pushed, so the request is not
    // repeated in later runs.
    if (!hasShowRatingGame && levelIndexPos + numPlayedLevels >= RatingMinLevel) {
        hasShowRatingGame = true;
        Tarvex::OfflineData(GetWorld()).SetBool(HAS_SHOW_RATE, true);
        if (UIManager* ui = UIManager::Instance()) ui->PushView(RATE_VIEW, UILayer::OVERLAY);
    }
    if (!hasRegisteredPN && levelIndexPos + numPlayedLevels >= PushNotificationMinLevel) {
        hasRegisteredPN = true;
        if (Events::BasicEvent* channel = pushNotificationEvent.Get()) channel->Raise();
    }
    // False means the play order is used up.
    return levelIndexPos < static_cast<int>(levelIndices.size());
}

void GameApplication::EnableDebugMode() {
    if (isDebugMode) return;
    isDebugMode = true;
    ClearTestLevel();
    // The console is created once and kept for later use.
    if (!terminal) {
        engine::Node* node = GetNode()->CreateChild("Terminal");
        terminal = node->AddComponent<platform::Console>();
    }
    if (Events::BasicEvent* channel = debugModeEvent.Get()) channel->Raise();
}

// The number -1 stands for no fixed number. Resetting isAtTestLevel makes the next debug NextLevel
// enter the test level rather than clear it.
void GameApplication::SetTestLevel(std::string name, int number) {
    testLevelName = std::move(name);
    testLevelNumber = number;
    isAtTestLevel = false;
}

void GameApplication::ClearTestLevel() {
    isAtTestLevel = false;
    testLevelNumber = -1;
    testLevelName.clear();
}

// The hashes must be cleared before the list is rebuilt, so that all its levels return to the play
// order. The position is taken as given, without a range check.
void GameApplication::ForgetProgress(int position) {
    levelIndexPos = position;
    savedLevelHashes.clear();
    SaveData();
    UpdateLevelList();
}

// The zero-based counterpart of GetLevelIndex; it ignores test levels and stops at the last list
// entry.
int GameApplication::PositionListIndex() const {
    if (levelIndexPos < 0 || !levelList || levelList->empty()) return -1;
    if (levelIndexPos >= static_cast<int>(levelIndices.size())) return static_cast<int>(levelList->size()) - 1;
    return levelIndices[levelIndexPos];
}

bool GameApplication::StepBack() {
    if (levelIndexPos <= 0) return false;
    // NextLevel adds one again, so going from 5 to 3 leads to 4. From 1 it goes to -1, and the
    // next call starts at 0. Saved wins are kept.
    levelIndexPos -= 2;
    // The level being played is not the one the next win records: that is the one two back.
    playingLevel.clear();
    return true;
}

bool GameApplication::HasScene(const std::string& name) const {
    // Without a scene list nothing can be ruled out, so each name is accepted.
    if (!hasSceneList) return true;
    for (const auto& s : scenesInBuild)
        if (s == name) return true;
    return false;
}


void GameApplication::Describe(engine::TypeBuilder& t) {
    t.Field<&GameApplication::pushNotificationEvent>("pushNotificationEvent")
        .Field<&GameApplication::debugModeEvent>("debugModeEvent")
        .Field<&GameApplication::hasPoop>("hasPoop")
        .Field<&GameApplication::PushNotificationMinLevel>("PushNotificationMinLevel")
        .Field<&GameApplication::RatingMinLevel>("RatingMinLevel")
        .Field<&GameApplication::isShowAds>("isShowAds");
}

ENGINE_REGISTER_COMPONENT(GameApplication, "GameApplication")
