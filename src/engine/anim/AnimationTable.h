#pragma once
// An animation table: the state machine shared by every node of one animated kind (a view's show and
// hide, a character's walk and death). There is no skeletal motion behind it: a state is a length of
// time, and what matters to the game are the transitions and the timed events that call operations.
//
// Read from <data root>/<path>.json; the format is described in docs/DATA.md ("Animation tables").
// A table is an asset: loaded once, shared read-only by every Animator that names it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/TypeRegistry.h"  // brings AssetStore.h, which needs it first
#include "engine/data/CallArg.h"

namespace engine {

enum class AnimParameterKind { TRIGGER, BOOL, FLOAT, INT };

struct AnimParameter {
    std::string name;
    AnimParameterKind kind = AnimParameterKind::BOOL;
    double defaultValue = 0;  // bool as 0 or 1; a trigger starts cleared
};

// At `time` seconds of state time, the operation is called on every component of the animated node
// that has one of that name.
struct AnimEvent {
    double time = 0;
    std::string operation;
    bool hasArgument = false;
    CallArg argument;
    // A missing operation or an argument that does not fit is reported once per table, not every loop.
    mutable bool reported = false;
};

struct AnimState {
    std::string name;
    double length = 0;  // seconds of state time; 0 is an instant state that ends as soon as it starts
    bool loop = false;
    double speed = 1;   // seconds of state time per second of animator time; never negative
    std::vector<AnimEvent> events;  // by time; events of equal time keep their order in the file
};

enum class AnimCompare { EQUALS, NOT_EQUALS, GREATER, LESS };

struct AnimCondition {
    int parameter = -1;  // index into the table's parameters; never a trigger
    AnimCompare compare = AnimCompare::EQUALS;
    double value = 0;    // bool as 0 or 1
};

struct AnimTransition {
    static constexpr int ANY_STATE = -1;

    int from = ANY_STATE;  // state index, or ANY_STATE
    int to = 0;
    int trigger = -1;      // trigger parameter consumed when the transition is taken; -1 for none
    bool atEnd = false;    // taken only as the state reaches its end (each loop's end for a looping state)
    std::vector<AnimCondition> conditions;  // all must hold
};

class AnimationTable : public Asset {
public:
    int defaultState = 0;  // the state an animator enters whenever it is enabled
    std::vector<AnimParameter> parameters;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;  // checked in this order; the first that holds is taken

    int FindState(std::string_view name) const;      // -1 when there is none
    int FindParameter(std::string_view name) const;  // -1 when there is none

    // Reads <root>/<path>.json. Faults come back in error as "<path>.json: states[1].length: ...".
    static std::unique_ptr<AnimationTable> LoadAsset(AssetStore& store, const std::string& path, std::string& error);
};

}  // namespace engine
