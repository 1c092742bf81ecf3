#pragma once
// The debug view ("UI/Views/Debug", foreground layer), opened by the level host's debug button in
// debug mode: the console's log, a command line, and buttons that hide the HUD, reset the game and
// show or hide the console panel.
//
// The log shows the newest entries that fit its lines, the last one at the bottom, each in its
// entry type's console colour (one label a line: our labels draw one colour each). It follows the
// console as it grows.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/TextField.h"
#include "engine/ui/TextLabel.h"
#include "shell/view/UIView.h"

class GameView;

class DebugView : public UIView {
public:
    // --- scene data
    std::vector<engine::Ref<engine::TextLabel>> logLines;  // top to bottom
    engine::Ref<engine::TextField> commandInput;
    engine::Ref<engine::Node> consolePanel;

    // --- state
    engine::Ref<GameView> hud;  // the level host that opened this view
    bool showConsole = false;

    // The level host hands itself over once the view has loaded.
    void Init(GameView* host);
    void UpdateLog();
    void ToggleConsole();
    // Shows or hides the console panel; shown, the command line has the keyboard.
    void ShowConsole(bool shown);
    void ToggleHUD();
    void ResetGame();
    // Runs the command line's text as a console line and empties the line.
    void EnterCommand();
    // The command line's submit (its text), the same as EnterCommand.
    void OnSubmit(const std::string& line);

    void OnLoaded() override;
    void OnUnloaded() override;
    static void Describe(engine::TypeBuilder& t);

private:
    uint32_t logSubscription = 0;
};
