#pragma once
// A tab of the shop (skins, hats). Its press tells the tab channel which list to show; every tab
// hears the channel and shows itself chosen or not.
#include <glm/glm.hpp>

#include "economy/shop/ShopInfo.h"
#include "engine/core/Component.h"
#include "engine/events/Events.h"
#include "engine/ui/Image.h"

class TabButton : public engine::Component {
public:
    // --- scene data
    ShopType type = ShopType::CHARACTER;
    // The tab's colour while chosen and otherwise (our screens draw tabs as tinted shapes).
    glm::vec4 activeColor{1, 0.82f, 0.2f, 1};
    glm::vec4 inActiveColor{0.55f, 0.55f, 0.62f, 1};
    engine::Ref<engine::Image> imgBg;
    engine::Ref<Events::IntEvent> TabsEvent;

    void OnClick();
    void OnClickListener(int pos);

    static void Describe(engine::TypeBuilder& t);
};
