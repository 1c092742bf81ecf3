/*
 * Plays one level after another: it loads a level's scene, starts the game found in it, polls for
 * its end, and moves on or repeats. The state goes from PREPARE to RUN in BeginLevel, to SHOW_ICON
 * when the game has ended, and after a win to RESULT; a loss loads again straight from SHOW_ICON.
 * Loading has two halves: DelayLoadLevel starts it with activation held back, and the
 * DelayLoadLevelEnd task swaps the levels. The application holds the current game and the place in
 * the level list, which RecordWin advances before the results appear.
 */
#include "shell/host/GameView.h"

#include <algorithm>
#include <cctype>

#include "ads/AdMediation.h"
#include "audio/HapticFeedback.h"
#include "audio/SoundSystem.h"
#include "economy/results/CharacterHome.h"
#include "economy/results/ResultView.h"
#include "economy/shop/ItemBlock.h"
#include "economy/money/MetaController.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "framework/game/BaseGame.h"
#include "localization/LanguageText.h"
#include "localization/Localization.h"
#include "localization/TextIds.h"
#include "platform/storage/SaveStatus.h"
#include "services/tracking/EventsDef.h"
#include "services/tracking/Tracking.h"
#include "services/version/NewVersionChecker.h"
#include "shell/frametasks/DelayRun.h"
#include "shell/level/GameApplication.h"
#include "shell/debug/DebugView.h"
#include "shell/persistence/Logger.h"
#include "shell/view/UIManager.h"

