#pragma once
// The boot of this game: Boot plus the progress file (read when booting starts), the level list and
// the application's switches from every configuration, the level host (pushed at the end of the
// splash, which starts loading the first level), and at the end the first level let go and the music.
#include "engine/core/Object.h"
#include "shell/boot/Boot.h"

class GameView;

class BootExt : public Boot {
public:
    static constexpr const char* GAME_VIEW = "UI/Views/GameView";

    engine::Ref<GameView> gameView;  // the level host once it is on screen

    static void Describe(engine::TypeBuilder& t) { Boot::Describe(t); }

protected:
    void OnGameConfigResponse(const Tarvex::GameConfig& config) override;
    engine::Task PushGameView() override;
    void OnStartBooting() override;
    void OnEndBooting() override;
};
