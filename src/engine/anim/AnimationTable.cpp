/*
 * Turns a JSON file into an AnimationTable, with the names in it replaced by indices into the
 * table's lists. One reader object walks the whole file and gathers faults in a list; the table is
 * handed out only when that list stays empty. Parameters are read first, then states, then the
 * default state and the transitions, because the later parts look up the earlier ones by name. The
 * bool each read returns tells its caller whether to go on with that piece, while the verdict on
 * the file comes from the list.
 */
#include "engine/anim/AnimationTable.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/core/JsonText.h"
#include "engine/scene/JsonFile.h"

namespace engine {

// Searches in list order and gives the position, which is the number transitions and the default
// state hold. Changing the order of the states after a load would make those numbers point
// elsewhere.
int AnimationTable::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// The index found here also fits the animator's own list of values, which is filled in the order
// of the parameters.
int AnimationTable::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

// Reads one table file and names every fault with its place in the file: a faulty parameter, state,
// event or transition does not stop the read of the others. A state whose name reads is kept even
// when another of its fields is faulty, so that transitions naming it are not faulted as well.
class TableReader {
public:
    explicit TableReader(std::string file) : file(std::move(file)) {}

    // True when the file had no fault.
    bool Read(const Json& root, AnimationTable& table);
    // One fault a line.
    std::string Error() const {
        std::string all;
        // The line break goes before each fault but the first, so the text neither starts nor ends
        // with an empty line.
        for (const std::string& e : errors) all += (all.empty() ? "" : "\n") + e;
        return all;
    }

private:
    // Returns false so that a check can record its fault and leave in one statement. An empty
    // place stands for the root of the file and is left out of the text.
    bool Fail(const std::string& where, const std::string& what) {
        errors.push_back(where.empty() ? file + ": " + what : file + ": " + where + ": " + what);
        return false;
    }
    static std::string Join(const std::string& where, const std::string& key) {
        return where.empty() ? key : where + "." + key;
    }
    // Together with Join this builds the place of a fault: At("states", 1) gives "states[1]", and
    // Join with "length" makes it "states[1].length".
    static std::string At(const std::string& where, size_t index) { return where + "[" + std::to_string(index) + "]"; }

    bool ExpectRecord(const Json& value, const std::string& where, std::initializer_list<const char*> known);
    // Optional fields leave out untouched when absent; required ones fail.
    bool Number(const Json& record, const std::string& where, const char* key, double& out, bool required);
    bool Flag(const Json& record, const std::string& where, const char* key, bool& out);
    bool Text(const Json& record, const std::string& where, const char* key, std::string& out, bool required);
    bool List(const Json& record, const std::string& where, const char* key, const Json*& out);

    bool ReadParameters(const Json& value, const std::string& where, AnimationTable& table);
    bool ReadParameter(const std::string& name, const Json& written, const std::string& place, AnimationTable& table);
    bool ReadState(const Json& value, const std::string& where, AnimationTable& table);
    bool ReadStateFields(const Json& value, const std::string& where, AnimState& state);
    bool ReadEvent(const Json& value, const std::string& where, const AnimState& state, AnimEvent& event);
    bool ReadTransition(const Json& value, const std::string& where, AnimationTable& table);
    bool ReadCondition(const Json& value, const std::string& where, const AnimationTable& table, AnimCondition& out);
    // Turns the state name under a key into an index. With allowAny the text "*" is taken as well
    // and gives ANY_STATE.
    bool StateNamed(const Json& record, const std::string& where, const char* key, const AnimationTable& table,
                    bool allowAny, int& out);