namespace {

using EventsDef = Tarvex::SDK::EventsDef;

std::string Upper(std::string text) {
    // The lambda takes an unsigned char because std::toupper is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

GameApplication* App() { return GameApplication::Instance(); }

}  // namespace

// ---------------------------------------------------------------- view

void GameView::OnLoaded() {
    UIView::OnLoaded();
    if (CharacterHome* home = CharacterHome::Find(GetWorld())) home->OnHideChar();
    if (ResultIcon* icon = resultIcon.Get()) {
        icon->OnFinishPlaying = [this] { OnFinishPlayingResultIcon(); };
        icon->SetActive(false);
    }
    levelName.clear();
    loadingLevelName.clear();
    isReady = false;
    state = State::PREPARE;
    gameResult = GameResult::UNKNOWN;
    // The view itself is the key of this registration; OnUnloaded removes it with the same key,
    // since the callback captures a bare `this`.
    if (Ads::AdMediation* ads = Ads::AdMediation::Instance())
        ads->RegisterRewardedLoadedCallback(this, [this] { OnRewardedVideoLoaded(); });
    SetSkipButton(false);
    SetShown(objShopButton, false);
    SetShown(debugButton, false);
    if (const GameApplication* app = App(); app && app->IsDebugMode()) {
        ShowDebugButton();
        SetSkipButton(true);
    }
    UpdateSaveWarning();
}

void GameView::OnUnloaded() {
    if (Ads::AdMediation* ads = Ads::AdMediation::Instance()) ads->UnRegisterRewardedLoadedCallback(this);
    // The icon's callback captures a bare `this` as well, so it must be gone before the view is.
    if (ResultIcon* icon = resultIcon.Get()) icon->OnFinishPlaying = nullptr;
    UIView::OnUnloaded();
}

void GameView::OnUpdate() {
    // Comes before the animation check so that a failing save is shown during transitions too.
    UpdateSaveWarning();
    if (IsInAnimation()) return;
    WatchFirstTouch();
    // The delay counts only frames in which the view is not animating, and it starts again
    // whenever SetSkipButton(false) is called.
    if (!isTimeReadyShowSkip) {
        currentTimeShowSkip += Time().deltaTime;
        if (currentTimeShowSkip > TIMESHOWSKIP) isTimeReadyShowSkip = true;
    }
    // Both conditions are needed, a rewarded video ready and the delay over, in whichever order
    // they come; isShowSkip keeps the trigger from being sent again every frame.
    if (isSkipCanShow && isTimeReadyShowSkip && !isShowSkip) {
        if (engine::Animator* skip = _skipAnimator.Get()) skip->SetTrigger("show");
        isShowSkip = true;
    }
    if (state != State::RUN) return;
    GameApplication* app = App();
    BaseGame::BaseGame* game = app ? app->GetCurrentGame().Get() : nullptr;
    if (!game) {
        gameResult = GameResult::LOSE;
    } else {
        // A running game ends the update here. Once it has ended, the code below runs once,
        // because SetState leaves RUN.
        if (!game->HasEnd()) return;
        HideDialog();
        const bool won = game->HasWon();
        gameResult = won ? GameResult::WIN : GameResult::LOSE;
        HapticFeedback::Generate(GetWorld(), won ? UIFeedbackType::Success : UIFeedbackType::Error);
        if (SoundSystem* sound = SoundSystem::Instance())
            sound->PlaySFX(won ? ExSoundIDs::SFX_LEVEL_COMPLETED : ExSoundIDs::SFX_LEVEL_FAILED);
        // The win is recorded before the icon plays, so by the time the results open the
        // application already names the next level.
        if (won) RecordWin();
    }
    SetState(State::SHOW_ICON);
}

void GameView::WatchFirstTouch() {
    // Set by the first touch and cleared by ShowShopButton, so the hiding task starts once for
    // each time the button is shown.
    if (isClick) return;
    const auto* input = GetWorld()->GetSystem<engine::InputSystem>();
    // Pressed this frame, even when released in it too (a quick click within one frame).
    if (!input || !(input->WasPressedThisFrame(0) || input->WasPressedThisFrame(-1))) return;
    isClick = true;
    // Late enough for the touch that opens the shop to reach the button first.
    StartTask(Tarvex::Utils::DelayRun(SHOP_BUTTON_HIDE_SECONDS, [this] { SetShown(objShopButton, false); }));
}

void GameView::ShowShopButton() {
    isClick = false;
    SetShown(objShopButton, true);
    MetaController* meta = MetaController::Instance();
    // The marker appears as soon as the money reaches the unlock price, the exact amount included;
    // without a MetaController it stays hidden.
    SetShown(objWarning, meta && meta->Money() >= ItemBlock::UNLOCKPRICE);
}

void GameView::UpdateSaveWarning() {
    const platform::SaveStatus* saves = GetWorld() ? GetWorld()->Service<platform::SaveStatus>() : nullptr;
    const bool failing = saves && saves->IsFailing();
    // This runs every frame, so SetActive is called only when the state really changes. A missing
    // world or save service counts as not failing.
    if (engine::Node* warning = objSaveWarning.Get(); warning && warning->ActiveSelf() != failing)
        warning->SetActive(failing);
}

// ---------------------------------------------------------------- states

void GameView::RecordWin() {
    GameApplication* app = App();
    if (!app) return;
    // Name, index and end text must be read before NextLevel below moves the application on; read
    // afterwards, they would describe the level to come instead of the one just won.
    completedLevelName = app->playingLevel.empty() ? app->GetLevelName() : app->playingLevel;
    completedLevelIndex = app->GetLevelIndex();
    endContentID = app->IsAtEndLevel() ? END_OF_LIST_TEXT : TextIds::EndTextId(completedLevelName);
    app->NextLevel();
}

void GameView::SetState(State newState) {
    // Setting the current state again does nothing, so the entry actions below, such as the
    // tracking event and the pushed results screen, happen once per change.
    if (newState == state) return;
    if (state == State::SHOW_ICON)
        if (ResultIcon* icon = resultIcon.Get()) icon->SetActive(false);
    state = newState;
    if (state == State::SHOW_ICON) {
        SetShown(objShopButton, false);  // the level is over: the shop comes with the results
        if (ResultIcon* icon = resultIcon.Get()) {
            icon->SetActive(true);
            icon->PlayAnimation(gameResult == GameResult::WIN);
        }
    } else if (state == State::RESULT) {
        Tarvex::Logger::Important("Completed Level " + completedLevelName);
        Tarvex::SDK::Tracking::Send(GetWorld(),
                                    std::string(EventsDef::COMPLETED_LEVEL) + "_" + std::to_string(completedLevelIndex),
                                    completedLevelName);
        // The next level starts loading while the results come up, which hides the loading time.
        // This only starts the load; OnResultViewLoaded starts the task that finishes it.
        if (GameApplication* app = App()) DelayLoadLevel(app->GetLevelName());
        UIManager* ui = UIManager::Instance();
        // Without a UI manager the null view takes the same route as a results screen that failed
        // to load, so the next level still comes.
        if (!ui) return OnResultViewLoaded(nullptr);
        ui->PushView(RESULT_VIEW, UILayer::FOREGROUND, [view = engine::Ref<GameView>(this)](UIView* pushed) {
            if (GameView* self = view.Get()) self->OnResultViewLoaded(pushed);
        });
    }
}

void GameView::OnFinishPlayingResultIcon() {
    // An animation that finishes after the state has moved on must not start another load.
    if (state != State::SHOW_ICON) return;
    if (gameResult == GameResult::WIN) {
        SetState(State::RESULT);
        return;
    }
    HideDialog();
    // A loss has not advanced the list, so GetLevelName still gives the level just played.
    if (GameApplication* app = App()) LoadLevel(app->GetLevelName());
}

void GameView::OnResultViewLoaded(UIView* view) {
    // The cast gives null both for a missing view and for a view of another type; the load is then
    // finished without waiting for a button.
    auto* results = dynamic_cast<ResultView*>(view);
    // Without a results screen (its template is missing) the game still goes on to the next level.
    if (IsLoadingLevel()) StartTask(DelayLoadLevelEnd(engine::Ref<ResultView>(results), results != nullptr));
    if (!results) return;
    results->ShowEndText(endContentID);
    results->SetEndLevel(endContentID == END_OF_LIST_TEXT);
}

// ---------------------------------------------------------------- loading

void GameView::Begin() {
    GameApplication* app = App();
    if (!app) return;
    // Reset before the name is read on the next line, since the name depends on the position in
    // the list.
    app->levelIndexPos = 0;
    LoadLevel(app->GetLevelName());
}

void GameView::LoadLevel(const std::string& name) {
    if (IsLoadingLevel()) return;
    DelayLoadLevel(name);
    // StartLoading gives up when there is no scene manager or no scene name; then there is no
    // operation for the finishing task to wait on.
    if (!IsLoadingLevel()) return;
    // A level left while it runs (a replay) is paused: it cannot end, and win, while its
    // replacement loads.
    GameApplication* app = App();
    // A game that has ended or is already paused is left as it is.
    if (BaseGame::BaseGame* leaving = app ? app->GetCurrentGame().Get() : nullptr;
        leaving && !leaving->HasEnd() && !leaving->IsPause())
        leaving->OnPauseGame(true);
    StartTask(DelayLoadLevelEnd({}, false));
}

void GameView::DelayLoadLevel(const std::string& name) {
    if (IsLoadingLevel()) return;
    GameApplication* app = App();
    // The requested name is recorded even when the fallback scene is loaded in its place below.
    // RecordWin later uses it as the completed level's name.
    if (app) app->SetPlayingLevel(name);
    const std::string scene = !app || app->HasScene(name) ? name : app->FallbackLevel();
    if (scene != name) engine::LogError("GameView: \"" + name + "\" is no level of the game; playing \"" + scene + "\"");
    StartLoading(scene);
}

void GameView::StartLoading(const std::string& scene) {
    auto* scenes = GetWorld()->GetSystem<engine::SceneManager>();
    if (!scenes || scene.empty()) {
        loadError = "no level to load" + std::string(scenes ? "" : " (the world has no scene manager)");
        engine::LogError("GameView: " + loadError);
        return;
    }
    loadingLevelName = scene;
    delayLevelLoadOperation = scenes->LoadSceneAsync(scene);
    // Held back so that the new scene does not come alive beside the old one; DelayLoadLevelEnd
    // allows it once the old level is unloaded.
    delayLevelLoadOperation->allowSceneActivation = false;
}

// Second half of a load, to be started only after StartLoading has set the operation. It waits for
// the data, and with results also for the player to go on, then removes the old level, activates
// the new one and begins its game. withResults is false for replays, for the first level and when
// the results screen could not be shown.
engine::Task GameView::DelayLoadLevelEnd(engine::Ref<ResultView> resultView, bool withResults) {
    // This copy keeps the operation alive across the awaits, so the bare pointer in the wait
    // conditions stays valid even if the member is replaced.
    std::shared_ptr<engine::SceneLoad> load = delayLevelLoadOperation;
    engine::SceneLoad* loading = load.get();
    // Progress of 0.9 is enough here because activation is still held back; the wait after it is
    // allowed asks for isDone alone.
    co_await engine::Until([loading] { return loading->isDone || loading->progress >= 0.9f; });
    if (withResults) {
        if (ResultView* results = resultView.Get()) results->EnableNextButton();
        ResultView* results = resultView.Get();
        // The results view is resolved again after each frame, because it can be destroyed during
        // the wait; the loop then ends and the load goes on.
        while (results && !results->ShouldShowNextLevel()) {
            co_await engine::NextFrame();
            results = resultView.Get();
        }
    }
    // Must be worked out now, while levelName still names the old level. At the first load
    // levelName is empty, so it is no refresh.
    const bool isRefresh = levelName == loadingLevelName;
    // The old level goes before the new one comes, so two games never run side by side.
    GameApplication* app = App();
    if (BaseGame::BaseGame* old = app ? app->GetCurrentGame().Get() : nullptr) {
        old->EndGame(isRefresh);
        app->SetCurrentGame(nullptr);
    }
    if (!levelName.empty()) co_await UnloadLevel(levelName);
    loading->allowSceneActivation = true;
    co_await engine::Until([loading] { return loading->isDone; });
    // Done without a scene means the load failed. The fallback level is tried once, and not at all
    // when it was the fallback itself that failed.
    if (!loading->scene) {
        loadError = "level \"" + loadingLevelName + "\": " + loading->error;
        engine::LogError("GameView: cannot load " + loadError);
        const std::string fallback = app ? app->FallbackLevel() : std::string();
        // The old level is already unloaded, so its name must not stay behind and be unloaded
        // again by the next load.
        levelName.clear();
        if (loadingLevelName != fallback && !fallback.empty()) {
            StartLoading(fallback);
            // StartLoading has made a new operation, so both pointers have to be taken again. Its
            // activation is allowed at once, as no old level is left to remove.
            load = delayLevelLoadOperation;
            loading = load.get();
            loading->allowSceneActivation = true;
            co_await engine::Until([loading] { return loading->isDone; });
        }
    }
    co_await engine::NextFrame();  // the level's components have their first frame before its game begins
    if (withResults) {
        // The results are closed only now, so they cover the swap of the levels; the next step
        // waits until the UI is ready.
        if (ResultView* results = resultView.Get())
            if (UIManager* ui = UIManager::Instance()) ui->PopView(results);
        if (UIManager* ui = UIManager::Instance()) co_await ui->WaitForReady();
    }
    FillBar(0);
    if (engine::Animator* counter = _animNum.Get()) counter->SetTrigger("hide");  // the old level's count
    loadingLevelName.clear();
    BaseGame::BaseGame* game = nullptr;
    if (loading->scene) {
        // Taken from the loaded scene, so after a failure this is the fallback's name and not the
        // one asked for.
        levelName = loading->scene->Name();
        game = loading->scene->FindComponent<BaseGame::BaseGame>();
        if (!game) engine::LogError("GameView: level \"" + levelName + "\" has no game");
    }
    if (app) app->SetCurrentGame(game);
    // OnLoaded sets isReady to false; until it turns true the new game is current but not begun.
    co_await engine::Until([this] { return isReady; });
    // `game` is a bare pointer and may be stale after the wait, so it is compared with the current
    // game before BeginLevel uses that one.
    if (game && app && app->GetCurrentGame().Get() == game) BeginLevel(isRefresh);
    // Starts the skip button's delay afresh for this level and asks again whether a video is
    // ready.
    SetSkipButton(false);
    ShowShopButton();
    Tarvex::SDK::Tracking::Send(GetWorld(),
                                std::string(EventsDef::LEVEL_ATTEMPTS) + "_" + std::to_string(app ? app->GetLevelIndex() : -1),
                                levelName);
    UpdateLevelInfo();
}

// The name is taken by value because the task outlives the call's first step, while the caller's
// levelName may change.
engine::Task GameView::UnloadLevel(std::string name) {
    engine::World* world = GetWorld();
    engine::Scene* scene = world->FindScene(name);
    auto* scenes = world->GetSystem<engine::SceneManager>();
    if (!scene || !scenes) co_return;
    // The roots are switched off one frame before the unload starts, so the old level is inactive
    // while it is being removed.
    for (size_t i = 0; i < scene->RootCount(); ++i) scene->Root(i)->SetActive(false);
    co_await engine::NextFrame();
    // Looked up again because the scene may have gone during that frame, which would leave the old
    // pointer dangling.
    scene = world->FindScene(name);
    if (!scene) co_return;
    std::shared_ptr<engine::SceneUnload> unload = scenes->UnloadSceneAsync(scene);
    engine::SceneUnload* unloading = unload.get();
    co_await engine::Until([unloading] { return unloading->isDone; });
}

void GameView::BeginLevel(bool isRefresh) {
    // The character stands behind the results screen only; the level is played without it.
    if (CharacterHome* home = CharacterHome::Find(GetWorld())) home->OnHideChar();
    // The caller has checked that the application and its current game exist; nothing here checks
    // again.
    GameApplication* app = App();
    BaseGame::BaseGame* game = app->GetCurrentGame().Get();
    // The game gets its view before BeginGame, so it can already use the HUD while it begins.
    game->SetGameView(this);
    game->BeginGame(isRefresh);
    game->SetDialogAction([view = engine::Ref<GameView>(this)](const std::string& text) {
        if (GameView* self = view.Get()) self->TriggerDialog(text);
    });
    SetState(State::RUN);
    ++levelsBegun;
    TriggerDialog();
    // A replay of the same level does not ask about a new version again.
    if (!isRefresh) StartTask(CheckNewVersion());
}

// ---------------------------------------------------------------- buttons

void GameView::RefreshLevel() {
    if (IsLoadingLevel() || state == State::SHOW_ICON) return;
    HideDialog();
    GameApplication* app = App();
    if (!app) return;
    Ads::AdMediation* ads = Ads::AdMediation::Instance();
    // With debug mode on, ads turned off or no mediation, the level restarts at once, without an
    // interstitial.
    if (app->IsDebugMode() || !app->isShowAds || !ads) return LoadLevel(app->GetLevelName());
    // The ad may close much later, so view and application are looked up again then. LoadLevel
    // itself refuses if another load has begun in the meantime.
    ads->ShowInterstitial([view = engine::Ref<GameView>(this)] {
        GameView* self = view.Get();
        GameApplication* application = App();
        if (self && application) self->LoadLevel(application->GetLevelName());
    });
}

void GameView::NextLevel() {
    if (IsLoadingLevel() || state == State::SHOW_ICON) return;
    HideDialog();
    // Only while it is on screen: before its delay (or a video) the button is not there to press.
    if (!isSkipCanShow || !isShowSkip) return;
    // Also clears isShowSkip, so a second press before the button returns is stopped by the check
    // above.
    SetSkipButton(false);
    GameApplication* app = App();
    if (app && app->IsDebugMode()) {
        // Debug mode moves on without a win: RecordWin is not called and no results are shown.
        app->NextLevel();
        LoadLevel(app->GetLevelName());
        return;
    }
    Ads::AdMediation* ads = Ads::AdMediation::Instance();
    if (!ads) return;
    ads->ShowRewardedVideo(
        [view = engine::Ref<GameView>(this)](bool success) {
            if (GameView* self = view.Get()) self->OnEndRewardedVideo(success);
        },
        nullptr);
}

void GameView::OnEndRewardedVideo(bool success) {
    // An unfinished video, or a view that was switched off meanwhile, gives no win.
    if (!success || !IsActiveAndEnabled()) return;
    GameApplication* app = App();
    // The next level is not loaded from here: the game is told it has won, and OnUpdate takes the
    // win up once the game reports its end.
    if (BaseGame::BaseGame* game = app ? app->GetCurrentGame().Get() : nullptr) game->SetWin();
}

void GameView::OnViewShop() {
    if (IsLoadingLevel() || state != State::RUN) return;
    PushPausing(SHOP_VIEW);
}

void GameView::PushPausing(const std::string& path, std::function<void(UIView*)> loaded) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    GameApplication* app = App();
    BaseGame::BaseGame* game = app ? app->GetCurrentGame().Get() : nullptr;
    // Stays empty when the game had ended or was already paused, so closing this view cannot lift
    // a pause that something else set.
    engine::Ref<BaseGame::BaseGame> paused;
    if (game && !game->HasEnd() && !game->IsPause()) {
        game->OnPauseGame(true);
        paused = game;
    }
    ui->PushView(path, UILayer::FOREGROUND, [paused, loaded = std::move(loaded)](UIView* view) {
        // Only the pause this view holds is undone: a level ended or swapped meanwhile stays as it is.
        auto resume = [paused] {
            if (BaseGame::BaseGame* level = paused.Get(); level && level->IsPause()) level->OnPauseGame(false);
        };
        // If the view could not be loaded, nobody will close it, so the game is resumed right
        // away.
        if (!view) return resume();
        view->whenClosed = resume;
        if (loaded) loaded(view);
    });
}

