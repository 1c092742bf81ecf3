#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

World* Component::GetWorld() const { return node ? node->GetWorld() : nullptr; }

const engine::Time& Component::Time() const {
    World* w = GetWorld();
    if (!w) w = World::Current();
    return w->GetTime();
}

engine::Random& Component::Rand() const {
    World* w = GetWorld();
    if (!w) w = World::Current();
    return w->GetRandom();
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
