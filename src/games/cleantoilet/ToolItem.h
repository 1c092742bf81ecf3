#pragma once
// The knife and the needle, one shown at a time, riding between two heights as the cut opens or the
// stitch closes.
#include <vector>

#include "engine/core/Object.h"
#include "games/cleantoilet/Game.h"

namespace CleanToilet {

class ToolItem : public GameItem {
public:
    std::vector<engine::Ref<engine::Node>> tools;  // 0 the knife, 1 the needle
    engine::Ref<engine::Node> tfStart, tfEnd;      // the heights of the travel's ends

    // Hides every tool.
    void OnOff();
    // The knife (true) or the needle alone.
    void OnSetKnife(bool isShow);
    // The tool's height at per (clamped to 0..1) of the way from tfStart to tfEnd; x and z stay.
    void OnUpdatePosition(float per);

    void OnCreate() override;
    // Both tools and both ends of the travel.
    std::string DataFault() const override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace CleanToilet
