/*
 * Adds this game's own work to the boot steps: loading progress, applying each configuration to
 * GameApplication, and opening the level host. Each override runs Boot's version first.
 * PushGameView stores the host in gameView, and OnEndBooting later releases it through that
 * reference.
 */
#include "shell/boot/BootExt.h"

#include "audio/SoundSystem.h"
#include "engine/data/TypeRegistry.h"
#include "shell/host/GameView.h"
#include "shell/level/GameApplication.h"
#include "shell/view/UIManager.h"

void BootExt::OnStartBooting() {
    Boot::OnStartBooting();
    GameApplication::Instance(*GetWorld()).LoadData();
}

void BootExt::OnGameConfigResponse(const Tarvex::GameConfig& config) {
    Boot::OnGameConfigResponse(config);
    GameApplication& app = GameApplication::Instance(*GetWorld());
    app.GenerateLevelList(config.levelsData);
    app.PushNotificationMinLevel = config.pushNotificationMinLevel;
    app.RatingMinLevel = config.reviewLevel;
    app.hasPoop = config.hasPoop;
    app.isShowAds = config.showAds;
    app.SetDebugCode(config.debugCode);
}

engine::Task BootExt::PushGameView() {
    co_await Boot::PushGameView();
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    ui->PushView(GAME_VIEW, UILayer::FOREGROUND, [this](UIView* view) {
        // A view of another type casts to null; then neither Begin here nor SetReady at the end is
        // called.
        gameView = dynamic_cast<GameView*>(view);
        if (GameView* host = gameView.Get()) host->Begin();
    });
    // Holds the boot until the UI is ready, so the splash is not popped before then.
    co_await ui->WaitForReady();
}

void BootExt::OnEndBooting() {
    Boot::OnEndBooting();
    if (GameView* host = gameView.Get()) host->SetReady();
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlayBGM(ExSoundIDs::BGM);
}

ENGINE_REGISTER_COMPONENT(BootExt, "BootExt")
