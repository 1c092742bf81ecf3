/*
 * Appends entries in call order and answers queries by scanning them for an exact, case-sensitive
 * name. Nothing is sorted by time, so order means order of recording.
 */
#include "platform/sdk/CallJournal.h"

#include <algorithm>

namespace platform {

void CallJournal::Record(double time, std::string name, std::string detail) {
    entries.push_back({time, std::move(name), std::move(detail)});
}

size_t CallJournal::Count(std::string_view name) const {
    return std::count_if(entries.begin(), entries.end(), [name](const JournalEntry& e) { return e.name == name; });
}

std::vector<double> CallJournal::TimesOf(std::string_view name) const {
    std::vector<double> times;
    for (const JournalEntry& e : entries)
        if (e.name == name) times.push_back(e.time);
    return times;
}

// Entry i here belongs to the same record as entry i of TimesOf for that name.
std::vector<std::string> CallJournal::DetailsOf(std::string_view name) const {
    std::vector<std::string> details;
    for (const JournalEntry& e : entries)
        if (e.name == name) details.push_back(e.detail);
    return details;
}

// The pointer leads into the vector, so a later Record or Clear can invalidate it.
const JournalEntry* CallJournal::Last(std::string_view name) const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

}  // namespace platform
