/*
 * Runs the game tick by tick without a window, its input coming from the autoplay or from a
 * recording, and turns the outcome into an exit code. Play opens the recorder before the game
 * starts, then loops: test for the end, queue the recorded input, tick, let the console and the
 * autoplay look at the finished frame. After the loop it takes the end state once, for the
 * recording and for the comparison with a replayed one. Only then does it pause the world and look
 * at failed saves.
 */
#include "HeadlessRun.h"

#include <cstdio>

#include "Autoplay.h"
#include "ConsoleScript.h"
#include "GameStart.h"
#include "StateHash.h"
#include "engine/input/InputSystem.h"
#include "platform/storage/PreferenceFlush.h"
#include "platform/storage/SaveStatus.h"
#include "shell/replay/ReplayFile.h"

int HeadlessRun::Play() {
    std::string error;
    ReplayWriter recorder;
    // Done before StartGame, so that the recording holds the save files as the run found them and
    // not as the boot left them.
    if (!options.record.empty()) {
        ReplayFile start;
        start.seed = options.seed;
        start.frameSeconds = static_cast<float>(options.frameSeconds);
        start.level = options.level;
        if (!ReplayFile::ReadSaveFolder(saveFolder, start.saves, error) || !recorder.Open(options.record, start, error))
            return Fail(error);
    }
    GameWorld game;
    if (!StartGame(world, options, link, engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT, nullptr, game,
                   error))
        return Fail(error);
    if (!options.record.empty())
        game.input->SetEventListener([&recorder](long frame, const engine::InputEvent& event) { recorder.Add(frame, event); });
    Autoplay autoplay(world, *game.input, stdout, !options.level.empty(),
                      replay ? Autoplay::Mode::WATCH : Autoplay::Mode::PLAY);
    ConsoleScript console(world, options, stdout);
    // Each frame's frame time as a float, as the recording keeps it and the world takes it.
    const float frameSeconds = static_cast<float>(options.frameSeconds);
    size_t nextInput = 0;
    std::string gaveUp;
    bool reportedBoot = false;
    while (true) {
        // The number of the frame about to run, not of the last finished one; the inputs of a
        // recording and the --frames limit are both measured against it.
        const long frame = world.GetTime().frameCount + 1;
        if (replay) {
            // The recorded run ended here; one cut short ends with its last input.
            if (replay->end ? frame > replay->end->frames : nextInput >= replay->inputs.size()) break;
            // Queued before the frame, they are handled at its start, as they were when recorded.
            for (; nextInput < replay->inputs.size() && replay->inputs[nextInput].frame == frame; ++nextInput)
                game.input->Queue(replay->inputs[nextInput].event);
        }
        // Tested before the tick: with --frames 100, frame 100 still runs and the loop stops at
        // 101.
        if (options.maxFrames > 0 && frame > options.maxFrames) {
            gaveUp = "gave up after " + std::to_string(options.maxFrames) + " frames (--frames)";
            break;
        }
        world.Tick(frameSeconds);
        console.AfterFrame();
        const bool goesOn = autoplay.AfterFrame();
        if (!reportedBoot && autoplay.FirstPlayableFrame() >= 0) {
            reportedBoot = true;
            const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - processStart);
            std::fprintf(stderr, "game: first playable frame %lld ms of wall time after the process started\n",
                         static_cast<long long>(wall.count()));
        }
        if (!goesOn) break;
    }
    autoplay.PrintSummary(stdout);
    const std::string failure = !gaveUp.empty() ? gaveUp : autoplay.Failure();
    // Taken before the pause further down, so a recording and its replay are measured at the same
    // point.
    const ReplayFile::End end{world.GetTime().frameCount, StateHash(world, autoplay.LevelResults()),
                              autoplay.Summary() + (failure.empty() ? "" : "; " + failure)};
    if (!options.record.empty()) {
        if (!recorder.Finish(end, error)) return Fail(error);
        std::printf("recorded: %ld frames, state hash %s (%s)\n", end.frames, end.hash.c_str(), options.record.c_str());
    }
    // A recording without an end has nothing to compare with, so its replay is only reported.
    if (replay) {
        std::printf("replayed: %ld frames, state hash %s\n", end.frames, end.hash.c_str());
        if (replay->end && (end.frames != replay->end->frames || end.hash != replay->end->hash ||
                            end.result != replay->end->result))
            return Fail("the replay did not end as recorded: " + std::to_string(end.frames) + " frames (recorded " +
                        std::to_string(replay->end->frames) + "), state hash " + end.hash + " (recorded " +
                        replay->end->hash + "), result \"" + end.result + "\" (recorded \"" + replay->end->result + "\")");
    }
    // Held back until here so that the summary is printed and the recording finished even for a
    // run that gave up.
    if (!gaveUp.empty()) return Fail(gaveUp);
    // What a phone does before it lets an app go: everything is saved.
    world.SetApplicationPaused(true);
    if (link.IsOnline() && !link.RequestSummary().empty())
        std::printf("publisher test server received (log: %s):\n%s", link.LogFile().c_str(), link.RequestSummary().c_str());
    if (autoplay.Failed()) return Fail(autoplay.Failure());
    // Read after the pause, so that failures of the saves it brings on are counted too.
    const platform::SaveStatus& saves = platform::SaveStatus::Of(world);
    if (saves.FailureCount() > 0)
        return Fail("saving failed " + std::to_string(saves.FailureCount()) + " time(s); the last: " + saves.LastError());
    return 0;
}

// Returns the exit code itself, so a failing step in Play can end with a single return.
int HeadlessRun::Fail(const std::string& why) {
    std::fprintf(stderr, "game: %s\n", why.c_str());
    return 1;
}
