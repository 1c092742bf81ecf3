/*
 * Mirrors an in-memory event queue in a file, one appended line per change, and rebuilds the queue
 * from those lines at the next start. Open reads the file through Read, which replays it with
 * ApplyLine, and puts the result in front of the queue; Added and Removed then report changes
 * already made. Control hinges on inSync: while it holds, a change normally costs one line, and
 * once LostSync clears it the next change goes through Rewrite, which replaces the file from
 * memory.
 */
#include "services/tracking/TrackingJournal.h"

#include <system_error>

#include "engine/core/JsonText.h"
#include "platform/storage/AtomicFile.h"
#include "services/tracking/TrackingEventJson.h"
#include "shell/persistence/Logger.h"

namespace Tarvex::SDK {
namespace {

constexpr std::string_view JOURNAL_HEADER = "FGJOURNAL1 TrackingEvent\n";
constexpr std::string_view LIST_HEADER = "FGSAVE1 TrackingEventList\n";
// A file that short is rewritten no sooner than its queue has emptied, which deletes it.
constexpr size_t FEWEST_LINES_TO_COMPACT = 64;

std::string LineName(size_t number) { return "line " + std::to_string(number) + ": "; }

// Replays one line on the queue built so far, so lines must come in file order: a removal counts
// positions in the queue as it stood then. Parsing runs without exceptions; broken text yields a
// value that is neither object nor array and becomes a fault.
void ApplyLine(std::string_view line, size_t number, TrackingJournal::Contents& contents) {
    const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
    if (json.is_object()) {
        TrackingEvent event;
        std::string error;
        if (!EventFromJson(json, event, error)) {
            contents.faults.push_back(LineName(number) + error);
            return;
        }
        contents.events.push_back(std::move(event));
        return;
    }
    // A removal or an unusable line means the file holds more lines than events, so Open will
    // rewrite it.
    contents.shortest = false;
    if (!json.is_array() || json.size() != 2 || !json[0].is_number_unsigned() || !json[1].is_number_unsigned()) {
        contents.faults.push_back(LineName(number) + "neither an event nor a removal [at, count]");
        return;
    }
    const uint64_t at = json[0].get<uint64_t>();
    const uint64_t count = json[1].get<uint64_t>();
    // With 5 events, [3,2] passes since 2 is not more than 5 - 3, and [3,3] is refused. Testing
    // `at` first keeps the unsigned subtraction from wrapping.
    const size_t size = contents.events.size();
    // Removing less than was written can only send an event twice; removing the wrong ones loses them.
    if (at > size || count > size - at) {
        contents.faults.push_back(LineName(number) + "removes events " + std::to_string(at) + " to " +
                                  std::to_string(at + count) + " of a queue of " + std::to_string(size));
        return;
    }
    const auto first = contents.events.begin() + static_cast<std::ptrdiff_t>(at);
    contents.events.erase(first, first + static_cast<std::ptrdiff_t>(count));
}

void ReadList(std::string_view text, TrackingJournal::Contents& contents) {
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) {
        contents.faults.push_back("the event list is not a JSON list");
        return;
    }
    // `shortest` stays false for this form, so Open rewrites the file as a journal even when the
    // whole list was readable.
    contents.known = true;
    for (size_t i = 0; i < list.size(); ++i) {
        TrackingEvent event;
        std::string error;
        if (EventFromJson(list[i], event, error)) contents.events.push_back(std::move(event));
        else contents.faults.push_back("event " + std::to_string(i) + ": " + error);
    }
}

}  // namespace

TrackingJournal::Contents TrackingJournal::Read(std::string_view bytes) {
    Contents contents;
    if (bytes.starts_with(LIST_HEADER)) {
        ReadList(bytes.substr(LIST_HEADER.size()), contents);
        return contents;
    }
    // An empty file lands here too, since any text starts with the empty one.
    if (bytes.size() < JOURNAL_HEADER.size() && JOURNAL_HEADER.starts_with(bytes)) {
        // A stop while the first append was making the file: no event had been written yet.
        contents.known = true;
        contents.cutShort = true;
        contents.faults.push_back(LineName(1) + "cut short (the game stopped while writing it); no events");
        return contents;
    }
    if (!bytes.starts_with(JOURNAL_HEADER)) {
        contents.faults.push_back("not a tracking queue file");
        return contents;
    }
    contents.known = true;
    contents.shortest = true;
    std::string_view rest = bytes.substr(JOURNAL_HEADER.size());
    for (size_t number = 2; !rest.empty(); ++number) {
        const size_t end = rest.find('\n');
        if (end == std::string_view::npos) {
            contents.shortest = false;
            contents.cutShort = true;
            contents.faults.push_back(LineName(number) + "cut short (the game stopped while writing it); dropped");
            break;
        }
        ApplyLine(rest.substr(0, end), number, contents);
        rest.remove_prefix(end + 1);
    }
    if (!contents.faults.empty()) contents.shortest = false;
    return contents;
}

