#pragma once
// Plays an animation table on its node: keeps the state and its time, takes transitions and fires the
// state's timed events as calls to operations of the node's components.
//
// Animators advance in AnimatorSystem's update, after every component's OnUpdate of the frame and in
// the order they were enabled, so parameters set in OnUpdate are seen the same frame. Each update:
//   1. an animator enabled since its last update enters the table's default state first;
//   2. the first transition of the table that holds is taken (trigger/condition ones; atEnd ones too
//      while a non-looping state is held at its end);
//   3. state time advances by the frame's time x speed x the state's speed, firing every event it
//      crosses in order; at the state's end the atEnd transitions are checked and the time left over
//      carries into the next state, so one long frame can pass through several states.
// Entering a state fires its events at time 0 at once. A looping state fires its events again each
// loop. A non-looping state that no transition leaves is held at its end.
//
// Every time the animator is enabled it starts again in the default state; parameters keep their
// values. A trigger stays set until a transition consumes it or ResetTrigger clears it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationTable.h"
#include "engine/core/Component.h"

namespace engine {


class Animator : public Component {
public:
    Ref<AnimationTable> table;  // the asset lives in the world's AssetStore
    float speed = 1;            // multiplies every state's speed; 0 holds the animation where it is
    bool unscaledTime = false;  // advance on real time (UI that plays while the game is paused)

    // Parameters by name. A name the table does not have, or a parameter of another kind, is ignored
    // with a warning (once per animator); getters then read false or 0.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    // Enters the state now (its time-0 events fire at once). Ignored, with a warning, for a state the
    // table does not have; ignored while the animator is not active and enabled, since enabling it
    // starts it in the default state anyway.
    void Play(const std::string& state);

    const std::string& CurrentStateName() const;  // empty before the first state is entered
    bool IsInState(std::string_view name) const;
    bool HasState(std::string_view name) const;
    // Seconds of state time since the state was entered (a looping state counts its loops).
    float StateTime() const;
    // StateTime over the state's length: 1 at the end, past 1 for a looping state; 1 for an instant state.
    float NormalizedTime() const;

    // Fields table, speed, unscaledTime. Operations SetTrigger, ResetTrigger, Play take the name; SetBool
    // takes "Name=true" or "Name=false" (one argument is all data can pass).
    static void Describe(TypeBuilder& t);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;

    // Called by AnimatorSystem with this frame's seconds (scaled or real, as unscaledTime says).
    void Advance(float seconds);

    const AnimationTable* Bound() const;  // the table the state below belongs to, if it is still `table`
    const AnimationTable* Bind();         // follows a change of `table`, starting over in its default state
    int Parameter(const std::string& name, AnimParameterKind kind) const;  // index, or -1 after a warning
    void Enter(int state);
    bool TryTransition(bool atEnd);
    bool Holds(const AnimCondition& condition) const;
    // Fires the current state's events due by now; false when a handler changed the animator's course
    // (new state, disabled, destroyed) and this update must stop.
    bool FireDue();
    void Fire(const AnimEvent& event);

    Ref<AnimationTable> bound;
    std::vector<double> values;  // one per table parameter; bool and trigger as 0 or 1
    int current = -1;
    double cycleTime = 0;  // seconds into the current loop
    long loops = 0;        // loops completed in the current state
    size_t nextEvent = 0;  // first event of the current loop not yet fired
    bool held = false;     // a non-looping state has reached its end
    bool enterPending = true;
    bool listed = false;   // in AnimatorSystem's list
    uint32_t course = 0;   // changes whenever a state is entered or the animator is enabled or disabled
    mutable bool warned = false;
};

}  // namespace engine
