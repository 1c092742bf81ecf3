// The tracking queue's file "tracking.bin": whatever it holds, opening it gives the queue that reading
// it gives, leaves a file that reads back as that queue, and the changes that follow are in the file.
#include <fstream>

#include "FuzzSupport.h"
#include "services/tracking/TrackingJournal.h"

using Tarvex::SDK::TrackingJournal;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    const TrackingJournal::Contents read = TrackingJournal::Read(bytes);
    fuzz::Check(read.known || read.events.empty(), "an unknown file holds no events");

    const std::filesystem::path file = fuzz::ScratchFolder() / "tracking.bin";
    std::filesystem::path aside = file;
    aside += ".corrupt";
    std::filesystem::remove(aside);
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(size));
    TrackingJournal journal;
    TrackingJournal::Queue queue;
    journal.Open(file, queue);
    fuzz::Check(queue == read.events, "opening the file gives the queue that reading it gives");

    queue.push_back({"e", "value", 1, "id", "cfg", "1-1", "level"});
    journal.Added(queue);
    queue.pop_front();
    journal.Removed(0, 1, queue);
    if (!std::filesystem::exists(file)) {
        fuzz::Check(queue.empty(), "only an empty queue leaves no file");
        return 0;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string after{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const TrackingJournal::Contents stored = TrackingJournal::Read(after);
    fuzz::Check(stored.events == queue && stored.faults.empty(), "the file follows the queue");
    return 0;
}
