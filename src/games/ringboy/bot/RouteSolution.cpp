/*
 * Turns route JSON, from a file of the store or from text, into a RouteSolution, whole or not at
 * all. Both entry points end in FromJson, which checks the document's shape and passes each list
 * entry to ReadStep. The first fault ends the reading: its text goes to the caller's error string
 * and the result is null, so a half-read route never gets out.
 */
#include "games/ringboy/bot/RouteSolution.h"

#include "engine/scene/JsonFile.h"

namespace RingBoyGame {

namespace {

using engine::Json;

// A level is a few dozen units across; a minute of standing still is a typo.
constexpr double MAX_WAIT_SECONDS = 60;

// Returns false so that ReadStep can report and leave in one statement; FromJson returns a
// pointer, so it ignores the result and returns null itself.
bool Fault(std::string& error, const std::string& where, const std::string& what) {
    error = where + ": " + what;
    return false;
}

bool ReadStep(const Json& record, const std::string& where, RouteStep& step, std::string& error) {
    if (!record.is_object()) return Fault(error, where, "expected a record");
    // Unknown keys are refused, so a misspelt "waitSeconds" is reported instead of passing as a
    // step without a wait.
    for (auto it = record.begin(); it != record.end(); ++it)
        if (it.key() != "to" && it.key() != "waitSeconds") return Fault(error, where + "." + it.key(), "unknown field");
    auto to = record.find("to");
    if (to == record.end() || !to->is_array() || to->size() != 2 || !(*to)[0].is_number() || !(*to)[1].is_number())
        return Fault(error, where + ".to", "expected a floor point [x, z]");
    step.to = {(*to)[0].get<float>(), (*to)[1].get<float>()};
    // Without the field the step keeps its default of 0. Both limits are allowed: 60 passes, 60.5
    // is a fault.
    if (auto wait = record.find("waitSeconds"); wait != record.end()) {
        if (!wait->is_number() || wait->get<double>() < 0 || wait->get<double>() > MAX_WAIT_SECONDS)
            return Fault(error, where + ".waitSeconds", "expected seconds from 0 to 60");
        step.waitSeconds = wait->get<float>();
    }
    return true;
}

std::unique_ptr<RouteSolution> FromJson(const Json& document, const std::string& source, std::string& error) {
    if (!document.is_object()) {
        Fault(error, source, "expected {\"route\": [...]}");
        return nullptr;
    }
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "route") {
            Fault(error, source + ": " + it.key(), "unknown field");
            return nullptr;
        }
    auto route = document.find("route");
    if (route == document.end() || !route->is_array() || route->empty()) {
        Fault(error, source + ": route", "expected a list of at least one step");
        return nullptr;
    }
    auto solution = std::make_unique<RouteSolution>();
    for (size_t i = 0; i < route->size(); ++i) {
        RouteStep step;
        // Steps are numbered from 0 in faults: a bad point in the second one is reported at
        // "route[1].to".
        if (!ReadStep((*route)[i], source + ": route[" + std::to_string(i) + "]", step, error)) return nullptr;
        solution->route.push_back(step);
    }
    return solution;
}

}  // namespace

std::unique_ptr<RouteSolution> RouteSolution::LoadAsset(engine::AssetStore& store, const std::string& path,
                                                        std::string& error) {
    Json document;
    const std::string file = path + ".json";
    if (!engine::ReadJsonFile(store.Root(), file, document, error)) return nullptr;
    return FromJson(document, file, error);
}

std::unique_ptr<RouteSolution> RouteSolution::Parse(const std::string& text, const std::string& source,
                                                    std::string& error) {
    // With exceptions switched off, bad text gives a discarded value, which has to be caught
    // before FromJson looks at it.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = source + ": malformed JSON";
        return nullptr;
    }
    return FromJson(document, source, error);
}

}  // namespace RingBoyGame
