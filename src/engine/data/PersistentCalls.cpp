#include "engine/data/PersistentCalls.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

void PersistentCalls::Invoke(const CallArg& arg) const {
    // Index loops: a call may add listeners or calls to this very list.
    for (size_t i = 0; i < calls.size(); ++i) {
        const PersistentCall& call = calls[i];
        Object* target = call.target.Get();
        if (!target || !call.operation) continue;
        const PersistentCall copy = call;  // the call may rewrite the list under us
        if (!copy.operation->invoke(target, copy.hasFixedArg ? copy.fixedArg : arg))
            LogError("call of " + copy.operation->name + ": the argument does not fit the operation");
    }
    for (size_t i = 0; i < listeners.size(); ++i) {
        auto listener = listeners[i];
        listener(arg);
    }
}

}  // namespace engine
