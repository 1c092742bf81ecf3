#pragma once
// A two-state picture button (a language on the languages screen): the active pictures when enabled,
// the inactive ones otherwise. Its Button's onClick calls OnButtonPressed.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

enum class BUTTON_STATUS { ACTIVE = 0, INACTIVE = 1 };
const std::vector<std::pair<std::string, int>>& EnumNames(BUTTON_STATUS);

class CustomizeButton : public engine::Component {
public:
    engine::Ref<engine::Image> CustomButton;  // the button's background
    engine::Ref<engine::Image> ButtonIcon;    // the picture on it
    // Pictures by BUTTON_STATUS: the icon's and the background's. A missing entry leaves the image alone.
    std::vector<engine::Ref<engine::Sprite>> statusIcon{2};
    std::vector<engine::Ref<engine::Sprite>> statusColor{2};
    bool enable = false;
    std::function<void(CustomizeButton*)> pressedAction;  // may be empty

    void SetEnable(bool value);
    bool Enabled() const { return enable; }
    void OnButtonPressed();

    static void Describe(engine::TypeBuilder& t);
};
