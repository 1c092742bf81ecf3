#pragma once
// The record a stand-in keeps of what the game asked of it (and, for the ad stand-in, of what it
// answered), with the time of each entry, so tests can check order, counts and timing.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct JournalEntry {
    double time = 0;     // seconds on the stand-in's clock
    std::string name;    // the operation or notification, e.g. "OpenUrl", "LoadInterstitial"
    std::string detail;  // its argument in text form (an address, an ad unit, "unit code=204"); may be empty
};

class CallJournal {
public:
    void Record(double time, std::string name, std::string detail = {});
    void Clear() { entries.clear(); }

    const std::vector<JournalEntry>& Entries() const { return entries; }
    size_t Count(std::string_view name) const;
    // Times of every entry with this name, in order.
    std::vector<double> TimesOf(std::string_view name) const;
    // Details of every entry with this name, in order.
    std::vector<std::string> DetailsOf(std::string_view name) const;
    // The newest entry with this name, or null.
    const JournalEntry* Last(std::string_view name) const;

private:
    std::vector<JournalEntry> entries;
};

}  // namespace platform
