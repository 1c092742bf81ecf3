#pragma once
// Frame tasks: C++20 coroutines that wait on the frame loop.
//
//   Task FadeOut() { while (alpha > 0) { alpha -= 0.1f; co_await NextFrame(); } }
//   StartTask(FadeOut());
//
// A task is started by a component (Component::StartTask), runs at once until its first wait and is
// resumed by the world on later frames. It can wait for the next frame, for seconds of game time or of
// real time, until a condition holds, for the end of the frame, or for another task: `co_await
// Child()` runs a child task as part of this one, `co_await handle` waits for a separately started
// task. A wait never ends in the frame it began, except a condition or task that is already done.
// Stopping a task destroys its coroutine frames, so their locals are cleaned up.
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

class World;
struct TaskState;

class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        TaskState* state = nullptr;             // the running chain this frame belongs to
        std::coroutine_handle<> continuation;   // the task that awaits this one, if any
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept;
    };

    Task() = default;
    Task(Task&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    // Awaiting a Task runs it as a child of the awaiting task.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    friend class World;
    explicit Task(Handle h) : handle(h) {}
    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }
    Handle handle;
};

// A started task as seen from outside: query it, stop it, or co_await it.
class TaskHandle {
public:
    TaskHandle() = default;
    bool IsRunning() const;
    bool IsDone() const { return !IsRunning(); }  // finished, stopped or never started
    void Stop();
    explicit operator bool() const { return state != nullptr; }

    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(Task::Handle waiter) const noexcept;
    void await_resume() const noexcept {}

private:
    friend class World;
    friend class Component;
    explicit TaskHandle(std::shared_ptr<TaskState> s) : state(std::move(s)) {}
    std::shared_ptr<TaskState> state;
};

enum class WaitKind { NONE, NEXT_FRAME, SCALED_TIME, REAL_TIME, CONDITION, END_OF_FRAME, TASK };

// One wait of a task; the functions below make them.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const { return kind == WaitKind::CONDITION && (!condition || condition()); }
    void await_suspend(Task::Handle waiter) noexcept;
    void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() { return {WaitKind::NEXT_FRAME, 0, {}}; }
inline WaitAwaiter Seconds(double scaledSeconds) { return {WaitKind::SCALED_TIME, scaledSeconds, {}}; }
inline WaitAwaiter RealSeconds(double realSeconds) { return {WaitKind::REAL_TIME, realSeconds, {}}; }
inline WaitAwaiter Until(std::function<bool()> condition) { return {WaitKind::CONDITION, 0, std::move(condition)}; }
inline WaitAwaiter EndOfFrame() { return {WaitKind::END_OF_FRAME, 0, {}}; }

// The state of one running chain of tasks (a root task and the children it awaits). World-owned.
struct TaskState {
    World* world = nullptr;
    Task::Handle root;
    std::coroutine_handle<> leaf;  // the innermost frame, the one to resume
    WaitKind wait = WaitKind::NONE;
    long waitFrame = 0;     // frame in which the wait began
    bool waitBeganAtEndOfFrame = false;
    double waitUntil = 0;   // deadline in scaled or real seconds
    std::function<bool()> condition;
    std::shared_ptr<TaskState> awaited;
    bool running = false;   // inside resume()
    bool finished = false;
    bool stopped = false;
    bool stopRequested = false;

    bool Done() const { return finished || stopped; }
};

}  // namespace engine
