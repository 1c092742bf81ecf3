#pragma once
// A line of text the player types (the debug console's command line). A click gives it the keyboard
// (InputSystem::Focus); the platform's typed text and edit keys then reach it through the input
// system at the start of the next frame. It shows its text, with a caret while it has the keyboard,
// or its placeholder while empty, on its label.
#include <string>

#include <glm/glm.hpp>

#include "engine/data/PersistentCalls.h"
#include "engine/ui/ScreenControl.h"
#include "engine/ui/TextLabel.h"

namespace engine {

class TextField : public ScreenControl {
public:
    static constexpr const char* CARET = "_";

    // --- scene data
    Ref<TextLabel> label;        // shows the text; the label on the field's own node when not set
    std::string placeholder;     // shown while the text is empty (a localised hint, or nothing)
    int maxLength = 200;         // characters (code points); typing beyond is dropped
    glm::vec4 textColor{1, 1, 1, 1};
    glm::vec4 placeholderColor{1, 1, 1, 0.45f};
    PersistentCalls onSubmit;    // invoked with the text (std::string) when the player submits it

    // --- state
    std::string text;            // UTF-8

    void SetText(std::string value);
    // Appends typed text; control characters are dropped, the rest is kept up to maxLength.
    void Insert(std::string_view typed);
    // Removes the last character (a whole UTF-8 sequence).
    void Backspace();
    // Hands the text to onSubmit.
    void Submit();
    bool HasFocus() const { return focused; }

    // The input system tells the field when it gains or loses the keyboard.
    void SetFocused(bool value);
    // A click takes the keyboard.
    void Click() override;

    void OnCreate() override;
    static void Describe(TypeBuilder& t);

private:
    void Refresh();
    size_t Length() const;

    bool focused = false;
};

}  // namespace engine
