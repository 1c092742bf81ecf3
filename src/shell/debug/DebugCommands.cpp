/*
 * Implements the commands of the debug console. OnDebugModeEnabled turns ads off, fills the
 * application's console with commands and shows the debug button; the console then calls back into
 * the methods bound here. Commands look up the application, the host view or the money controller
 * when they run instead of keeping pointers, so they can cope with one that is absent. The
 * commands that change level first arrange what comes next and then win the running level, which
 * is what brings the change about.
 */
#include "shell/debug/DebugCommands.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "ads/AdMediation.h"
#include "economy/results/ResultView.h"
#include "economy/money/MetaController.h"
#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "framework/game/BaseGame.h"
#include "platform/console/Console.h"
#include "shell/host/GameView.h"
#include "shell/level/GameApplication.h"
#include "shell/view/UIManager.h"

namespace {

GameApplication* App() { return GameApplication::Instance(); }

// Null without an application or while its terminal is unset, so callers test the result.
platform::Console* Terminal() {
    GameApplication* app = App();
    return app ? app->terminal.Get() : nullptr;
}

// Accepts the text only if all of it is one number. from_chars stops at the first character that
// does not fit, so "12a" would pass as 12 without the test of stop against end. Leading spaces, a
// leading plus and values too large for T are refused as well.
template <class T>
std::optional<T> ParseWhole(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (text.empty() || failure != std::errc() || stop != end) return std::nullopt;
    return value;
}

// from_chars also reads "inf" and "nan" as floats, hence the finite test. Zero is refused because
// the values are the sides of a ratio.
std::optional<float> ParsePositive(const std::string& text) {
    float value = 0;
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (text.empty() || failure != std::errc() || stop != end || !std::isfinite(value) || value <= 0) return std::nullopt;
    return value;
}

// The screens "open" knows, by name: a fixed table, so a typed name never becomes a path.
struct Openable {
    const char* name;
    const char* path;
    UILayer layer;
};
constexpr Openable OPENABLE[] = {
    {"shop", GameView::SHOP_VIEW, UILayer::FOREGROUND},
    {"settings", ResultView::SETTING_VIEW, UILayer::FOREGROUND},
    {"languages", "UI/Views/LanguagesView", UILayer::FOREGROUND},
    {"rate", GameApplication::RATE_VIEW, UILayer::OVERLAY},
    {"update", GameView::UPDATE_VIEW, UILayer::FOREGROUND},
    {"debug", GameView::DEBUG_VIEW, UILayer::FOREGROUND},
    {"console", GameView::DEBUG_VIEW, UILayer::FOREGROUND},  // the debug view with its console shown
};

}  // namespace

void DebugCommands::OnDebugModeEnabled() {
    if (Ads::AdMediation* ads = Ads::AdMediation::Instance()) ads->TurnOffAds();
    // A console that already has commands is left alone, so enabling debug mode again does not
    // register them twice.
    if (platform::Console* console = Terminal(); console && console->Commands().empty()) RegisterCommands(*console);
    if (GameView* host = Host()) host->ShowDebugButton();
}

void DebugCommands::RegisterCommands(platform::Console& console) {
    // The two helpers wrap a member function in the one handler shape the console takes; this one
    // drops the arguments. The closures hold this, so they are good only while the component
    // lives.
    auto none = [this](void (DebugCommands::*run)()) {
        return [this, run](const Args&) { (this->*run)(); };
    };
    auto with = [this](void (DebugCommands::*run)(const Args&)) {
        return [this, run](const Args& args) { (this->*run)(args); };
    };
    // The two numbers are the fewest and the most arguments. The handlers lean on them: GoToLevel
    // reads args[0], and SetResolution args[0] and args[1], without looking at the size.
    console.RegisterCommand("goto", 1, 2, "Go to level", with(&DebugCommands::GoToLevel));
    console.RegisterCommand("next", 0, 0, "Go to next level", none(&DebugCommands::ForceNextLevel));
    console.RegisterCommand("prev", 0, 0, "Go to previous level", none(&DebugCommands::ForcePrevLevel));
    console.RegisterCommand("reset", 0, 0, "Reset game", none(&DebugCommands::ResetGame));
    console.RegisterCommand("clear_save", 0, 0, "Clear save", none(&DebugCommands::ClearSave));
    console.RegisterCommand("whoami", 0, 0, "Get current level's name", none(&DebugCommands::WhoAmI));
    console.RegisterCommand("set_res", 2, 2, "Set resolution", with(&DebugCommands::SetResolution));
    console.RegisterCommand("reset_res", 0, 0, "Reset resolution", none(&DebugCommands::ResetResolution));
    console.RegisterCommand("hide_hud", 0, 0, "Hide HUD", none(&DebugCommands::HideHUD));
    console.RegisterCommand("show_hud", 0, 0, "Show HUD", none(&DebugCommands::ShowHUD));
    console.RegisterCommand("show_mediation", 0, 0, "Show mediation", none(&DebugCommands::ShowMediation));
    console.RegisterCommand("help", 0, 1, "List the commands, or tell one", with(&DebugCommands::Help));
    console.RegisterCommand("open", 1, 1, "Open a screen: shop, settings, languages, rate, update, debug, console",
                            with(&DebugCommands::Open));
    console.RegisterCommand("add_money", 1, 1, "Add money (a negative amount takes it)", with(&DebugCommands::AddMoney));
}