void GameView::ShowDebugButton() { SetShown(debugButton, true); }

void GameView::ShowDebugView() {
    UIManager* ui = UIManager::Instance();
    // One debug view at a time: with one already in the foreground the button does nothing.
    if (!ui || ui->GetActiveView<DebugView>(UILayer::FOREGROUND)) return;
    ui->PushView(DEBUG_VIEW, UILayer::FOREGROUND, [host = engine::Ref<GameView>(this)](UIView* view) {
        if (auto* debug = dynamic_cast<DebugView*>(view)) debug->Init(host.Get());
    });
}

void GameView::OpenConsole() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // An open debug view is reused and only its console panel is shown.
    if (DebugView* open = ui->GetActiveView<DebugView>(UILayer::FOREGROUND)) return open->ShowConsole(true);
    ui->PushView(DEBUG_VIEW, UILayer::FOREGROUND, [host = engine::Ref<GameView>(this)](UIView* view) {
        auto* debug = dynamic_cast<DebugView*>(view);
        if (!debug) return;
        debug->Init(host.Get());
        // Has to follow the view's loading, because DebugView::OnLoaded hides the console panel.
        debug->ShowConsole(true);
    });
}

void GameView::SetSkipButton(bool isActive) {
    // False hides the button and restarts its delay; true leaves both alone. Either way the
    // video's readiness is read again, and OnUpdate decides when the button appears.
    if (!isActive) {
        if (engine::Animator* skip = _skipAnimator.Get()) skip->SetTrigger("hide");
        currentTimeShowSkip = 0;
        isTimeReadyShowSkip = false;
        isShowSkip = false;
    }
    const Ads::AdMediation* ads = Ads::AdMediation::Instance();
    isSkipCanShow = ads && ads->IsRewardedVideoReady();
}

