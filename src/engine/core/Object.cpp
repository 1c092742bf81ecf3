/*
 * Gives each object a slot in the shared table on construction and returns it on destruction, for
 * later objects to reuse.
 */
#include "engine/core/Object.h"

namespace engine {

detail::SlotTable& detail::SlotTable::Get() {
    static SlotTable table;
    return table;
}

Object::Object() {
    auto& table = detail::SlotTable::Get();
    if (!table.freeSlots.empty()) {
        slot = table.freeSlots.back();
        table.freeSlots.pop_back();
        table.objects[slot] = this;
    } else {
        slot = static_cast<uint32_t>(table.objects.size());
        table.objects.push_back(this);
        table.generations.push_back(0);
    }
    generation = ++table.generations[slot];
    if (generation == 0) generation = ++table.generations[slot];  // wrapped: 0 means "no target"
}

Object::~Object() {
    auto& table = detail::SlotTable::Get();
    table.objects[slot] = nullptr;
    // The first object in a slot has generation 1, its end makes it 2 and the next object gets 3,
    // so an old handle holding 1 matches neither.
    ++table.generations[slot];  // every Ref to this object now reads null
    table.freeSlots.push_back(slot);
}

}  // namespace engine