void TrackingJournal::Open(std::filesystem::path path, Queue& queue) {
    file = std::move(path);
    lines = 0;
    inSync = true;  // no file reads back as an empty queue
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) {
        if (!queue.empty()) Rewrite(queue);
        return;
    }
    std::string bytes, error;
    Contents stored;
    if (!platform::ReadFileBytes(file, bytes, &error)) {
        stored.faults.push_back(error);
    } else {
        stored = Read(bytes);
    }
    if (!stored.known) {
        // The rename comes before Rewrite, which would otherwise replace or delete the bytes to be
        // kept.
        PutAside(stored.faults.empty() ? "unreadable" : stored.faults.front());
        inSync = false;
        Rewrite(queue);
        return;
    }
    for (const std::string& fault : stored.faults) Logger::Error("'" + file.string() + "': " + fault);
    // Taken before the insert below changes the queue. Events queued before Open are not in the
    // file yet, so they too force a rewrite.
    const bool fileIsTheQueue = stored.shortest && queue.empty();
    queue.insert(queue.begin(), stored.events.begin(), stored.events.end());
    if (fileIsTheQueue) {
        lines = queue.size();
        return;
    }
    inSync = false;
    Rewrite(queue);
}

// Takes the event from the back of the queue, so it must be called once after each push.
void TrackingJournal::Added(const Queue& queue) {
    if (IsOpen()) Append(engine::WriteJson(EventToJson(queue.back())), queue);
}

void TrackingJournal::Removed(size_t at, size_t count, const Queue& queue) {
    if (!IsOpen()) return;
    if (queue.empty()) return Rewrite(queue);
    Append("[" + std::to_string(at) + "," + std::to_string(count) + "]", queue);
    // With 40 events waiting, 80 lines are left alone and the 81st triggers the rewrite; with 10
    // waiting it takes 64. If the append just failed, `inSync` is false and the disk is not tried
    // a second time.
    if (inSync && lines >= FEWEST_LINES_TO_COMPACT && lines > 2 * queue.size()) Rewrite(queue);
}

void TrackingJournal::CatchUp(const Queue& queue) {
    if (IsOpen() && !inSync) Rewrite(queue);
}

void TrackingJournal::Append(const std::string& line, const Queue& queue) {
    // The queue already contains this change, so writing it whole covers it and those missed
    // before.
    if (!inSync) return Rewrite(queue);
    std::string bytes = lines == 0 ? std::string(JOURNAL_HEADER) : std::string();
    bytes.append(line).push_back('\n');
    std::string error;
    // A failed append may leave part of a line behind; LostSync makes the next change replace the
    // file instead of adding to it.
    if (!platform::AppendFile(file, bytes, &error)) return LostSync(error);
    ++lines;
}

void TrackingJournal::Rewrite(const Queue& queue) {
    const bool wasInSync = inSync;
    // Deleting a file that does not exist is no error here, so Open can call this after the file
    // was moved aside.
    if (queue.empty()) {
        std::error_code error;
        std::filesystem::remove(file, error);
        if (error) return LostSync("cannot delete '" + file.string() + "': " + error.message());
    } else {
        std::string bytes(JOURNAL_HEADER);
        for (const TrackingEvent& event : queue) bytes.append(engine::WriteJson(EventToJson(event))).push_back('\n');
        std::string error;
        if (!platform::WriteFileAtomic(file, bytes, &error)) return LostSync(error);
    }
    lines = queue.size();
    inSync = true;
    if (!wasInSync && failing) Logger::Important("'" + file.string() + "': the event queue is written again");
    failing = false;
}

void TrackingJournal::LostSync(const std::string& error) {
    // One line per run of failures: a full disk would otherwise log every event.
    if (!failing)
        Logger::Error(error + "; the event queue is kept in memory and written whole with the next change");
    failing = true;
    inSync = false;
}

void TrackingJournal::PutAside(const std::string& why) {
    std::filesystem::path aside = file;
    aside += ".corrupt";
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    Logger::Error("'" + file.string() + "' is unusable (" + why + "); " +
                  (error ? "could not keep it aside (" + error.message() + "), it will be replaced"
                         : "kept it as '" + aside.string() + "'") +
                  "; starting with no stored events");
}

}  // namespace Tarvex::SDK
