/*
 * Drives a running game level by level from a poll after each frame. AfterFrame first looks for
 * failures, then for a newly begun level, and otherwise acts on the current phase. A begun level
 * gets its bot from PlanBot, OnLevelEnded records how it went, and DriveResults taps through the
 * screens that follow until the host counts the next begin. That begin prints the finished level
 * before its fields are overwritten, so the order inside OnLevelBegun matters. Taps become
 * scripted touches on the input system, and Fail ends the run from whatever phase it is in.
 */
#include "Autoplay.h"

#include <algorithm>
#include <memory>

#include "economy/gift/GiftDisplay.h"
#include "economy/gift/GiftView.h"
#include "economy/money/MetaController.h"
#include "economy/prompts/RateView.h"
#include "economy/prompts/UpdateView.h"
#include "economy/results/ResultView.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "framework/game/BaseGame.h"
#include "framework/game/LevelBots.h"
#include "platform/ads/ScriptedAdMediation.h"
#include "shell/boot/BootExt.h"
#include "shell/host/GameView.h"
#include "shell/level/GameApplication.h"
#include "shell/persistence/OfflineData.h"
#include "shell/view/UIManager.h"

// Holds the bot of the level being played, so a replayed or next level's bot replaces the last one
// instead of piling up beside it.
class Autoplay::BotSlot : public engine::WorldSystem {
public:
    // Destroys the bot held so far. Null leaves the slot registered with the world but idle.
    void Set(std::unique_ptr<engine::WorldSystem> next) { bot = std::move(next); }
    void OnFrameBegin(engine::World& world) override {
        if (bot) bot->OnFrameBegin(world);
    }

private:
    std::unique_ptr<engine::WorldSystem> bot;
};

Autoplay::Autoplay(engine::World& world, engine::InputSystem& input, std::FILE* out, bool oneLevel, Mode mode)
    : world(world), input(input), out(out), oneLevel(oneLevel), mode(mode) {
    bots = world.AddSystem(std::make_unique<BotSlot>());
}

GameView* Autoplay::Host() const {
    // A dynamic_cast of null gives null, so one test covers both a boot that does not exist yet
    // and one of another type.
    auto* boot = dynamic_cast<BootExt*>(Boot::Instance());
    return boot ? boot->gameView.Get() : nullptr;
}

double Autoplay::Seconds() const { return world.GetTime().time; }

// The reason must not be empty: Failed() tests the text, so an empty one would look like a run
// that ended normally.
void Autoplay::Fail(std::string why) {
    failure = std::move(why);
    phase = Phase::DONE;
}

bool Autoplay::AfterFrame() {
    if (phase == Phase::DONE) return false;
    if (const Boot* boot = Boot::Instance(); boot && boot->HasFailed()) {
        Fail(boot->BootError());
        return false;
    }
    GameView* host = Host();
    if (host && !host->LoadError().empty()) {
        Fail("a level failed to load: " + host->LoadError());
        return false;
    }
    // A begin is recognised by the host's counter and not by the phase, so a reload of the same
    // level counts too and restarts its clock. The phase switch sees the new level from the next
    // frame on.
    if (host && host->LevelsBegun() > seenBegins) {
        seenBegins = host->LevelsBegun();
        OnLevelBegun(*host);
        return phase != Phase::DONE;
    }
    switch (phase) {
    case Phase::BOOTING:
        break;
    case Phase::PLAYING:
        if (!host) break;
        // After a lost level without a bot the phase stays PLAYING, so this branch is taken again
        // each frame until the reload shows up as a new begin.
        if (host->state != GameView::State::RUN) {
            OnLevelEnded(*host);
        } else if (AnswerPrompt()) {
            // the level waits under the prompt
        } else if (!hasBot && host->isShowSkip && !skipTapped) {
            // No bot for this level: skip it the way a player can, with a rewarded video.
            const engine::Animator* skip = host->_skipAnimator.Get();
            // Remembered only when the tap was really made; a button that is still disabled is
            // tried again on the next frame.
            skipTapped = skip && Tap(skip->GetNode()->GetComponent<engine::Button>());
        } else if (Seconds() - phaseStart > LEVEL_SECONDS) {
            // With a phaseStart of 12 s the level fails on the first frame past 312 s of game
            // time.
            Fail("level " + std::to_string(number) + " \"" + name + "\" did not end within " +
                 std::to_string(static_cast<int>(LEVEL_SECONDS)) + " s");
        }
        break;
    case Phase::RESULTS:
        // The clock started when the level was won and is not restarted by a gift or a video, so
        // the limit covers everything up to the next level's begin.
        if (Seconds() - phaseStart > RESULTS_SECONDS) Fail("the results screen of \"" + name + "\" did not finish");
        else DriveResults();
        break;
    case Phase::DONE:
        break;
    }
    return phase != Phase::DONE;
}