// Null without a UI manager, or when it has no GameView to give for the foreground layer. The HUD
// commands then do nothing, while Open falls back on the UI manager.
GameView* DebugCommands::Host() {
    const UIManager* ui = UIManager::Instance();
    return ui ? ui->GetActiveView<GameView>(UILayer::FOREGROUND) : nullptr;
}

void DebugCommands::Print(const std::string& text) {
    if (platform::Console* console = Terminal()) console->Print(text);
}

// The command must be the bare registered name, since it is also used to look up the help line
// printed under the error.
void DebugCommands::PrintError(const std::string& command, const std::string& text) {
    platform::Console* console = Terminal();
    if (!console) return;
    console->PrintError(command + ": " + text);
    if (const platform::Console::Command* known = console->FindCommand(command))
        console->Print(platform::Console::HelpLine(*known));
}

// Wins the level being played so that the application moves on to what the caller arranged. When
// none is running it says so itself and returns false, and the callers that test the result then
// leave out their own message. The arrangement stays in place for the next win.
bool DebugCommands::WinRunningLevel(const char* command) {
    GameApplication* app = App();
    BaseGame::BaseGame* game = app ? app->GetCurrentGame().Get() : nullptr;
    if (!game || game->runState != BaseGame::BaseGame::RunState::RUNNING) {
        Print(std::string(command) + ": no level is being played; it takes effect at the next win");
        return false;
    }
    game->SetWin();
    return true;
}

void DebugCommands::GoToLevel(const Args& args) {
    GameApplication* app = App();
    if (!app) return;
    const std::string& name = args[0];
    if (!app->HasScene(name)) return PrintError("goto", "the game has no level \"" + name + "\"");
    // The -1 stands when no number was typed. "goto Foo" passes -1 on, "goto Foo 7" passes 7, and
    // "goto Foo 7x" ends in the error, so number holds a value when it is read below.
    std::optional<int> number = -1;
    if (args.size() > 1 && !(number = ParseWhole<int>(args[1])))
        return PrintError("goto", "the level number \"" + args[1] + "\" is not a whole number");
    // Set before the win, so that the level is already chosen when the running one ends.
    app->SetTestLevel(name, *number);
    if (WinRunningLevel("goto")) Print("goto: " + name + " follows this level");
}

void DebugCommands::ForceNextLevel() {
    GameApplication* app = App();
    if (!app) return;
    // With five entries, position 4 is the last and is refused. The size becomes an int before 1
    // is taken off, so an empty list gives -1 and not a huge unsigned number.
    if (app->levelIndexPos >= static_cast<int>(app->levelIndices.size()) - 1)
        return Print("next: this is the last level not yet completed");
    if (WinRunningLevel("next")) Print("next: this level is won; the next one follows");
}

void DebugCommands::ForcePrevLevel() {
    GameApplication* app = App();
    if (!app) return;
    // The step back has to come before the win, which then brings up the level before this one. A
    // false result means there is none, and the running level is left as it is.
    if (!app->StepBack()) return Print("prev: this is the first level");
    if (WinRunningLevel("prev")) Print("prev: this level is won; the one before it follows");
}

void DebugCommands::ResetGame() {
    GameApplication* app = App();
    if (!app) return;
    // Clears a level chosen by an earlier goto, which would otherwise still be waiting. The win
    // comes before the progress is forgotten, so that anything it records at once is forgotten
    // too.
    app->ClearTestLevel();
    WinRunningLevel("reset");
    app->ForgetProgress(-1);
    Print("reset: all progress is forgotten; the first level follows");
}