    std::string file;
    std::vector<std::string> errors;
};

// A field outside the known list is a fault, so a misspelt optional field is reported instead of
// quietly leaving its default in place. The loop runs on after a fault, so several unknown fields
// are all named in one read.
bool TableReader::ExpectRecord(const Json& value, const std::string& where, std::initializer_list<const char*> known) {
    if (!value.is_object()) return Fail(where, "expected record");
    bool ok = true;
    for (const auto& item : value.items()) {
        const std::string& key = item.key();
        const bool isKnown = std::any_of(known.begin(), known.end(), [&](const char* k) { return key == k; });
        if (!isKnown) ok = Fail(Join(where, key), "unknown field");
    }
    return ok;
}

// An absent optional number counts as success and keeps the default the caller's variable already
// holds. A value of the wrong type is a fault even when the field is optional.
bool TableReader::Number(const Json& record, const std::string& where, const char* key, double& out, bool required) {
    auto it = record.find(key);
    if (it == record.end()) return required ? Fail(Join(where, key), "missing") : true;
    if (!it->is_number()) return Fail(Join(where, key), "expected number");
    out = it->get<double>();
    return true;
}

bool TableReader::Flag(const Json& record, const std::string& where, const char* key, bool& out) {
    auto it = record.find(key);
    if (it == record.end()) return true;
    if (!it->is_boolean()) return Fail(Join(where, key), "expected bool");
    out = it->get<bool>();
    return true;
}

bool TableReader::Text(const Json& record, const std::string& where, const char* key, std::string& out, bool required) {
    auto it = record.find(key);
    if (it == record.end()) return required ? Fail(Join(where, key), "missing") : true;
    if (!it->is_string()) return Fail(Join(where, key), "expected text");
    out = it->get<std::string>();
    // Empty text is a fault for optional fields too. By now out has been overwritten, so a caller
    // must not use it after a false.
    if (out.empty()) return Fail(Join(where, key), "empty text");
    return true;
}

// Sets out to null before anything else, so a null after success means the field is absent, while
// an empty list gives a pointer. The pointer leads into the record itself and is good only as long
// as that record lives unchanged.
bool TableReader::List(const Json& record, const std::string& where, const char* key, const Json*& out) {
    auto it = record.find(key);
    out = nullptr;
    if (it == record.end()) return true;
    if (!it->is_array()) return Fail(Join(where, key), "expected list");
    out = &*it;
    return true;
}

bool TableReader::Read(const Json& root, AnimationTable& table) {
    if (!root.is_object()) return Fail("", "expected record");
    // The result is not needed here: an unknown field at the root is already in the fault list,
    // and the known parts are still worth reading.
    ExpectRecord(root, "", {"defaultState", "parameters", "states", "transitions"});
    if (auto it = root.find("parameters"); it != root.end()) ReadParameters(*it, "parameters", table);

    const Json* states = nullptr;
    if (List(root, "", "states", states)) {
        // An absent list and an empty one get the same fault. When the field is not a list at all,
        // List has reported that and this check is skipped, so the mistake is named once.
        if (!states || states->empty()) Fail("states", "a table needs at least one state");
        else for (size_t i = 0; i < states->size(); ++i) ReadState((*states)[i], At("states", i), table);
    }
    // Must come after the states, since the name is looked up among them. Without the field the
    // default stays 0, the first state in the file.
    if (root.contains("defaultState")) StateNamed(root, "", "defaultState", table, false, table.defaultState);

    const Json* transitions = nullptr;
    if (List(root, "", "transitions", transitions) && transitions)
        for (size_t i = 0; i < transitions->size(); ++i) ReadTransition((*transitions)[i], At("transitions", i), table);
    // Decides by the fault list because the results of the reads above are dropped.
    return errors.empty();
}

bool TableReader::ReadParameters(const Json& value, const std::string& where, AnimationTable& table) {
    if (!value.is_object()) return Fail(where, "expected record");
    bool ok = true;
    // The key of each entry is the parameter's name. A faulty entry does not end the loop, so the
    // entries after it are still read.
    for (const auto& item : value.items())
        if (!ReadParameter(item.key(), item.value(), Join(where, item.key()), table)) ok = false;
    return ok;
}

bool TableReader::ReadParameter(const std::string& name, const Json& written, const std::string& place,
                                AnimationTable& table) {
    static const std::pair<const char*, AnimParameterKind> kinds[] = {{"trigger", AnimParameterKind::TRIGGER},
                                                                      {"bool", AnimParameterKind::BOOL},
                                                                      {"float", AnimParameterKind::FLOAT},
                                                                      {"int", AnimParameterKind::INT}};
    // Either just the kind ("bool") or a record with a starting value ({"type": "float", "default": 1}).
    const Json* kindText = &written;
    if (written.is_object()) {
        if (!ExpectRecord(written, place, {"type", "default"})) return false;
        if (!written.contains("type")) return Fail(Join(place, "type"), "missing");
        kindText = &written["type"];
    }
    // Points the fault at the text that holds the kind: "parameters.open" for the short form,
    // "parameters.open.type" for the record form.
    const std::string kindPlace = written.is_object() ? Join(place, "type") : place;
    if (!kindText->is_string()) return Fail(kindPlace, "expected text");
    const std::string kindName = kindText->get<std::string>();
    AnimParameter p;
    p.name = name;
    // The kind must match one of the four words exactly, capitals included.
    auto kind = std::find_if(std::begin(kinds), std::end(kinds), [&](const auto& k) { return kindName == k.first; });
    if (kind == std::end(kinds)) return Fail(kindPlace, "unknown kind \"" + kindName + "\" (trigger, bool, float, int)");
    p.kind = kind->second;
    if (written.is_object() && written.contains("default")) {
        const Json& d = written["default"];
        const std::string defaultPlace = Join(place, "default");
        switch (p.kind) {
            case AnimParameterKind::TRIGGER: return Fail(defaultPlace, "a trigger has no starting value");
            case AnimParameterKind::BOOL:
                if (!d.is_boolean()) return Fail(defaultPlace, "expected bool");
                // Starting values of all kinds are kept as one double, so true becomes 1 and false
                // 0. Conditions on a bool are stored the same way, which lets the animator compare
                // plain numbers.
                p.defaultValue = d.get<bool>() ? 1 : 0;
                break;
            case AnimParameterKind::INT:
                // A number with a fraction, such as 1.5, is refused here rather than cut down to
                // 1.
                if (!d.is_number_integer()) return Fail(defaultPlace, "expected whole number");
                p.defaultValue = d.get<double>();
                break;
            case AnimParameterKind::FLOAT:
                if (!d.is_number()) return Fail(defaultPlace, "expected number");
                p.defaultValue = d.get<double>();
                break;
        }
    }
    // Reached only when all checks passed. Unlike a faulty state, a faulty parameter is not kept,
    // so a transition that names it gets a fault of its own.
    table.parameters.push_back(std::move(p));
    return true;
}

bool TableReader::ReadState(const Json& value, const std::string& where, AnimationTable& table) {
    if (!value.is_object()) return Fail(where, "expected record");
    AnimState state;
    if (!Text(value, where, "name", state.name, true)) return false;
    // A second state of the same name is not added: FindState stops at the first match, so no
    // transition could ever reach it by name.
    if (table.FindState(state.name) >= 0) return Fail(Join(where, "name"), "another state is named \"" + state.name + "\"");
    const bool ok = ReadStateFields(value, where, state);
    // Added whether or not its fields were good. An incomplete state cannot get into play, because
    // its fault is in the list and the whole table is dropped at the end.
    table.states.push_back(std::move(state));
    return ok;
}

bool TableReader::ReadStateFields(const Json& value, const std::string& where, AnimState& state) {
    // An unknown field only marks the state as faulty and the read goes on. A bad length, loop or
    // speed ends it, and the state's events are then not looked at.
    bool ok = ExpectRecord(value, where, {"name", "length", "loop", "speed", "events"});
    // Length has to be read before the loop check and the events, as both are measured against it.
    if (!Number(value, where, "length", state.length, true)) return false;
    if (!std::isfinite(state.length) || state.length < 0) return Fail(Join(where, "length"), "expected a length of 0 or more");
    if (!Flag(value, where, "loop", state.loop)) return false;
    // A looping state of no length would loop forever within one frame.
    if (state.loop && state.length <= 0) return Fail(Join(where, "length"), "a looping state needs a length above 0");
    if (!Number(value, where, "speed", state.speed, false)) return false;
    // A speed of 0 is allowed and freezes the state's time. A negative one is refused because the
    // animator only moves forward through the events.
    if (!std::isfinite(state.speed) || state.speed < 0) return Fail(Join(where, "speed"), "expected a speed of 0 or more");

    const Json* events = nullptr;
    if (!List(value, where, "events", events)) return false;
    if (events) {
        // Sized once up front so that each event is read straight into its own place.
        state.events.resize(events->size());
        for (size_t i = 0; i < events->size(); ++i)
            if (!ReadEvent((*events)[i], At(Join(where, "events"), i), state, state.events[i])) ok = false;
        // The animator steps through the events with one forward index and stops at the first that
        // is not yet due, so they must be in time order. Times written as 0.5, 0.2, 0.5 become
        // 0.2, 0.5, 0.5, with the two equal ones in the order they were written.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }
    return ok;
}

bool TableReader::ReadEvent(const Json& value, const std::string& where, const AnimState& state, AnimEvent& event) {
    if (!ExpectRecord(value, where, {"time", "operation", "argument"})) return false;
    if (!Number(value, where, "time", event.time, true)) return false;
    // Both ends are allowed: an event at 0 fires on entering the state and one at the full length
    // fires as it ends. The test is written as a negation so that a value that is not a number
    // fails it too.
    if (!(event.time >= 0 && event.time <= state.length))
        return Fail(Join(where, "time"), "expected a time within the state's length (0 to " + WriteJson(Json(state.length)) + ")");
    if (!Text(value, where, "operation", event.operation, true)) return false;
    if (auto it = value.find("argument"); it != value.end()) {
        // The types are tried from narrow to wide. Whole numbers must come before numbers in
        // general, which include them: 2 is kept as an int and 2.5 as a float.
        event.hasArgument = true;
        if (it->is_boolean()) event.argument = it->get<bool>();
        else if (it->is_number_integer()) event.argument = it->get<int>();
        else if (it->is_number()) event.argument = it->get<float>();
        else if (it->is_string()) event.argument = it->get<std::string>();
        else return Fail(Join(where, "argument"), "expected bool, number or text");
    }
    return true;
}

bool TableReader::StateNamed(const Json& record, const std::string& where, const char* key, const AnimationTable& table,
                             bool allowAny, int& out) {
    std::string name;
    if (!Text(record, where, key, name, true)) return false;
    // Tested before the lookup, so where any state is allowed "*" keeps that meaning even if a
    // state bears this name.
    if (allowAny && name == "*") {
        out = AnimTransition::ANY_STATE;
        return true;
    }
    // A failed lookup leaves -1 in out, the same number as ANY_STATE. A caller must therefore go
    // by the returned bool and not by the index.
    out = table.FindState(name);
    if (out < 0) return Fail(Join(where, key), "no state \"" + name + "\"");
    return true;
}

bool TableReader::ReadTransition(const Json& value, const std::string& where, AnimationTable& table) {
    if (!ExpectRecord(value, where, {"from", "to", "trigger", "atEnd", "conditions"})) return false;
    AnimTransition t;
    // The source state is required as well; a transition out of any state has to say so with "*".
    if (!StateNamed(value, where, "from", table, true, t.from)) return false;
    if (!StateNamed(value, where, "to", table, false, t.to)) return false;
    if (value.contains("trigger")) {
        std::string name;
        if (!Text(value, where, "trigger", name, true)) return false;
        // The parameter must be of the trigger kind, since the animator sets its value back to 0
        // when the transition is taken. A bool belongs in the conditions.
        t.trigger = table.FindParameter(name);
        if (t.trigger < 0 || table.parameters[t.trigger].kind != AnimParameterKind::TRIGGER)
            return Fail(Join(where, "trigger"), "no trigger parameter \"" + name + "\"");
    }
    if (!Flag(value, where, "atEnd", t.atEnd)) return false;
    const Json* conditions = nullptr;
    if (!List(value, where, "conditions", conditions)) return false;
    if (conditions) {
        // All conditions are read before giving up, so each faulty one is reported. The transition
        // is then dropped whole, as it would otherwise be taken on fewer conditions than were
        // written.
        t.conditions.resize(conditions->size());
        bool ok = true;
        for (size_t i = 0; i < conditions->size(); ++i)
            if (!ReadCondition((*conditions)[i], At(Join(where, "conditions"), i), table, t.conditions[i])) ok = false;
        if (!ok) return false;
    }
    // With nothing to wait for, the transition would leave its state on the frame it was entered.
    if (t.trigger < 0 && !t.atEnd && t.conditions.empty())
        return Fail(where, "a transition needs a trigger, conditions or atEnd");
    // Keeps the order of the file, which matters: the animator takes the first transition that
    // holds.
    table.transitions.push_back(std::move(t));
    return true;
}

// Reads one comparison of a parameter with a fixed value. The parameter is found first, because
// its kind decides which comparisons and which type of value are allowed.
bool TableReader::ReadCondition(const Json& value, const std::string& where, const AnimationTable& table,
                                AnimCondition& out) {
    static const std::pair<const char*, AnimCompare> compares[] = {{"equals", AnimCompare::EQUALS},
                                                                   {"notEquals", AnimCompare::NOT_EQUALS},
                                                                   {"greater", AnimCompare::GREATER},
                                                                   {"less", AnimCompare::LESS}};
    if (!ExpectRecord(value, where, {"parameter", "equals", "notEquals", "greater", "less"})) return false;
    std::string name;
    if (!Text(value, where, "parameter", name, true)) return false;
    out.parameter = table.FindParameter(name);
    if (out.parameter < 0) return Fail(Join(where, "parameter"), "no parameter \"" + name + "\"");
    const AnimParameterKind kind = table.parameters[out.parameter].kind;
    if (kind == AnimParameterKind::TRIGGER)
        return Fail(Join(where, "parameter"), "\"" + name + "\" is a trigger; name it as the transition's trigger");

    const Json* operand = nullptr;
    std::string operandPlace;
    // Goes through all four words to catch a second one. A range therefore takes two conditions in
    // the list: {"greater": 1, "less": 3} in one record is a fault.
    for (const auto& [key, compare] : compares) {
        auto it = value.find(key);
        if (it == value.end()) continue;
        if (operand) return Fail(where, "give one comparison (equals, notEquals, greater or less)");
        operand = &*it;
        operandPlace = Join(where, key);
        out.compare = compare;
    }
    if (!operand) return Fail(where, "missing a comparison (equals, notEquals, greater or less)");
    switch (kind) {
        case AnimParameterKind::BOOL:
            if (out.compare == AnimCompare::GREATER || out.compare == AnimCompare::LESS)
                return Fail(operandPlace, "a bool is compared with equals or notEquals");
            if (!operand->is_boolean()) return Fail(operandPlace, "expected bool");
            // Uses the same 1 and 0 that the animator stores for a bool, so equals and notEquals
            // work on numbers.
            out.value = operand->get<bool>() ? 1 : 0;
            break;
        case AnimParameterKind::INT:
            if (!operand->is_number_integer()) return Fail(operandPlace, "expected whole number");
            out.value = operand->get<double>();
            break;
        // Only a float arrives here: bool and int have their own cases and a trigger was turned
        // away above. Whole numbers are accepted for it too.
        default:
            if (!operand->is_number()) return Fail(operandPlace, "expected number");
            out.value = operand->get<double>();
            break;
    }
    return true;
}

}  // namespace

// The path comes without its ending, and the full file name goes to the reader as the start of
// each fault. On failure the result is null and the half-filled table is destroyed.
std::unique_ptr<AnimationTable> AnimationTable::LoadAsset(AssetStore& store, const std::string& path, std::string& error) {
    const std::string file = path + ".json";
    Json root;
    if (!ReadJsonFile(store.Root(), file, root, error)) return nullptr;
    auto table = std::make_unique<AnimationTable>();
    TableReader reader(file);
    if (reader.Read(root, *table)) return table;
    // Replaces the caller's text with all faults found, one to a line.
    error = reader.Error();
    return nullptr;
}

}  // namespace engine
