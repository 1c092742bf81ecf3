/*
 * Edits a line of UTF-8 text and mirrors it on a label. SetText, Insert and Backspace change the
 * text and then call Refresh, which shows either the text or the placeholder. A click only asks
 * the input system for the keyboard; the focused flag changes in SetFocused. Code that writes the
 * public text directly leaves the label as it was until the next refresh.
 */
#include "engine/ui/TextField.h"

#include "engine/data/TypeRegistry.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
// Bytes of the form 10xxxxxx continue a sequence; any other byte begins a character.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

void TextField::OnCreate() {
    if (!label) label = GetNode()->GetComponent<TextLabel>();
    Refresh();
}

size_t TextField::Length() const {
    size_t n = 0;
    for (unsigned char c : text) n += !IsContinuation(c);
    return n;
}

void TextField::SetText(std::string value) {
    // The parameter is a copy, so even the field's own text survives this clear.
    text.clear();
    Insert(value);
}

void TextField::Insert(std::string_view typed) {
    size_t length = Length();
    for (size_t i = 0; i < typed.size();) {
        const auto lead = static_cast<unsigned char>(typed[i]);
        // The lead byte and its continuation bytes are taken as one unit, so the limit never cuts
        // a character in half.
        size_t size = 1;
        while (i + size < typed.size() && IsContinuation(static_cast<unsigned char>(typed[i + size]))) ++size;
        const bool control = lead < 0x20 || lead == 0x7F;
        // Line breaks and tabs are dropped as control characters, as is a stray continuation byte
        // at the start.
        if (!control && !IsContinuation(lead) && static_cast<int>(length) < maxLength) {
            text.append(typed.substr(i, size));
            ++length;
        }
        i += size;
    }
    Refresh();
}

void TextField::Backspace() {
    if (text.empty()) return;
    // Steps back from the last byte to the lead byte of its sequence, stopping at index 0 at the
    // latest.
    size_t end = text.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end]))) --end;
    text.erase(end);
    Refresh();
}

void TextField::Submit() { onSubmit.Invoke(text); }

void TextField::SetFocused(bool value) {
    if (focused == value) return;
    focused = value;
    Refresh();
}

void TextField::Click() {
    if (!CanAct()) return;
    if (World* world = GetWorld())
        if (auto* input = world->GetSystem<InputSystem>()) input->Focus(this);
}

void TextField::Refresh() {
    TextLabel* shown = label.Get();
    if (!shown) return;
    if (text.empty() && !focused) {
        shown->SetText(placeholder);
        shown->color = placeholderColor;
        return;
    }
    // The caret is added only to what the label shows, so onSubmit never receives it.
    shown->SetText(focused ? text + CARET : text);
    shown->color = textColor;
}

void TextField::Describe(TypeBuilder& t) {
    ScreenControl::Describe(t);
    t.Field<&TextField::label>("label")
        .Field<&TextField::placeholder>("placeholder")
        .Field<&TextField::maxLength>("maxLength")
        .Field<&TextField::textColor>("textColor")
        .Field<&TextField::placeholderColor>("placeholderColor")
        .Field<&TextField::onSubmit>("onSubmit")
        .Field<&TextField::text>("text")
        .Operation<&TextField::Submit>("Submit")
        .Operation<&TextField::Backspace>("Backspace");
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::TextField, "TextField")