// ---------------------------------------------------------------- HUD

void GameView::FillBar(float percentage) {
    engine::Image* bar = progressBar.Get();
    if (!bar) return;
    // Starts from the fill shown now, so a new value during a running animation does not make the
    // bar jump. Values outside 0 to 1 are clamped: 1.3 fills the bar.
    const float from = bar->fillAmount;
    const float to = std::clamp(percentage, 0.0f, 1.0f);
    engine::Tween::Value(bar->GetNode(), from, to, FILL_SECONDS, [bar = progressBar](float value) {
        if (engine::Image* image = bar.Get()) image->SetFillAmount(value);
    });
}

void GameView::OnUpdateNumber(int number, int total) {
    if (engine::TextLabel* counter = txtNumber.Get()) counter->SetText(std::to_string(number) + "/" + std::to_string(total));
    if (engine::Animator* pop = _animNum.Get()) pop->SetTrigger("show");
}

void GameView::OnAddingMoneyEffect(int num) {
    if (MoneyEffects* effects = moneyEffects.Get()) effects->OnAddingMoneyEffect(num);
}

void GameView::OnAddCoins(int coins) {
    if (MoneyEffects* effects = moneyEffects.Get()) effects->OnAddCoins(coins);
}

void GameView::EnableHUD(bool value) {
    // The title is emptied on hiding and has to be written anew on showing; the rest of the HUD
    // only changes its opacity. isHUDVisible is left to ToggleVisibility.
    if (value) UpdateLevelInfo();
    else if (engine::TextLabel* title = levelTitle.Get()) title->SetText("");
    if (engine::OpacityGroup* hud = hudGroup.Get()) hud->SetAlpha(value ? 1.0f : 0.0f);
}

