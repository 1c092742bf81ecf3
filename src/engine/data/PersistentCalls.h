#pragma once
// A list of calls written in data: (target, operation, optional fixed argument). Buttons, event
// listeners and animation events invoke them. A call with a fixed argument passes it; one without
// passes the argument of the invocation (the channel's value, the pointer event). Calls whose target
// is gone are skipped. Code may add listeners of its own beside the data calls.
#include <functional>
#include <vector>

#include "engine/data/CallArg.h"

namespace engine {

struct OperationInfo;

struct PersistentCall {
    Ref<Object> target;
    const OperationInfo* operation = nullptr;
    bool hasFixedArg = false;
    CallArg fixedArg;
};

class PersistentCalls {
public:
    std::vector<PersistentCall> calls;

    void Invoke(const CallArg& arg = {}) const;
    void AddListener(std::function<void(const CallArg&)> listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    bool Empty() const { return calls.empty() && listeners.empty(); }

private:
    std::vector<std::function<void(const CallArg&)>> listeners;
};

}  // namespace engine
