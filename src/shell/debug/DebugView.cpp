/*
 * Shows the console's log in a fixed set of labels and passes typed lines and button presses on to
 * the console, the level host and the debug commands. While loaded it holds one subscription to
 * the console, and each change redraws the labels from the whole log. Console, host and commands
 * are looked up at each use, so the view also works when one of them is missing.
 */
#include "shell/debug/DebugView.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "platform/console/Console.h"
#include "shell/debug/DebugCommands.h"
#include "shell/host/GameView.h"
#include "shell/level/GameApplication.h"

namespace {

platform::Console* Terminal() {
    GameApplication* app = GameApplication::Instance();
    return app ? app->terminal.Get() : nullptr;
}

glm::vec4 ColourOf(platform::ConsoleEntryType type) {
    const uint32_t rgb = platform::ConsoleLog::ColourOf(type);
    // The colour is packed as 0xRRGGBB: 0xFF8000 gives red 1, green 128 / 255 = 0.502 and blue 0,
    // with full opacity.
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1};
}

}  // namespace

void DebugView::OnLoaded() {
    UIView::OnLoaded();
    ShowConsole(false);
    UpdateLog();
    // An id of 0 means not subscribed, so loading again cannot subscribe twice; the callback holds
    // a Ref because the console may outlive the view.
    if (platform::Console* console = Terminal(); console && !logSubscription)
        logSubscription = console->SubscribeChanged([view = engine::Ref<DebugView>(this)] {
            if (DebugView* self = view.Get()) self->UpdateLog();
        });
}

void DebugView::OnUnloaded() {
    if (platform::Console* console = Terminal(); console && logSubscription) console->UnsubscribeChanged(logSubscription);
    logSubscription = 0;
    UIView::OnUnloaded();
}

void DebugView::Init(GameView* host) { hud = host; }

void DebugView::UpdateLog() {
    const platform::Console* console = Terminal();
    const std::vector<platform::ConsoleEntry> entries =
        console ? console->Log().Entries() : std::vector<platform::ConsoleEntry>{};
    // Kept at the bottom: the newest entry on the last line.
    const size_t shown = std::min(entries.size(), logLines.size());
    const size_t blank = logLines.size() - shown;
    for (size_t i = 0; i < logLines.size(); ++i) {
        engine::TextLabel* line = logLines[i].Get();
        if (!line) continue;
        if (i < blank) {
            line->SetText("");
            continue;
        }
        const platform::ConsoleEntry& entry = entries[entries.size() - shown + (i - blank)];
        line->SetText(entry.message);
        line->color = ColourOf(entry.type);
    }
}

void DebugView::ShowConsole(bool shown) {
    showConsole = shown;
    SetShown(consolePanel, shown);
    if (shown) UpdateLog();
    auto* input = GetWorld() ? GetWorld()->GetSystem<engine::InputSystem>() : nullptr;
    if (input && commandInput) input->Focus(shown ? commandInput.Get() : nullptr);
}

void DebugView::ToggleConsole() { ShowConsole(!showConsole); }

void DebugView::ToggleHUD() {
    if (GameView* host = hud.Get()) host->ToggleVisibility();
}

void DebugView::ResetGame() {
    if (DebugCommands* commands = DebugCommands::Instance()) commands->ResetGame();
}

void DebugView::EnterCommand() {
    engine::TextField* field = commandInput.Get();
    if (!field) return;
    const std::string line = field->text;
    // Emptied before the line runs, so nothing here touches the view after Execute, whatever the
    // command does to it.
    field->SetText("");
    if (platform::Console* console = Terminal()) console->Execute(line);
}

void DebugView::OnSubmit(const std::string&) { EnterCommand(); }

void DebugView::Describe(engine::TypeBuilder& t) {
    UIView::Describe(t);
    t.Field<&DebugView::logLines>("logLines")
        .Field<&DebugView::commandInput>("commandInput")
        .Field<&DebugView::consolePanel>("consolePanel")
        .Operation<&DebugView::ToggleConsole>("ToggleConsole")
        .Operation<&DebugView::ToggleHUD>("ToggleHUD")
        .Operation<&DebugView::ResetGame>("ResetGame")
        .Operation<&DebugView::EnterCommand>("EnterCommand")
        .Operation<&DebugView::OnSubmit>("OnSubmit");
}

ENGINE_REGISTER_COMPONENT(DebugView, "DebugView")
