#pragma once
// The whole game in a test: the world the launcher makes (GameWorld: files in a scratch folder, the
// stand-ins, HTTP) with the application scene loaded, so its boot brings everything up. Time is
// virtual: frames of 1/64 s, so times add up exactly; online runs also sleep a little per frame,
// since their replies come over real loopback sockets.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "framework/game/BaseGame.h"
#include "services/tracking/Tracking.h"
#include "services/tracking/TrackingManager.h"
#include "shell/boot/BootExt.h"
#include "shell/boot/GameWorld.h"
#include "shell/boot/StandInPlatform.h"
#include "shell/host/GameView.h"
#include "shell/level/GameApplication.h"
#include "support/CapturedLog.h"
#include "support/ScratchFolder.h"

class GameRig {
public:
    static constexpr float FRAME = 1.0f / 64;

    explicit GameRig(std::optional<Tarvex::GameInfo> gameInfo = std::nullopt, bool online = false) {
        GameWorldSetup setup;
        setup.privateFolder = folder.Path();
        setup.readOnlyFolder = GAME_DATA_DIR;
        setup.gameInfo = std::move(gameInfo);
        setup.online = online;
        this->online = online;
        game = GameWorld::AddTo(world, std::move(setup));
        std::string error;
        EXPECT_NE(game.scenes->LoadScene(GameWorld::APP_SCENE, &error), nullptr) << error;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Tick(FRAME);
            if (online) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(s / FRAME + 0.5)); }
    template <class F>
    bool Until(F done, double limitSeconds = 60) {
        for (double waited = 0; waited < limitSeconds; waited += FRAME) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    double Now() const { return world.GetTime().unscaledTime; }

    BootExt* Boot() const { return dynamic_cast<BootExt*>(::Boot::Instance()); }
    GameView* Host() const { return Boot() ? Boot()->gameView.Get() : nullptr; }
    GameApplication* App() const { return GameApplication::Instance(); }
    BaseGame::BaseGame* Game() const { return App() ? App()->GetCurrentGame().Get() : nullptr; }
    platform::ScriptedAdMediation& Ads() const { return game.standIns->ads; }
    // Until the host has begun its `count`-th level since the start.
    bool UntilLevelBegun(int count, double limitSeconds = 60) {
        return Until([&] { return Host() && Host()->LevelsBegun() >= count; }, limitSeconds);
    }
    // The names of the events tracking holds (offline nothing is sent).
    std::vector<std::string> Tracked() {
        std::vector<std::string> names;
        if (auto* tracking = Tarvex::SDK::Tracking::Of(&world))
            for (const auto& event : tracking->GetQueue()) names.push_back(event.eventName);
        return names;
    }
    int CountTracked(const std::string& name) {
        int n = 0;
        for (const std::string& tracked : Tracked()) n += tracked == name;
        return n;
    }

    CapturedLog log;
    ScratchFolder folder;
    engine::World world;
    GameWorld game;
    bool online = false;
};