void GameView::ToggleVisibility() {
    isHUDVisible = !isHUDVisible;
    EnableHUD(isHUDVisible);
    GameApplication* app = App();
    if (BaseGame::BaseGame* game = app ? app->GetCurrentGame().Get() : nullptr) game->ToggleInternalHUD(isHUDVisible);
}

void GameView::UpdateLevelInfo() {
    engine::TextLabel* title = levelTitle.Get();
    GameApplication* app = App();
    if (!title || !app) return;
    const std::string number = std::to_string(app->GetLevelNumber());
    const std::string text = Localization::GetTextWithID("UI_LEVEL");
    // Getting the id itself back means the text is missing, so the English pattern is used: level
    // number 7 gives "LEVEL 7".
    title->SetText(LanguageText::Format(text == "UI_LEVEL" ? "LEVEL {0}" : text, {number}));
}

// ---------------------------------------------------------------- dialog

void GameView::TriggerDialog() {
    const std::string name = Upper(levelName);
    Tarvex::Logger::Important("Start Level " + name);
    if (!dialogContent) return;
    const std::string id = TextIds::IntroTextId(levelName);
    const std::string text = Localization::GetTextWithID(id);
    // A level without an intro of its own shows none rather than its bare text id.
    if (text != id) TriggerDialog(text);
}

