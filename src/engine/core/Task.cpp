/*
 * Links coroutine frames into a chain that World resumes through one shared TaskState. Awaiting a
 * child makes it the leaf, and its end passes control straight back to the parent. The wait
 * awaiters only record what World::TaskReady checks on later frames.
 */
#include "engine/core/Task.h"

#include <cstdio>
#include <exception>

#include "engine/core/World.h"

namespace engine {

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle self) noexcept {
    promise_type& p = self.promise();
    if (p.continuation) {
        p.state->leaf = p.continuation;
        return p.continuation;
    }
    // No continuation means this is the root; its frame stays suspended here until World::Resume
    // sees the flag and FinishTask destroys it.
    p.state->finished = true;
    return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() const noexcept {
    // The game does not use exceptions for control flow; one escaping a task is a programming error.
    std::fputs("frame task: unhandled exception\n", stderr);
    std::terminate();
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Task::~Task() {
    // A child awaited as a temporary lives in its parent's frame, so destroying the root frees it
    // too.
    if (handle) handle.destroy();
}

std::coroutine_handle<> Task::await_suspend(Handle parent) noexcept {
    TaskState* state = parent.promise().state;
    handle.promise().state = state;
    handle.promise().continuation = parent;
    state->leaf = handle;
    return handle;
}

bool TaskHandle::IsRunning() const { return state && !state->Done(); }

void TaskHandle::Stop() {
    if (state && state->world) state->world->StopTask(*state);
}

void TaskHandle::await_suspend(Task::Handle waiter) const noexcept {
    TaskState* s = waiter.promise().state;
    s->leaf = waiter;
    s->wait = WaitKind::TASK;
    s->waitFrame = s->world->GetTime().frameCount;
    s->awaited = state;
}

void WaitAwaiter::await_suspend(Task::Handle waiter) noexcept {
    TaskState* s = waiter.promise().state;
    const engine::Time& t = s->world->GetTime();
    s->leaf = waiter;
    s->wait = kind;
    s->waitFrame = t.frameCount;
    // An EndOfFrame wait begun during frame 5's update ends in frame 5; begun in its end-of-frame
    // pass, it ends in frame 6.
    s->waitBeganAtEndOfFrame = s->world->InEndOfFrame();
    s->waitUntil = (kind == WaitKind::REAL_TIME ? t.unscaledTime : t.time) + seconds;
    s->condition = std::move(condition);
}

}  // namespace engine
