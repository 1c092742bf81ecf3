// The game killed with SIGKILL at random moments and started again on the same save folder, over and
// over, playing the level list with saves, money and tracking online against the in-process test
// server. The server logs every request it received into the save folder before it answers, so its log
// outlives every run and is the record of what reached it. After each kill every file of the save
// folder must read back with the game's own reader, the completed levels and the money must not have
// gone backwards, and each event tracking held on disk is noted. When a run gets through the whole
// list unkilled, the completion event of every level a run reported as played must have reached the
// server or be stored, and every noted event must reach the server (CheckDelivery); a fresh folder
// begins.
//
// Bounded for CI (a few kills, a minute). The long run is
//   GAME_KILLS=1000 GAME_KILL_SECONDS=0 build/test/launcher_tests --gtest_filter='HardKill.*'
// and GAME_KILL_SEED=N repeats the moments of an earlier run (each run prints its seed).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "GameProcess.h"
#include "economy/money/MetaController.h"
#include "engine/render/Texture.h"
#include "platform/storage/PreferenceStore.h"
#include "services/config/GameConfig.h"
#include "services/config/RemoteConfig.h"
#include "services/tracking/EventsDef.h"
#include "services/tracking/TrackingEventJson.h"
#include "services/tracking/TrackingJournal.h"
#include "services/tracking/TrackingManager.h"
#include "services/xpromo/CrossPromo.h"
#include "shell/level/LevelProgress.h"
#include "shell/persistence/SaveFiles.h"
#include "support/ScratchFolder.h"

namespace {

using Tarvex::SDK::TrackingEvent;
using Tarvex::SDK::TrackingJournal;
namespace fs = std::filesystem;

long Setting(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

// The event a level's completion is tracked with: this and the level's index, its name as the value.
const std::string COMPLETION = std::string(Tarvex::SDK::EventsDef::COMPLETED_LEVEL) + "_";

// An event as a whole, for comparing what the game stored with what the server received.
std::string KeyOf(const TrackingEvent& e) {
    return e.eventName + '\x1f' + e.value + '\x1f' + std::to_string(e.timeInMs) + '\x1f' + e.id + '\x1f' + e.level;
}

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string ReadAll(const fs::path& file) {
    std::string bytes;
    platform::ReadFileBytes(file, bytes, nullptr);
    return bytes;
}

// What a save folder holds after a kill, read with the game's own readers. `faults` gets one line per
// file that does not read back.
struct SaveFolder {
    std::set<LevelHash> completed;
    int32_t money = 0;
    std::vector<TrackingEvent> queued;  // tracking's stored queue

    static SaveFolder Read(const fs::path& saves, const fs::path& scratch, std::vector<std::string>& faults) {
        SaveFolder read;
        std::error_code missing;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(saves, missing)) {
            const std::string name = fs::relative(entry.path(), saves).string();
            if (entry.is_directory()) {
                if (name != Tarvex::CrossPromo::PROMO_DIR) faults.push_back(name + ": a folder the game does not keep");
                continue;
            }
            const std::string bytes = ReadAll(entry.path());
            std::string error;
            if (name.ends_with(".tmp") || name.ends_with(".part") || name == "publisher-requests.jsonl") {
                // a write or download a kill cut short, never read; the test server's log
            } else if (name == "game.bin") {
                if (!LevelProgress::Decode(bytes, read.completed, error)) faults.push_back(name + ": " + error);
            } else if (name == platform::FilePreferenceStore::DEFAULT_FILE_NAME) {
                // The store puts a file it cannot read aside; read a copy, so the game's own stays.
                const fs::path copy = scratch / name;
                fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing);
                fs::path aside = copy;
                aside += ".corrupt";
                fs::remove(aside);
                platform::FilePreferenceStore store(copy);
                if (fs::exists(aside)) faults.push_back(name + ": does not read back");
                read.money = store.GetInt(MetaController::SAVE_MONEY, 0);
            } else if (name == Tarvex::SDK::TrackingManager::TRACKING_SAVE) {
                const TrackingJournal::Contents contents = TrackingJournal::Read(bytes);
                if (!contents.known) faults.push_back(name + ": not a tracking queue");
                // A last line cut short is what a kill during an append leaves; the reader drops it.
                for (size_t i = 0; i < contents.faults.size() - (contents.cutShort ? 1 : 0); ++i)
                    faults.push_back(name + ": " + contents.faults[i]);
                read.queued.assign(contents.events.begin(), contents.events.end());
            } else if (name == Tarvex::SDK::RemoteConfig::CONFIG_FILE) {
                const auto config = Tarvex::Utils::ConvertByteArrayToSerializeObject<Tarvex::GameConfig>(bytes);
                if (!config.ok) faults.push_back(name + ": " + config.error);
            } else if (name.starts_with(std::string(Tarvex::CrossPromo::PROMO_DIR) + "/")) {
                // A campaign's sprite sheet: a picture the game can draw.
                if (!engine::Texture::Decode(bytes, 4096, 4096, &error)) faults.push_back(name + ": " + error);
            } else {
                // A file put aside as unreadable, or one this test does not know how to read yet.
                faults.push_back(name + ": not a file the game keeps, or one this test cannot read");
            }
        }
        return read;
    }
};

