/*
 * Keeps a bounded queue of entries behind one mutex, so that one thread may add while another
 * reads. Entries hands out copies, which stay valid after the lock is released even when the queue
 * drops the originals.
 */
#include "platform/console/ConsoleLog.h"

namespace platform {

void ConsoleLog::Add(ConsoleEntryType type, std::string_view message) {
    std::lock_guard lock(mutex);
    entries.push_back({++lastSequence, type, std::string(message)});
    // The 513th entry pushes out sequence 1; the revision then reads 513 while 512 entries are
    // kept.
    if (entries.size() > CAPACITY) entries.pop_front();
}

std::vector<ConsoleEntry> ConsoleLog::Entries(uint64_t afterSequence) const {
    std::lock_guard lock(mutex);
    std::vector<ConsoleEntry> out;
    for (const ConsoleEntry& entry : entries)
        if (entry.sequence > afterSequence) out.push_back(entry);
    return out;
}

uint64_t ConsoleLog::Revision() const {
    std::lock_guard lock(mutex);
    return lastSequence;
}

uint32_t ConsoleLog::ColourOf(ConsoleEntryType type) {
    switch (type) {
    case ConsoleEntryType::WARNING: return 0xFFD23F;
    case ConsoleEntryType::ERROR: return 0xFF5555;
    case ConsoleEntryType::INPUT: return 0x7FDBFF;
    case ConsoleEntryType::SHELL: return 0xB8F2B0;
    case ConsoleEntryType::SHELL_ERROR: return 0xFF9F43;
    case ConsoleEntryType::MESSAGE: break;
    }
    return 0xE6E6E6;
}

}  // namespace platform