void DebugCommands::ClearSave() {
    GameApplication* app = App();
    if (!app) return;
    // Unlike ResetGame, this passes the present position in place of -1 and wins nothing, so the
    // running level goes on. Its number is read afterwards and is the new one.
    app->ForgetProgress(app->PositionListIndex());
    Print("clear_save: all progress is forgotten; " + app->GetLevelName() + " goes on as level " +
          std::to_string(app->GetLevelNumber()));
}

void DebugCommands::WhoAmI() {
    if (GameApplication* app = App()) Print(app->GetLevelName());
}

void DebugCommands::ApplyScreen(const char* command, glm::ivec2 size) {
    engine::Screen* screen = GetWorld()->GetSystem<engine::Screen>();
    if (!screen) return PrintError(command, "this game has no screen to resize");
    screen->SetSize(size.x, size.y);
    Print(std::string(command) + ": the screen is " + std::to_string(size.x) + " x " + std::to_string(size.y));
}

// The arguments are the two sides of a ratio, such as 16 and 9, not pixels. The size in pixels is
// worked out by screenRatio from that ratio and the screen's present size, and no value means
// there is nothing to change.
void DebugCommands::SetResolution(const Args& args) {
    const std::optional<float> width = ParsePositive(args[0]), height = ParsePositive(args[1]);
    if (!width || !height) return PrintError("set_res", "the ratio's two sides must be numbers above 0");
    const engine::Screen* screen = GetWorld()->GetSystem<engine::Screen>();
    if (!screen) return PrintError("set_res", "this game has no screen to resize");
    const std::optional<glm::ivec2> size = screenRatio.SetResolution(*width, *height, {screen->Width(), screen->Height()});
    if (!size) return Print("set_res: the screen has that ratio already");
    ApplyScreen("set_res", *size);
}

void DebugCommands::ResetResolution() {
    // Takes no size, so what the screen goes back to is what screenRatio kept from SetResolution.
    const std::optional<glm::ivec2> size = screenRatio.ResetResolution();
    if (!size) return Print("reset_res: no other resolution was set");
    ApplyScreen("reset_res", *size);
}

void DebugCommands::HideHUD() {
    if (GameView* host = Host()) host->EnableHUD(false);
}

void DebugCommands::ShowHUD() {
    if (GameView* host = Host()) host->EnableHUD(true);
}

void DebugCommands::ShowMediation() {
    if (Ads::AdMediation* ads = Ads::AdMediation::Instance()) ads->ShowMediationDebugger();
    else Print("show_mediation: the game has no ads");
}

// Speaks to the console directly: a name that is unknown has no help line to show, so the whole
// list follows the error.
void DebugCommands::Help(const Args& args) {
    platform::Console* console = Terminal();
    if (!console) return;
    if (args.empty()) return console->PrintCommandList();
    if (const platform::Console::Command* command = console->FindCommand(args[0]))
        return console->Print(platform::Console::HelpLine(*command));
    console->PrintError("help: no command \"" + args[0] + "\"");
    console->PrintCommandList();
}

void DebugCommands::Open(const Args& args) {
    for (const Openable& view : OPENABLE) {
        if (args[0] != view.name) continue;
        GameView* host = Host();
        // The "console" row shares its path with "debug", so it is told apart by the typed name,
        // and that test must come before the one on the path.
        if (host && args[0] == "console") host->OpenConsole();
        else if (host && view.path == std::string(GameView::DEBUG_VIEW)) host->ShowDebugView();
        else if (host && view.layer == UILayer::FOREGROUND) host->PushPausing(view.path);
        else if (UIManager* ui = UIManager::Instance()) ui->PushView(view.path, view.layer);
        return Print("open: " + args[0]);
    }
    PrintError("open", "no screen \"" + args[0] + "\"");
}

void DebugCommands::AddMoney(const Args& args) {
    const std::optional<int64_t> amount = ParseWhole<int64_t>(args[0]);
    if (!amount) return PrintError("add_money", "\"" + args[0] + "\" is not a whole number");
    MetaController* meta = MetaController::Instance();
    if (!meta) return PrintError("add_money", "the game has no money");
    // A minus sign is read as part of the number, so "-50" takes 50 away. The balance printed next
    // is read back from the controller, not worked out here.
    meta->AddMoney(*amount);
    Print("add_money: the balance is " + std::to_string(meta->Money()));
}

void DebugCommands::Describe(engine::TypeBuilder& t) {
    t.Operation<&DebugCommands::OnDebugModeEnabled>("OnDebugModeEnabled");
}

ENGINE_REGISTER_COMPONENT(DebugCommands, "DebugCommands")