void GameView::TriggerDialog(const std::string& text) {
    if (engine::TextLabel* content = dialogContent.Get()) content->SetText(text);
    if (engine::Animator* bubble = dialogAnimator.Get()) bubble->SetTrigger("show");
    // The timer of an earlier text is stopped first; otherwise it would close the new text too
    // soon.
    closeDialogTask.Stop();
    closeDialogTask = StartTask(Tarvex::Utils::DelayRun(dialogTimer, [this] { HideDialog(); }));
}

void GameView::HideDialog() {
    // The task handle doubles as the sign that a dialog is open, so the hide trigger is sent once
    // per dialog however many callers ask. The timer itself ends here too.
    if (!closeDialogTask) return;
    if (engine::Animator* bubble = dialogAnimator.Get()) bubble->SetTrigger("hide");
    closeDialogTask.Stop();
    closeDialogTask = {};
}

// ---------------------------------------------------------------- version

engine::Task GameView::CheckNewVersion() {
    Tarvex::NewVersionChecker* checker = Tarvex::NewVersionChecker::Instance();
    // Waits frame by frame for a check still under way, fetching the checker again each time
    // because it may disappear between frames.
    while (checker && checker->IsChecking()) {
        co_await engine::NextFrame();
        checker = Tarvex::NewVersionChecker::Instance();
    }
    if (!checker || !checker->HasNewVersionOnStore()) co_return;
    checker->ResetChecker();
    // The prompt can come up in the middle of a level, so it pauses the game until it is closed.
    PushPausing(UPDATE_VIEW);
}