void Autoplay::OnLevelBegun(GameView& host) {
    GameApplication* app = GameApplication::Instance();
    if (firstPlayableFrame < 0) {
        firstPlayableFrame = world.GetTime().frameCount;
        // An empty list still means one level, the one that has just begun: 12 indices give 12,
        // none gives 1.
        levelsToPlay = oneLevel || !app ? 1 : std::max<int>(1, static_cast<int>(app->levelIndices.size()));
        std::fprintf(out, "boot: level 1 playable at frame %ld (%.2f s of game time); %d level(s) to play\n",
                     firstPlayableFrame, Seconds(), levelsToPlay);
        std::fprintf(out, "%3s  %-12s %-22s %-6s %7s %9s %5s\n", "#", "level", "game", "result", "frames", "money", "gift");
    } else if (phase == Phase::RESULTS) {
        // Must run before the fields below are replaced, as they still describe the finished
        // level.
        PrintLevel();
        // With three levels to play, the third win makes played 3, and the run ends here when a
        // further level begins. That level gets no bot.
        if (played >= levelsToPlay) {
            phase = Phase::DONE;
            return;
        }
    }
    // Without an application the number falls back to the count of begins.
    number = app ? app->GetLevelNumber() : seenBegins;
    name = host.levelName;
    BaseGame::BaseGame* game = app ? app->GetCurrentGame().Get() : nullptr;
    const engine::TypeInfo* type = game ? engine::TypeRegistry::Get().TypeOf(*game) : nullptr;
    gameType = type ? type->name : "?";
    beganFrame = world.GetTime().frameCount;
    skipTapped = false;
    videoWaitStart = -1;
    phaseStart = Seconds();
    phase = Phase::PLAYING;
    PlanBot(host);
}

void Autoplay::PlanBot(GameView& host) {
    GameApplication* app = GameApplication::Instance();
    BaseGame::BaseGame* game = app ? app->GetCurrentGame().Get() : nullptr;
    // Emptied before anything can return, so the last level's bot never acts on this one.
    bots->Set(nullptr);
    hasBot = false;
    if (!game) return;
    std::string error;
    std::unique_ptr<engine::WorldSystem> bot = BaseGame::LevelBots::Make(world, *game, name, error);
    // Has to be read before the move below, which leaves the pointer null.
    hasBot = bot != nullptr;
    if (!hasBot) std::fprintf(stderr, "game: %s; the level is skipped\n", error.c_str());
    // Watching, the bot is made all the same: the level's result says whether it had one.
    if (mode == Mode::PLAY) bots->Set(std::move(bot));
}

void Autoplay::OnLevelEnded(GameView& host) {
    // A reload sets beganFrame anew, so the printed frame count covers the last attempt and not
    // the earlier ones.
    endedFrame = world.GetTime().frameCount;
    const bool levelWon = host.gameResult == GameView::GameResult::WIN;
    // Holds in WATCH mode as well, where hasBot says that a bot could be made and not that it
    // played: a replay that loses such a level fails.
    if (!levelWon && hasBot) {
        result = "LOSE";
        PrintLevel();
        Fail("level " + std::to_string(number) + " \"" + name + "\" was lost by its bot");
        return;
    }
    if (!levelWon) return;  // no bot: it reloads, and the skip is offered again
    result = hasBot ? "WIN" : "SKIP";
    ++played;
    if (hasBot) ++won;
    else ++skipped;
    // The bot goes as soon as the level is won, so it cannot touch the results screens.
    bots->Set(nullptr);
    phase = Phase::RESULTS;
    phaseStart = Seconds();
}