// The events of every batch the server received (repeats once), and the log lines a kill tore.
struct ServerLog {
    std::set<std::string> events;
    std::multimap<std::string, std::string> byName;  // event name -> value, for the completion events
    int tornLines = 0;

    static ServerLog Read(const fs::path& file) {
        ServerLog log;
        std::istringstream lines(ReadAll(file));
        std::string line;
        while (std::getline(lines, line)) {
            const nlohmann::json request = nlohmann::json::parse(line, nullptr, false);
            if (!request.is_object()) {
                ++log.tornLines;
                continue;
            }
            if (request.value("endpoint", "") != "tracking/event") continue;
            bool accepted = false;  // the server refuses a batch without the valid token
            const nlohmann::json headers = request.value("headers", nlohmann::json::object());
            for (const auto& [name, value] : headers.items())
                accepted = accepted || (SameName(name, "Tarvex-Token") && value == "<valid>");
            if (!accepted) continue;
            const nlohmann::json body = nlohmann::json::parse(request.value("body", ""), nullptr, false);
            if (!body.is_object() || !body.contains("subMessages") || !body["subMessages"].is_array()) continue;
            for (const nlohmann::json& item : body["subMessages"]) {
                TrackingEvent event;
                std::string error;
                if (!Tarvex::SDK::EventFromJson(item, event, error)) continue;
                log.events.insert(KeyOf(event));
                log.byName.emplace(event.eventName, event.value);
            }
        }
        return log;
    }
    bool HasCompletion(const std::string& level) const {
        for (const auto& [name, value] : byName)
            if (name.starts_with(COMPLETION) && value == level) return true;
        return false;
    }
};

// The levels a run's output reports as played (one line each once the next level has begun, by then
// its completion event was tracked): "  3  PullPin02     PullThePinGame::Game   WIN ...".
std::set<std::string> ReportedLevels(const std::string& out) {
    std::set<std::string> levels;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        int number = 0;
        std::string name, game, result;
        if (fields >> number >> name >> game >> result && (result == "WIN" || result == "SKIP")) levels.insert(name);
    }
    return levels;
}

// The number a run's boot line gives: "boot: level 1 playable at frame 2857 (...); 19 level(s) to play";
// -1 before the line.
long LevelsToPlay(const std::string& out) {
    const size_t boot = out.find("boot: ");
    const size_t end = boot == std::string::npos ? boot : out.find(" level(s) to play", boot);
    if (end == std::string::npos) return -1;
    const size_t start = out.rfind(' ', end - 1) + 1;
    return std::strtol(out.c_str() + start, nullptr, 10);
}