void GameView::Describe(engine::TypeBuilder& t) {
    UIView::Describe(t);
    // Members are registered under these strings; running state such as levelName or gameResult is
    // not among them.
    t.Field<&GameView::levelTitle>("levelTitle")
        .Field<&GameView::resultIcon>("resultIcon")
        .Field<&GameView::progressBar>("progressBar")
        .Field<&GameView::dialogAnimator>("dialogAnimator")
        .Field<&GameView::dialogContent>("dialogContent")
        .Field<&GameView::ResetButton>("ResetButton")
        .Field<&GameView::hudGroup>("hudGroup")
        .Field<&GameView::txtNumber>("txtNumber")
        .Field<&GameView::_animNum>("_animNum")
        .Field<&GameView::_skipAnimator>("_skipAnimator")
        .Field<&GameView::moneyEffects>("moneyEffects")
        .Field<&GameView::objSaveWarning>("objSaveWarning")
        .Field<&GameView::debugButton>("debugButton")
        .Field<&GameView::objShopButton>("objShopButton")
        .Field<&GameView::objWarning>("objWarning")
        .Operation<&GameView::RefreshLevel>("RefreshLevel")
        .Operation<&GameView::NextLevel>("NextLevel")
        .Operation<&GameView::OnAddCoins>("OnAddCoins")
        .Operation<&GameView::EnableHUD>("EnableHUD")
        .Operation<&GameView::ToggleVisibility>("ToggleVisibility")
        .Operation<&GameView::HideDialog>("HideDialog")
        .Operation<&GameView::OnViewShop>("OnViewShop")
        .Operation<&GameView::ShowDebugView>("ShowDebugView")
        .Operation<&GameView::OpenConsole>("OpenConsole");
}

ENGINE_REGISTER_COMPONENT(GameView, "GameView")
