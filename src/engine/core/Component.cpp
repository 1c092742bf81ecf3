#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

World* Component::GetWorld() const { return node ? node->GetWorld() : nullptr; }

const engine::Time& Component::Time() const {
    static const engine::Time stopped;  // a component outside any world sees a clock that never ran
    const World* w = GetWorld();
    return w ? w->GetTime() : stopped;
}

engine::Random& Component::Rand() const {
    // Outside any world there is no run to reproduce; a source of its own keeps the call safe.
    static engine::Random detached(1);
    World* w = GetWorld();
    return w ? w->GetRandom() : detached;
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (node && node->IsLive()) node->GetWorld()->RefreshComponent(this);
}

TaskHandle Component::StartTask(Task task) {
    if (!activeAndEnabled) return {};
    std::erase_if(tasks, [](const TaskHandle& h) { return h.IsDone(); });
    TaskHandle handle = GetWorld()->StartTask(std::move(task));
    if (handle.IsRunning()) tasks.push_back(handle);
    return handle;
}

void Component::StopAllTasks() {
    // Stopping may run destructors of task locals; take the list first so they can start no new ones here.
    std::vector<TaskHandle> running;
    running.swap(tasks);
    for (auto& h : running) h.Stop();
}

}  // namespace engine
