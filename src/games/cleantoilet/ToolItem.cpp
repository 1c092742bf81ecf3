/*
 * Shows one of two tools and slides the node that carries them between two heights. Everything
 * starts hidden; OnSetKnife picks the tool, and OnUpdatePosition follows the progress the game
 * passes in.
 */
#include "games/cleantoilet/ToolItem.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"

namespace CleanToilet {

void ToolItem::OnCreate() { OnOff(); }

void ToolItem::OnOff() {
    for (const engine::Ref<engine::Node>& tool : tools)
        if (tool) tool->SetActive(false);
}

void ToolItem::OnSetKnife(bool isShow) {
    // For true, slot 0 matches and slot 1 does not; for false it is the reverse. Entries past the
    // second are left as they are.
    for (size_t i = 0; i < tools.size() && i < 2; ++i)
        if (tools[i]) tools[i]->SetActive((i == 0) == isShow);
}

void ToolItem::OnUpdatePosition(float per) {
    const engine::Node* from = tfStart.Get();
    const engine::Node* to = tfEnd.Get();
    if (!from || !to) return;
    glm::vec3 at = GetNode()->Position();
    // With tfStart at height 2 and tfEnd at 1, a per of 0.25 gives 1.75.
    at.y = glm::mix(from->Position().y, to->Position().y, std::clamp(per, 0.0f, 1.0f));
    GetNode()->SetPosition(at);
}

std::string ToolItem::DataFault() const {
    if (tools.size() < 2) return "tools: the knife and the needle are needed, " + std::to_string(tools.size()) + " given";
    if (!tfStart || !tfEnd) return "tfStart, tfEnd: both ends of the tools' travel are needed";
    return {};
}

void ToolItem::Describe(engine::TypeBuilder& t) {
    BaseGame::BaseGameItem::Describe(t);
    t.Field<&ToolItem::tools>("tools").Field<&ToolItem::tfStart>("tfStart").Field<&ToolItem::tfEnd>("tfEnd");
}

}  // namespace CleanToilet

ENGINE_REGISTER_COMPONENT(CleanToilet::ToolItem, "CleanToilet.ToolItem")
