#pragma once
// The main tracking queue on disk ("tracking.bin" in the private folder), kept so that killing the
// game at any moment loses no event: each change of the queue is appended to the file as one line
// before the change returns, and the file is rewritten whole (atomically) once the lines of events
// that have left the queue outnumber those still waiting, or deleted when the queue is empty. A kill
// between two changes, inside an append or inside a rewrite, leaves a file that reads back as the
// queue before or after that change.
//
// The file: the line "FGJOURNAL1 TrackingEvent", then one line per change, each a JSON value:
//   {"eventName": ..., "value": ..., ...}   an event joined the end of the queue (a batch's keys)
//   [at, count]                             `count` events left the queue at position `at` (0: oldest)
// Only lines that end with a line break count: an append cut short leaves a torn last line, which is
// dropped; a file whose header is cut short (a stop while it was being made) holds no events. A line that cannot be used is skipped and named in the log; the others still count. The
// earlier form of the file (the header "FGSAVE1 TrackingEventList" and the whole queue as one JSON
// list) is read too, and rewritten in this form.
//
// Appends are not synced: a power cut may lose the events since the last rewrite, a kill loses none.
// Main thread only.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "services/tracking/TrackingRecords.h"

namespace Tarvex::SDK {

class TrackingJournal {
public:
    using Queue = std::deque<TrackingEvent>;

    struct Contents {
        bool known = false;               // the bytes are a queue file of either form
        Queue events;                     // the queue they describe, oldest first
        std::vector<std::string> faults;  // each line that could not be used: "line 4: ..."
        bool shortest = false;            // the journal form with one line per event and nothing else
        bool cutShort = false;            // the last line was cut short by a stop while it was written;
                                          // dropped, and named in `faults` too
    };
    // What the bytes of a queue file say.
    static Contents Read(std::string_view bytes);

    // Takes `file` as the queue's file and reads it: the stored events go in front of those `queue`
    // already holds (queued before the file was known). A file that is not a queue file, or cannot be
    // read, is kept aside as "<file>.corrupt" and logged. From here on the file follows `queue`.
    void Open(std::filesystem::path file, Queue& queue);
    bool IsOpen() const { return !file.empty(); }

    // Tell the journal about each change just made to the queue, giving the queue as it now is:
    // its last event has just joined it...
    void Added(const Queue& queue);
    // ...or `count` events have just left it from position `at`.
    void Removed(size_t at, size_t count, const Queue& queue);
    // Writes `queue` whole when a failed write left the file behind it (on pause and on the way out,
    // so that a disk that has come back gets the queue before the game may be stopped).
    void CatchUp(const Queue& queue);

private:
    void Append(const std::string& line, const Queue& queue);
    void Rewrite(const Queue& queue);
    void PutAside(const std::string& why);
    void LostSync(const std::string& error);

    std::filesystem::path file;  // empty until Open: nothing is written
    size_t lines = 0;            // change lines in the file
    bool inSync = false;         // the file reads back as the queue; else the next change rewrites it
    bool failing = false;        // the last write failed (logged once until a write succeeds)
};

}  // namespace Tarvex::SDK