// Keeps no step counter: each call reads the open views anew, makes at most one tap and then waits
// until its touch script has ended. Prompt, gift box and results screen are tried in that order.
void Autoplay::DriveResults() {
    if (mode == Mode::WATCH) return;
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->IsReady() || input.RunningScriptCount() > 0 || AnswerPrompt()) return;
    if (auto* gift = ui->GetActiveView<GiftView>(UILayer::FOREGROUND)) {
        // Returns even when the gift is already accepted, so nothing below it is tapped while its
        // view is still active.
        if (!gift->isAccepted) Tap(gift->btnRewared.Get());
        return;
    }
    auto* results = ui->GetActiveView<ResultView>(UILayer::FOREGROUND);
    if (!results || results->isClick) return;
    const engine::Node* offer = results->objRvDoubleOffer.Get();
    if (!offer || !offer->ActiveInHierarchy()) return;
    const engine::Button* next = results->nextButton.Get();
    const engine::Button* video = results->btnRewared.Get();
    const bool nextShown = next && next->GetNode()->ActiveInHierarchy();
    // The level just won is already counted: after the first the sum is 1 and Next is wanted,
    // after the second it is 2 and the video is. A hidden Next makes the video the choice whatever
    // the sum.
    const bool wantVideo = (won + skipped) % 2 == 0 || !nextShown;
    const bool videoUsable = video && video->IsInteractable();
    if (wantVideo && videoUsable) {
        Tap(video);
        return;
    }
    if (wantVideo && nextShown) {
        // The wait starts on the first frame on which Next is shown but the wanted video cannot be
        // used. Started at 40 s, it lets Next be tapped from 50 s on. OnLevelBegun resets it to -1
        // for the next level.
        if (videoWaitStart < 0) videoWaitStart = Seconds();
        if (Seconds() - videoWaitStart < VIDEO_WAIT_SECONDS) return;
    }
    if (nextShown && next->IsInteractable()) Tap(next);
}

// A prompt covers the screen, so a tap meant for what lies under it would land on the prompt.
bool Autoplay::AnswerPrompt() {
    const UIManager* ui = UIManager::Instance();
    const UIView* prompt = ui ? ui->GetActiveView<RateView>(UILayer::OVERLAY) : nullptr;
    if (!prompt && ui) prompt = ui->GetActiveView<UpdateView>(UILayer::FOREGROUND);
    if (!prompt) return false;
    // No new touch starts while one is running, yet the result stays true so that callers leave
    // the covered screen alone.
    if (input.RunningScriptCount() == 0)
        if (const engine::Node* later = prompt->GetNode()->FindChild("Later")) Tap(later->GetComponent<engine::Button>());
    return true;
}

// True means that a touch was started, not that the button has reacted. Null is accepted and gives
// false, so callers can pass a failed lookup straight in.
bool Autoplay::Tap(const engine::Button* button) {
    if (mode == Mode::WATCH) return false;
    if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return false;
    const auto* rect = button->GetNode()->GetComponent<engine::UIRect>();
    if (!rect) return false;
    const engine::Rect r = rect->GetScreenRect();
    // Aims at the middle of the button: a rect at x 100 with width 80 is touched at x 140.
    input.Script(0).TapScreen({r.x + r.width / 2, r.y + r.height / 2});
    return true;
}

void Autoplay::PrintLevel() {
    MetaController* meta = MetaController::Instance();
    const long frames = endedFrame - beganFrame;
    // Money and gift are read at the moment of printing, which is why a won level is printed only
    // at the next begin.
    const int gift = Tarvex::OfflineData(&world).GetInt(GiftDisplay::CURRENTPERCENT, 0);
    char line[256];
    std::snprintf(line, sizeof line, "%3d  %-12s %-22s %-6s %7ld %9d %4d%%\n", number, name.c_str(), gameType.c_str(),
                  result.c_str(), frames, meta ? meta->Money() : 0, gift);
    // The same text is kept for LevelResults and flushed to the output, so a reader of a pipe sees
    // each level at once.
    levelResults += line;
    std::fputs(line, out);
    std::fflush(out);
}

void Autoplay::PrintSummary(std::FILE* to) const { std::fprintf(to, "%s\n", Summary().c_str()); }

std::string Autoplay::Summary() const {
    const auto* ads = world.Service<platform::AdMediationSdk>();
    // Null for any other mediation, and the summary then leaves the video counts out.
    const auto* scripted = dynamic_cast<const platform::ScriptedAdMediation*>(ads);
    MetaController* meta = MetaController::Instance();
    char text[512];
    int length = std::snprintf(text, sizeof text, "played %d level(s): %d won by their bots, %d skipped; money %d, gift %d%%; ",
                               played, won, skipped, meta ? meta->Money() : 0,
                               Tarvex::OfflineData(&world).GetInt(GiftDisplay::CURRENTPERCENT, 0));
    // snprintf reports failure as a negative number, which would turn into a huge size in the
    // cast; it becomes an empty text instead.
    std::string summary(text, static_cast<size_t>(std::max(length, 0)));
    if (scripted) {
        std::snprintf(text, sizeof text, "%zu rewarded video(s), %zu interstitial(s); ",
                      scripted->Journal().Count("ShowRewardedAd"), scripted->Journal().Count("ShowInterstitial"));
        summary += text;
    }
    std::snprintf(text, sizeof text, "%ld frames (%.2f s of game time)", world.GetTime().frameCount, world.GetTime().time);
    return summary + text;
}
