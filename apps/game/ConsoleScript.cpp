/*
 * Hands the launcher's console line to the game's console once a level has begun, and after each
 * frame copies the console's new answers to the output.
 */
#include "ConsoleScript.h"

#include "platform/console/Console.h"
#include "shell/boot/BootExt.h"
#include "shell/host/GameView.h"
#include "shell/level/GameApplication.h"

void ConsoleScript::AfterFrame() {
    if (!debug) return;
    platform::Console* console = GameApplication::Instance(world).terminal.Get();
    if (!console) return;
    if (!ran && !line.empty()) {
        const auto* boot = dynamic_cast<BootExt*>(Boot::Instance());
        const GameView* host = boot ? boot->gameView.Get() : nullptr;
        if (!host || host->LevelsBegun() == 0) return;
        // Set before the call, so the line is executed once whatever it does.
        ran = true;
        console->Execute(line);
    }
    bool wrote = false;
    for (const platform::ConsoleEntry& entry : console->Log().Entries(printed)) {
        // Moves on for entries that are filtered out below too, so they are not looked at again
        // next frame.
        printed = entry.sequence;
        using Type = platform::ConsoleEntryType;
        if (entry.type != Type::INPUT && entry.type != Type::SHELL && entry.type != Type::SHELL_ERROR) continue;
        std::fprintf(out, "console: %s\n", entry.message.c_str());
        wrote = true;
    }
    // A script reading the window run's output sees the answers now, not when the buffer fills.
    if (wrote) std::fflush(out);
}
