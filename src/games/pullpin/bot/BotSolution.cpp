/*
 * Turns a solution file into a list of steps, or into an error text naming its faults. LoadAsset
 * reads the text and hands it to Parse, which checks the top level and passes each list entry to
 * ReadStep. The readers add to one shared fault list and return false, so checking goes on past a
 * bad field. A single fault rejects the whole solution.
 */
#include "games/pullpin/bot/BotSolution.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace PullThePinGame {

namespace {

using nlohmann::json;

// A minute at 60 frames a second: longer is a typo, not a drag.
constexpr long long MAX_DRAG_FRAMES = 3600;

using Faults = std::vector<std::string>;

// The result is always false, so a caller can record a fault and fail in one statement.
bool Fault(Faults& faults, const std::string& where, const std::string& what) {
    faults.push_back(where + ": " + what);
    return false;
}

bool ReadNumber(const json& record, const char* key, const std::string& where, float& out, Faults& faults) {
    auto it = record.find(key);
    // A missing key is no fault: out keeps the default it came with.
    if (it == record.end()) return true;
    if (!it->is_number() || it->get<double>() < 0) return Fault(faults, where + "." + key, "expected a number, 0 or more");
    out = it->get<float>();
    return true;
}

// Unlike in ReadNumber, a missing key is a fault here. The size is tested before the elements, so
// both indexes exist when they are read.
bool ReadPoint(const json& record, const char* key, const std::string& where, glm::vec2& out, Faults& faults) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return Fault(faults, where + "." + key, "expected a world point [x, y]");
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

// Names every fault of the step.
bool ReadStep(const json& record, const std::string& where, BotStep& step, Faults& faults) {
    if (!record.is_object()) return Fault(faults, where, "expected a record");
    bool ok = true;
    auto action = record.find("action");
    if (action != record.end()) {
        // An action that is not a string becomes an empty name, which matches none of the three
        // and ends in the fault.
        const std::string name = action->is_string() ? action->get<std::string>() : "";
        if (name == "tap") step.action = BotStep::Action::TAP;
        else if (name == "drag") step.action = BotStep::Action::DRAG;
        else if (name == "swipe") step.action = BotStep::Action::SWIPE;
        else ok = Fault(faults, where + ".action", "expected \"tap\", \"drag\" or \"swipe\"");
    }
    // An absent or unknown action leaves the step a TAP, so its other fields are then judged by
    // the pin rules.
    const bool swipe = step.action == BotStep::Action::SWIPE;
    for (auto it = record.begin(); it != record.end(); ++it) {
        static const char* const PIN_KEYS[] = {"pin", "action", "waitSeconds", "distance", "frames"};
        static const char* const SWIPE_KEYS[] = {"action", "waitSeconds", "from", "to", "frames"};
        bool known = false;
        // Both lists must keep the same length: the conditional then yields an array the loop can
        // walk, whereas arrays of different sizes would not compile here.
        for (const char* key : swipe ? SWIPE_KEYS : PIN_KEYS) known = known || it.key() == key;
        if (!known) ok = Fault(faults, where + "." + it.key(), swipe ? "unknown field of a swipe" : "unknown field");
    }
    if (swipe) {
        if (!ReadPoint(record, "from", where, step.from, faults)) ok = false;
        if (!ReadPoint(record, "to", where, step.to, faults)) ok = false;
    } else {
        auto pin = record.find("pin");
        if (pin == record.end() || !pin->is_string() || pin->get<std::string>().empty())
            ok = Fault(faults, where + ".pin", "expected the path of a pin node");
        else
            step.pin = pin->get<std::string>();
    }
    if (!ReadNumber(record, "waitSeconds", where, step.waitSeconds, faults)) ok = false;
    if (!ReadNumber(record, "distance", where, step.distance, faults)) ok = false;
    auto frames = record.find("frames");
    if (frames != record.end()) {
        // Read as long long, so a number too big for int fails the limit instead of being narrowed
        // first. 3600 passes; 3601 and 10.0 do not, the latter because JSON stores it as a float.
        if (!frames->is_number_integer() || frames->get<long long>() < 1 || frames->get<long long>() > MAX_DRAG_FRAMES)
            ok = Fault(faults, where + ".frames", "expected a whole number from 1 to " + std::to_string(MAX_DRAG_FRAMES));
        else
            step.frames = frames->get<int>();
    }
    return ok;
}

}  // namespace

std::unique_ptr<BotSolution> BotSolution::LoadAsset(engine::AssetStore& store, const std::string& path,
                                                    std::string& error) {
    const std::string file = path + ".json";
    std::ifstream in(store.Root() / file, std::ios::binary);
    if (!in) {
        error = file + ": no such file";
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file, error);
}

std::unique_ptr<BotSolution> BotSolution::Parse(const std::string& text, const std::string& source,
                                                std::string& error) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = source + ": malformed JSON";
        return nullptr;
    }
    Faults faults;
    if (!document.is_object()) Fault(faults, source, "expected {\"steps\": [...]}");
    auto solution = std::make_unique<BotSolution>();
    if (document.is_object()) {
        for (auto it = document.begin(); it != document.end(); ++it)
            if (it.key() != "steps") Fault(faults, source + ": " + it.key(), "unknown field");
        auto steps = document.find("steps");
        if (steps == document.end() || !steps->is_array()) {
            Fault(faults, source + ": steps", "expected a list of steps");
        } else {
            for (size_t i = 0; i < steps->size(); ++i) {
                BotStep step;
                // A refused step is left out, but its fault makes Parse return null, so a
                // shortened list does not reach the caller.
                if (ReadStep((*steps)[i], source + ": steps[" + std::to_string(i) + "]", step, faults))
                    solution->steps.push_back(std::move(step));
            }
        }
    }
    if (faults.empty()) return solution;
    error.clear();
    // Newlines go between faults only: two faults give two lines with no trailing break.
    for (const std::string& fault : faults) error += (error.empty() ? "" : "\n") + fault;
    return nullptr;
}

}  // namespace PullThePinGame
