#pragma once
// The level host: the screen that plays the levels, one at a time, for the whole run. It loads each
// level scene in the background, swaps it in, begins its game and watches it; at the end it plays the
// win or lose icon, then reloads the same level (lost) or shows the results screen while the next
// level loads behind it (won). Around the level it shows the title, the progress bar, the counter, a
// dialog bubble with the level's intro, the skip button (offered when a rewarded video is ready) and
// the replay button, plays the money effects mini-games ask for, tells a failed save, and tracks the
// level events.
//
// A win is recorded in the progress file the moment the game ends, before any animation, so a crash
// during the icon or the results screen never loses it.
//
// The shop button (shown when a level begins, gone 0.2 s after the player's first touch in it) opens
// the shop with the level paused until the shop closes; the update prompt pauses it the same way. In
// debug mode a debug button opens the debug view (shell/debug), and the skip needs no video.
//
// Between two levels: the old game ends and its icon plays; after a win the results screen shows
// while the next level loads; once the screen lets go, the old game is ended and its scene unloaded,
// the new scene is activated, the screen is popped, and the new game begins. Only one level load is
// under way at a time; the replay and skip buttons do nothing meanwhile.
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/TextLabel.h"
#include "framework/game/GameHost.h"
#include "shell/host/MoneyEffects.h"
#include "shell/host/ResultIcon.h"
#include "shell/view/UIView.h"

namespace engine {
struct SceneLoad;
}
class ResultView;

class GameView : public UIView, public BaseGame::GameHost {
public:
    enum class State { PREPARE = 0, RUN = 1, SHOW_ICON = 2, RESULT = 3 };
    enum class GameResult { UNKNOWN = 1, WIN = 2, LOSE = 3 };

    static constexpr const char* RESULT_VIEW = "UI/Views/ResultView";
    static constexpr const char* UPDATE_VIEW = "UI/Views/UpdateView";
    static constexpr const char* SHOP_VIEW = "UI/Views/ShopView";
    static constexpr const char* DEBUG_VIEW = "UI/Views/Debug";
    static constexpr float SHOP_BUTTON_HIDE_SECONDS = 0.2f;  // after the first touch of a level
    static constexpr const char* END_OF_LIST_TEXT = "UI_COMEBACKTOMOROW";
    static constexpr float dialogTimer = 5.0f;   // seconds the dialog bubble stays
    static constexpr float TIMESHOWSKIP = 3.0f;  // seconds into a level before the skip may show
    static constexpr float FILL_SECONDS = 0.1f;

    // --- scene data
    engine::Ref<engine::TextLabel> levelTitle;
    engine::Ref<ResultIcon> resultIcon;
    engine::Ref<engine::Image> progressBar;        // filled from the left by the level's progress
    engine::Ref<engine::Animator> dialogAnimator;  // triggers "show", "hide"
    engine::Ref<engine::TextLabel> dialogContent;
    engine::Ref<engine::Button> ResetButton;       // the replay button (bound to RefreshLevel)
    engine::Ref<engine::OpacityGroup> hudGroup;
    engine::Ref<engine::TextLabel> txtNumber;      // the counter "number/total"
    engine::Ref<engine::Animator> _animNum;        // trigger "show"
    engine::Ref<engine::Animator> _skipAnimator;   // triggers "show", "hide"
    engine::Ref<MoneyEffects> moneyEffects;
    engine::Ref<engine::Node> objSaveWarning;      // shown while a save fails
    engine::Ref<engine::Node> debugButton;         // shown in debug mode only
    engine::Ref<engine::Node> objShopButton;       // the in-level shop button (bound to OnViewShop)
    engine::Ref<engine::Node> objWarning;          // on the shop button: the shop is affordable

    // --- state
    State state = State::PREPARE;
    GameResult gameResult = GameResult::UNKNOWN;
    std::string levelName;         // the level scene shown
    std::string loadingLevelName;  // the level scene being loaded; empty when none
    std::shared_ptr<engine::SceneLoad> delayLevelLoadOperation;
    std::string endContentID;      // handed to the results screen
    bool isReady = false;          // set when booting is over: no game begins before
    bool isTimeReadyShowSkip = false;
    float currentTimeShowSkip = 0;
    bool isSkipCanShow = false;
    bool isShowSkip = false;
    bool isHUDVisible = true;
    bool isClick = false;          // the first touch of this level was seen
    // The level won last, as it was when its game ended (the sequence has moved on since).
    std::string completedLevelName;
    int completedLevelIndex = -1;

    // --- what the launcher and the tests watch
    int LevelsBegun() const { return levelsBegun; }
    // The latest level scene that could not be loaded, with the reason; empty while none failed.
    const std::string& LoadError() const { return loadError; }

    // --- boot
    void Begin();
    void SetReady() { isReady = true; }

    // --- levels and buttons
    void LoadLevel(const std::string& name);
    bool IsLoadingLevel() const { return !loadingLevelName.empty(); }
    void RefreshLevel();  // the replay button
    void NextLevel();     // the skip button
    void EnableHUD(bool value);
    void ToggleVisibility();
    void TriggerDialog(const std::string& text);
    void HideDialog();
    void OnAddCoins(int coins);
    // The shop over the level, which is paused until the shop closes.
    void OnViewShop();
    void ShowDebugButton();
    // The debug view over the level (nothing when it is open already); OpenConsole also shows its
    // console with the keyboard on the command line.
    void ShowDebugView();
    void OpenConsole();
    // Pushes a view on the foreground layer with the running level paused until the view closes.
    void PushPausing(const std::string& path, std::function<void(UIView*)> loaded = nullptr);

    // --- GameHost, for the mini-games
    void FillBar(float percentage) override;
    void OnAddingMoneyEffect(int num) override;
    void OnUpdateNumber(int number, int total) override;
    bool IsHUDVisible() const override { return isHUDVisible; }

    // --- view
    void OnLoaded() override;
    void OnUnloaded() override;
    void OnUpdate() override;
    static void Describe(engine::TypeBuilder& t);

private:
    void SetState(State newState);
    void OnFinishPlayingResultIcon();
    void OnResultViewLoaded(UIView* view);
    // Records the win in the progress file and keeps what the results screen will say about it.
    void RecordWin();
    void DelayLoadLevel(const std::string& name);
    void StartLoading(const std::string& scene);
    engine::Task DelayLoadLevelEnd(engine::Ref<ResultView> resultView, bool withResults);
    engine::Task UnloadLevel(std::string name);
    void BeginLevel(bool isRefresh);
    void TriggerDialog();
    void UpdateLevelInfo();
    void SetSkipButton(bool isActive);
    void OnRewardedVideoLoaded() { SetSkipButton(true); }
    void OnEndRewardedVideo(bool success);
    engine::Task CheckNewVersion();
    void UpdateSaveWarning();
    void ShowShopButton();
    void WatchFirstTouch();

    engine::TaskHandle closeDialogTask;
    int levelsBegun = 0;
    std::string loadError;
};