struct Counts {
    long shippedLevels = -1;  // what the first run from a fresh save had to play
    int kills = 0, finishedRuns = 0, folders = 0, storedEvents = 0, missingEvents = 0, deliveredEvents = 0;
    int reportedLevels = 0, missingCompletions = 0, tornServerLines = 0, senderRuns = 0;
};

// One save folder from fresh until a run gets through the whole list.
class KilledFolder {
public:
    KilledFolder(const fs::path& scratch, int index)
        : scratch(scratch), saves(scratch / ("saves" + std::to_string(index))) {}

    // Starts the game, kills it after `delaySeconds` unless it ended first, and checks the folder.
    // True when that run got through the list.
    bool RunOnce(double delaySeconds, Counts& counts) {
        GameProcess game(scratch, saves.string(), {"--server"});
        const auto deadline = GameProcess::Clock::now() + std::chrono::duration<double>(delaySeconds);
        bool ended = false;
        while (GameProcess::Clock::now() < deadline && !(ended = !game.Running()))
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        if (ended) {
            EXPECT_EQ(game.ExitCode(), 0) << "a run that was not killed:\n" << game.Err();
            ++counts.finishedRuns;
        } else {
            game.Kill();
            ++counts.kills;
        }
        // The restarted run read the progress the kills left: it plays just the levels not completed.
        const long toPlay = LevelsToPlay(game.Out());
        if (counts.shippedLevels < 0 && completed.empty()) counts.shippedLevels = toPlay;
        const long left = counts.shippedLevels - static_cast<long>(completed.size());
        if (toPlay >= 0 && counts.shippedLevels >= 0) {
            EXPECT_EQ(toPlay, left > 0 ? left : 1) << saves << ": a restart after " << completed.size() << " wins";
        }
        const std::set<std::string> reported = ReportedLevels(game.Out());
        played.insert(reported.begin(), reported.end());
        Check(ended ? "after a finished run" : "after a kill at " + std::to_string(delaySeconds) + " s");
        return ended && game.ExitCode() == 0;
    }

    // After the run that got through the list: everything tracked must reach the server. A level's
    // completion must be in the server's log or stored in the queue by now; what the queue stored must
    // reach the server. What the last run tracked near its end still waits in the queue, and the next
    // start sends it, so up to five more whole runs are given to deliver it, however slow the loopback
    // is on a busy machine. Their own events are not asked for, and an old stored event is told from
    // a new one of theirs by its time and session.
    void CheckDelivery(Counts& counts) {
        ServerLog log = ServerLog::Read(saves / "publisher-requests.jsonl");
        for (const std::string& level : played)
            if (!log.HasCompletion(level) && !storedCompletions.count(level)) {
                ADD_FAILURE() << saves << ": the completion of " << level << " was neither delivered nor stored";
                ++counts.missingCompletions;
            }
        int missing = 0;
        for (int run = 0;; ++run) {
            missing = 0;
            for (const std::string& key : stored) missing += log.events.count(key) ? 0 : 1;
            if (missing == 0 || run == 5) break;
            GameProcess sender(scratch, saves.string(), {"--server"});
            ++counts.senderRuns;
            EXPECT_EQ(sender.Wait(120), 0) << "a run that sends what waits:\n" << sender.Err();
            Check("after a run that sends what waits", false);
            log = ServerLog::Read(saves / "publisher-requests.jsonl");
        }
        int shown = 0;
        for (const std::string& key : stored)
            if (!log.events.count(key) && ++shown <= 5)
                ADD_FAILURE() << saves << ": an event stored by a killed run never reached the server: " << key;
        EXPECT_EQ(missing, 0) << "of " << stored.size() << " stored events";
        counts.missingEvents += missing;
        counts.reportedLevels += static_cast<int>(played.size());
        EXPECT_LE(log.tornLines, counts.kills) << "only a kill tears a line of the server's log";
        counts.storedEvents += static_cast<int>(stored.size());
        counts.deliveredEvents += static_cast<int>(log.events.size());
        counts.tornServerLines += log.tornLines;
        ++counts.folders;
        fs::remove_all(saves);
    }

private:
    // `noteStored`: add the events of tracking's stored queue to those that must reach the server.
    void Check(const std::string& when, bool noteStored = true) {
        std::vector<std::string> faults;
        const SaveFolder now = SaveFolder::Read(saves, scratch, faults);
        for (const std::string& fault : faults) ADD_FAILURE() << saves << " " << when << ": " << fault;
        for (const LevelHash& level : completed)
            EXPECT_TRUE(now.completed.count(level)) << saves << " " << when << ": a completed level is no longer";
        EXPECT_GE(now.money, money) << saves << " " << when << ": the money went down";
        completed = now.completed;
        money = now.money;
        if (noteStored)
            for (const TrackingEvent& event : now.queued) {
                stored.insert(KeyOf(event));
                if (event.eventName.starts_with(COMPLETION)) storedCompletions.insert(event.value);
            }
    }

