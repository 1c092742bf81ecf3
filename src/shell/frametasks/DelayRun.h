#pragma once
// Frame tasks of general use. Start them on the component they belong to:
//   StartTask(Tarvex::Utils::DelayRun(2.0f, [this] { CloseBubble(); }));
#include <functional>

#include "engine/core/Node.h"
#include "engine/core/Task.h"

namespace Tarvex::Utils {

// Waits `timer` seconds of game time, then calls `callback` if it is set.
engine::Task DelayRun(float timer, std::function<void()> callback);

// Shakes `target` for `shakingTime` seconds of game time: every frame its local position is the one
// it had at the start plus independent uniform offsets in [-shakingRange, shakingRange] on x and y;
// afterwards the start position is put back and `callbackDone` called if set. A target destroyed
// while it shakes ends the shake without the callback.
engine::Task StartShaking(engine::Node* target, float shakingTime, float shakingRange,
                          std::function<void()> callbackDone);

}  // namespace Tarvex::Utils
