/*
 * Swaps a button's background and icon between two sets of pictures and passes presses on to a
 * callback. A press alone does not change the state; that takes a call to SetEnable.
 */
#include "localization/CustomizeButton.h"

#include "engine/data/TypeRegistry.h"

const std::vector<std::pair<std::string, int>>& EnumNames(BUTTON_STATUS) {
    static const std::vector<std::pair<std::string, int>> names = {{"ACTIVE", 0}, {"INACTIVE", 1}};
    return names;
}

namespace {
void Show(engine::Image* image, const std::vector<engine::Ref<engine::Sprite>>& pictures, BUTTON_STATUS status) {
    // The status is the index into the list: INACTIVE is 1, so a list with one picture has none
    // for it and the image stays as it is.
    const auto index = static_cast<size_t>(status);
    if (image && index < pictures.size()) image->sprite = pictures[index];
}
}  // namespace

void CustomizeButton::SetEnable(bool value) {
    // Setting the field directly, as loaded data does, changes no picture; only this method does
    // both.
    enable = value;
    const BUTTON_STATUS status = value ? BUTTON_STATUS::ACTIVE : BUTTON_STATUS::INACTIVE;
    Show(CustomButton.Get(), statusColor, status);
    Show(ButtonIcon.Get(), statusIcon, status);
}

void CustomizeButton::OnButtonPressed() {
    if (pressedAction) pressedAction(this);
}

void CustomizeButton::Describe(engine::TypeBuilder& t) {
    t.Field<&CustomizeButton::CustomButton>("CustomButton")
        .Field<&CustomizeButton::ButtonIcon>("ButtonIcon")
        .Field<&CustomizeButton::statusIcon>("statusIcon")
        .Field<&CustomizeButton::statusColor>("statusColor")
        .Field<&CustomizeButton::enable>("enable")
        .Operation<&CustomizeButton::SetEnable>("SetEnable")
        .Operation<&CustomizeButton::OnButtonPressed>("OnButtonPressed");
}

ENGINE_REGISTER_COMPONENT(CustomizeButton, "CustomizeButton")
