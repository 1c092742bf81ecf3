#pragma once
// The debug tools' commands: when debug mode turns on (the application's debug-mode channel calls
// OnDebugModeEnabled), ads go, the console's commands are registered, and the level host shows its
// debug button. One component of the application scene.
//
// Commands (arguments; what they do):
//   goto NAME [NUMBER]  the level NAME (shown as level NUMBER) after this level, which is won now
//   next                wins this level, so the next one follows (not at the last level)
//   prev                wins this level so that the one before it follows (not at the first)
//   reset               forgets all progress and wins this level: the first level follows
//   clear_save          forgets all progress; this level goes on and is counted from the list's start
//   whoami              the name of the level played now
//   set_res W H         emulates a screen of ratio W:H (ScreenRatio); reset_res gives the real one back
//   hide_hud, show_hud  the level host's HUD
//   show_mediation      the ad-mediation SDK's debugging screen
//   help [COMMAND]      every command, or one
//   open VIEW           a screen: shop, settings, languages, rate, update, debug or console
//   add_money AMOUNT    adds (or, negative, takes) money, within the balance's limits
// The level commands end nothing while no level runs: what they set waits for the next win.
#include <string>
#include <vector>

#include "shell/debug/ScreenRatio.h"
#include "shell/singleton/Singletons.h"

class GameView;
namespace engine {
class TypeBuilder;
}
namespace platform {
class Console;
}

class DebugCommands : public Tarvex::Utilities::SingletonComponent<DebugCommands> {
public:
    using Args = std::vector<std::string>;

    ScreenRatio screenRatio;

    void OnDebugModeEnabled();

    void GoToLevel(const Args& args);
    void ForceNextLevel();
    void ForcePrevLevel();
    void ResetGame();
    void ClearSave();
    void WhoAmI();
    void SetResolution(const Args& args);
    void ResetResolution();
    void HideHUD();
    void ShowHUD();
    void ShowMediation();
    void Help(const Args& args);
    void Open(const Args& args);
    void AddMoney(const Args& args);

    static void Describe(engine::TypeBuilder& t);

private:
    void RegisterCommands(platform::Console& console);
    // The level host on the foreground layer, or null.
    static GameView* Host();
    // Ends the level played now as a win; false (saying so) when none runs.
    bool WinRunningLevel(const char* command);
    void Print(const std::string& text);
    void PrintError(const std::string& command, const std::string& text);
    void ApplyScreen(const char* command, glm::ivec2 size);
};
