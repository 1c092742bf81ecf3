/*
 * Plays an AnimationTable on a node by moving time through the current state, calling the
 * operations of events as they fall due and taking transitions. Advance does this once per update;
 * Play jumps straight to a state. Parameters live in a list of numbers parallel to the table's,
 * and Bind refills it whenever another table has been set. Event handlers can call back into the
 * animator, so each change of state, table or enabling raises a counter, and the code that fired
 * the event stops when the counter has moved.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

// Frame times are floats summed into doubles: an event or an end this close counts as reached, so an
// event at 0.3 s fires on the third frame of 0.1 s and not on the fourth.
constexpr double TIME_EPSILON = 1e-6;
// A table whose states end far faster than frames go (tiny loops at high speed) stops here for the frame.
constexpr int MAX_STATE_ENDS_PER_UPDATE = 1000;

const char* KindName(AnimParameterKind kind) {
    switch (kind) {
        case AnimParameterKind::TRIGGER: return "trigger";
        case AnimParameterKind::BOOL: return "bool";
        case AnimParameterKind::FLOAT: return "float";
        case AnimParameterKind::INT: return "int";
    }
    return "?";
}

// What an attempted transition led to. STOPPED means that an event of the new state upset the
// animator, and the update must end without touching it further.
enum class Step { NONE, ENTERED, STOPPED };

}  // namespace

// ---------------------------------------------------------------- binding and parameters

const AnimationTable* Animator::Bound() const { return table == bound ? bound.Get() : nullptr; }

// Does its work only when the table differs from the one last bound. The values go back to the new
// table's defaults and its default state is entered on the next Advance.
const AnimationTable* Animator::Bind() {
    if (!(table == bound)) {
        bound = table;
        values.clear();
        if (const AnimationTable* t = bound.Get())
            for (const AnimParameter& p : t->parameters) values.push_back(p.defaultValue);
        current = -1;
        enterPending = true;
        ++course;
    }
    return bound.Get();
}

// Looks in the table now set, which may not be bound yet, so the index fits the value list only
// after Bind. The warning is given once per animator, not once per name.
int Animator::Parameter(const std::string& name, AnimParameterKind kind) const {
    const AnimationTable* t = table.Get();
    const int index = t ? t->FindParameter(name) : -1;
    if (index >= 0 && t->parameters[index].kind == kind) return index;
    if (!warned) {
        warned = true;
        const std::string where = GetNode() ? "node \"" + GetNode()->Name() + "\"" : std::string("a detached animator");
        LogWarning("Animator on " + where + ": no " + KindName(kind) + " parameter \"" + name + "\"" +
                   (t ? " in table " + t->Path() : std::string(" (it has no table)")));
    }
    return -1;
}

void Animator::SetTrigger(const std::string& name) {
    // Binding first gives the value list its slots. It also means a value set before the first
    // update is kept, since that update finds the table already bound.
    Bind();
    // The trigger stays set until a transition consumes it or it is reset, so it may wait over
    // many updates.
    if (const int i = Parameter(name, AnimParameterKind::TRIGGER); i >= 0) values[i] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
    Bind();
    if (const int i = Parameter(name, AnimParameterKind::TRIGGER); i >= 0) values[i] = 0;
}

void Animator::SetBool(const std::string& name, bool value) {
    Bind();
    if (const int i = Parameter(name, AnimParameterKind::BOOL); i >= 0) values[i] = value ? 1 : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    Bind();
    if (const int i = Parameter(name, AnimParameterKind::FLOAT); i >= 0) values[i] = value;
}

void Animator::SetInteger(const std::string& name, int value) {
    Bind();
    if (const int i = Parameter(name, AnimParameterKind::INT); i >= 0) values[i] = value;
}

bool Animator::GetBool(const std::string& name) const {
    const int i = Parameter(name, AnimParameterKind::BOOL);
    if (i < 0) return false;
    // A query cannot bind, so for a table not yet bound it answers with the default that binding
    // would store. A valid index implies that there is a table.
    return (Bound() ? values[i] : table->parameters[i].defaultValue) != 0;
}

float Animator::GetFloat(const std::string& name) const {
    const int i = Parameter(name, AnimParameterKind::FLOAT);
    if (i < 0) return 0;
    return static_cast<float>(Bound() ? values[i] : table->parameters[i].defaultValue);
}

int Animator::GetInteger(const std::string& name) const {
    const int i = Parameter(name, AnimParameterKind::INT);
    if (i < 0) return 0;
    return static_cast<int>(Bound() ? values[i] : table->parameters[i].defaultValue);
}

// ---------------------------------------------------------------- state queries

const std::string& Animator::CurrentStateName() const {
    // Static, because the function returns a reference that has to outlive the call.
    static const std::string none;
    const AnimationTable* t = Bound();
    return t && current >= 0 ? t->states[current].name : none;
}

bool Animator::IsInState(std::string_view name) const {
    const AnimationTable* t = Bound();
    return t && current >= 0 && t->states[current].name == name;
}

bool Animator::HasState(std::string_view name) const {
    const AnimationTable* t = table.Get();
    return t && t->FindState(name) >= 0;
}

float Animator::StateTime() const {
    const AnimationTable* t = Bound();
    if (!t || current < 0) return 0;
    // Counts finished loops too: in a state of 2 s, after 3 loops and 0.5 s, this gives 6.5, and
    // NormalizedTime gives 3.25.
    return static_cast<float>(static_cast<double>(loops) * t->states[current].length + cycleTime);
}

float Animator::NormalizedTime() const {
    const AnimationTable* t = Bound();
    if (!t || current < 0) return 0;
    const double length = t->states[current].length;
    return length > 0 ? static_cast<float>(StateTime() / length) : 1.0f;
}

// ---------------------------------------------------------------- playing

void Animator::OnEnable() {
    // The default state is entered on the next Advance, unless Play chooses another first.
    // Parameter values are not reset here.
    enterPending = true;
    ++course;
    if (!listed)
        if (World* world = GetWorld()) AnimatorSystem::For(*world).Add(*this);
}

// Lets a running FireDue notice the change even when the handler enables the animator again before
// returning.
void Animator::OnDisable() { ++course; }

void Animator::Play(const std::string& state) {
    if (!IsActiveAndEnabled()) return;
    const AnimationTable* t = Bind();
    if (!t) return;
    const int index = t->FindState(state);
    if (index < 0) {
        LogWarning("Animator on node \"" + GetNode()->Name() + "\": no state \"" + state + "\" in table " + t->Path());
        return;
    }
    // Enter also clears the pending default state, so the next Advance carries on from the state
    // played here.
    Enter(index);
    FireDue();
}

// Starts a state from its beginning, also when it is already playing. It fires nothing itself;
// callers follow it with FireDue for the events at time 0.
void Animator::Enter(int state) {
    current = state;
    cycleTime = 0;
    loops = 0;
    nextEvent = 0;
    held = false;
    enterPending = false;
    ++course;
}

// Calls the events that are due in the current state. False means a handler changed the course,
// and the caller must return at once, as the animator may no longer exist.
bool Animator::FireDue() {
    const Ref<Animator> self(this);
    const uint32_t ourCourse = course;
    const AnimationTable* t = Bound();
    const std::vector<AnimEvent>& events = t->states[current].events;
    while (nextEvent < events.size() && events[nextEvent].time <= cycleTime + TIME_EPSILON) {
        // The index moves on before the handler runs, so a nested call cannot fire the same event
        // again.
        Fire(events[nextEvent++]);
        // The handler may have played another state, disabled or destroyed the node, or swapped the table.
        if (!self || course != ourCourse || !IsActiveAndEnabled() || Bound() != t) return false;
    }
    return true;
}

void Animator::Fire(const AnimEvent& event) {
    const Ref<Node> node(GetNode());
    const CallArg none;
    const CallArg& arg = event.hasArgument ? event.argument : none;
    bool found = false;
    bool fitted = true;
    // Components added by a handler are not called for this event; removals wait for the frame's end.
    const size_t count = node->ComponentCount();
    // The node and its component count are checked again on each round, because a handler may
    // destroy the node.
    for (size_t i = 0; i < count && node && i < node->ComponentCount(); ++i) {
        Component* c = node->ComponentAt(i);
        const TypeInfo* type = TypeRegistry::Get().TypeOf(*c);
        const OperationInfo* op = type ? type->FindOperation(event.operation) : nullptr;
        if (!op) continue;
        found = true;
        if (!op->invoke(c, arg)) fitted = false;
    }
    if ((found && fitted) || event.reported) return;
    event.reported = true;
    const std::string where = Bound() ? Bound()->Path() : std::string("animation table");
    if (!found)
        LogWarning(where + ": no component of node \"" + (node ? node->Name() : std::string()) + "\" has operation \"" +
                   event.operation + "\"");
    else
        LogWarning(where + ": the argument of event \"" + event.operation + "\" does not fit the operation");
}

bool Animator::Holds(const AnimCondition& condition) const {
    // The loader has checked that the index names a parameter. Greater and less are strict: a
    // value of 2 is not greater than 2.
    const double v = values[condition.parameter];
    switch (condition.compare) {
        case AnimCompare::EQUALS: return v == condition.value;
        case AnimCompare::NOT_EQUALS: return v != condition.value;
        case AnimCompare::GREATER: return v > condition.value;
        case AnimCompare::LESS: return v < condition.value;
    }
    return false;
}

bool Animator::TryTransition(bool atEnd) {
    const AnimationTable* t = Bound();
    for (const AnimTransition& tr : t->transitions) {
        if (tr.from != AnimTransition::ANY_STATE && tr.from != current) continue;
        if (tr.atEnd && !atEnd) continue;
        if (tr.trigger >= 0 && values[tr.trigger] == 0) continue;
        // Back into the playing state only on a trigger or at its end: a condition alone would restart
        // it on every update for as long as it holds.
        if (tr.to == current && tr.trigger < 0 && !tr.atEnd) continue;
        if (!std::all_of(tr.conditions.begin(), tr.conditions.end(), [&](const AnimCondition& c) { return Holds(c); }))
            continue;
        // Cleared only now that the transition is certain, so a trigger whose conditions fail
        // stays set. Clearing before the new state's events run lets them set it afresh.
        if (tr.trigger >= 0) values[tr.trigger] = 0;
        Enter(tr.to);
        return true;
    }
    return false;
}

void Animator::Advance(float seconds) {
    const AnimationTable* t = Bind();
    if (!t) return;
    if (enterPending) {
        Enter(t->defaultState);
        if (!FireDue()) return;
    }
    auto transition = [&](bool atEnd) {
        if (!TryTransition(atEnd)) return Step::NONE;
        return FireDue() ? Step::ENTERED : Step::STOPPED;
    };
    // In a state held at its end, transitions marked atEnd are tried again on each update, so one
    // can still be taken when its conditions come true later.
    if (transition(held) == Step::STOPPED) return;

    // A negative speed counts as 0: the animator can stand still but not run backwards.
    double remaining = static_cast<double>(seconds) * std::max(speed, 0.0f);  // animator seconds
    for (int ends = 0; !held;) {
        const AnimState& state = t->states[current];
        const double toEnd = state.length - cycleTime;
        // From here on in state time. At 0.9 of a 1 s state with speed 2, a frame of 0.3 s gives a
        // step of 0.6 against 0.1 to the end, which leaves (0.6 - 0.1) / 2 = 0.25 s for what
        // follows.
        const double step = remaining * state.speed;
        if (step + TIME_EPSILON < toEnd) {
            cycleTime += step;
            FireDue();
            return;
        }
        // The state ends within this update; whatever time is left goes on into what comes next.
        remaining = state.speed > 0 ? std::max(0.0, (step - toEnd) / state.speed) : 0.0;
        // Set to the exact length so that events placed at the very end fire before the state is
        // left.
        cycleTime = state.length;
        if (!FireDue()) return;
        if (++ends > MAX_STATE_ENDS_PER_UPDATE) {
            if (!warned) {
                warned = true;
                LogWarning(t->Path() + ": state \"" + state.name + "\" ends more often than " +
                           std::to_string(MAX_STATE_ENDS_PER_UPDATE) + " times in one frame; the rest waits");
            }
            return;
        }
        const Step taken = transition(true);
        if (taken == Step::STOPPED) return;
        if (taken == Step::ENTERED) continue;
        // Reached when no transition was taken at the end. The loop begins again with all its
        // events, so those at time 0 fire on each round.
        if (state.loop) {
            ++loops;
            cycleTime = 0;
            nextEvent = 0;
            if (!FireDue()) return;
        } else {
            // The state stays at its full length and the time left over is dropped.
            held = true;
        }
    }
}

// ---------------------------------------------------------------- data

namespace {

// "Name=true" / "Name=false": data can hand an operation only one argument.
bool SetBoolFromText(Object* self, const CallArg& arg) {
    const auto* text = std::get_if<std::string>(&arg);
    if (!text) return false;
    // Splits at the last equals sign, so a name may contain one: "a=b=true" sets "a=b". False from
    // this function makes Fire report that the argument does not fit.
    const size_t eq = text->rfind('=');
    if (eq == std::string::npos) return false;
    const std::string value = text->substr(eq + 1);
    if (value != "true" && value != "false") return false;
    static_cast<Animator*>(self)->SetBool(text->substr(0, eq), value == "true");
    return true;
}

}  // namespace

void Animator::Describe(TypeBuilder& t) {
    t.Field<&Animator::table>("table")
        .Field<&Animator::speed>("speed")
        .Field<&Animator::unscaledTime>("unscaledTime")
        .Operation<&Animator::SetTrigger>("SetTrigger")
        .Operation<&Animator::ResetTrigger>("ResetTrigger")
        .Operation<&Animator::Play>("Play")
        .Operation(OperationInfo{"SetBool", &ValueTypeOf<std::string>(), &SetBoolFromText});
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Animator, "Animator")