    fs::path scratch, saves;
    std::set<LevelHash> completed;
    int32_t money = 0;
    std::set<std::string> stored;  // every event seen in tracking's stored queue
    std::set<std::string> storedCompletions;  // the levels of the completion events among them
    std::set<std::string> played;  // every level a run reported as played
};

}  // namespace

TEST(HardKill, KillsAtRandomMomentsLoseNothing) {
    const long kills = Setting("GAME_KILLS", 8);
    const long seconds = Setting("GAME_KILL_SECONDS", 45);  // 0: no bound but the count
    const auto seed = static_cast<uint32_t>(Setting("GAME_KILL_SEED", static_cast<long>(std::random_device{}() >> 1)));
    std::mt19937 random(seed);
    ScratchFolder scratch;
    Counts counts;
    // Kill moments spread over a whole run from a fresh save, as long as one takes on this machine now.
    double longest = static_cast<double>(Setting("GAME_KILL_MAX_MS", 0)) / 1000.0;
    if (longest <= 0) {
        KilledFolder first(scratch.Path(), -1);
        const auto began = GameProcess::Clock::now();
        ASSERT_TRUE(first.RunOnce(120, counts));
        longest = std::chrono::duration<double>(GameProcess::Clock::now() - began).count();
        first.CheckDelivery(counts);
    }
    std::uniform_real_distribution<double> moment(0.0, longest);
    std::printf("hard kills: seed %u (GAME_KILL_SEED repeats it), %ld kills, moments up to %.2f s\n", seed, kills,
                longest);

    const auto started = GameProcess::Clock::now();
    auto inTime = [&] {
        return seconds <= 0 || GameProcess::Clock::now() - started < std::chrono::seconds(seconds);
    };
    int index = 0;
    while (counts.kills < kills && inTime() && !testing::Test::HasFailure()) {
        KilledFolder folder(scratch.Path(), index++);
        bool finished = false;
        while (!finished && counts.kills < kills && inTime() && !testing::Test::HasFailure())
            finished = folder.RunOnce(moment(random), counts);
        // A folder left unfinished by the bounds still gets its last, whole run.
        while (!finished && !testing::Test::HasFailure()) finished = folder.RunOnce(120, counts);
        if (!testing::Test::HasFailure()) folder.CheckDelivery(counts);
    }
    std::printf("hard kills: %d kills, %d runs to the end of the list, %d save folders; %d events seen stored, %d of "
                "them never delivered; %d levels reported played, %d completions never delivered; %d distinct events "
                "reached the server; %d server log lines torn by a kill; %d more whole runs to send what waited\n",
                counts.kills, counts.finishedRuns, counts.folders, counts.storedEvents, counts.missingEvents,
                counts.reportedLevels, counts.missingCompletions, counts.deliveredEvents, counts.tornServerLines,
                counts.senderRuns);
    EXPECT_GE(counts.kills, std::min<long>(kills, 1));
}
