/*
 * Looks up the text of an id in the current language and writes it into a label. Refresh gets the
 * string from the virtual LocalizedText, so the calculator variant changes only how the text is
 * made.
 */
#include "localization/AutoLoadLocalization.h"

#include <charconv>

#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "localization/LanguageText.h"
#include "localization/Localization.h"
#include "shell/persistence/Logger.h"

namespace {

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// Without a format, to_chars writes the shortest digits that read back as the same float, whatever
// the locale: 2.0f gives "2", 0.5f gives "0.5". It adds no terminator, hence the length taken from
// written.ptr.
std::string NumberText(float value) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

}  // namespace

void AutoLoadLocalization::Refresh() {
    const std::string text = LocalizedText();
    if (!UpdateText) {
        Tarvex::Logger::Warning("Missing update text for object: " + GetNode()->Name());
        // The label found is kept, so the warning comes once; while none is found, each Refresh
        // warns again.
        UpdateText = GetNode()->GetComponent<engine::TextLabel>();
    }
    // A blank text leaves the label's present text standing.
    if (UpdateText && !IsBlank(text)) UpdateText->SetText(text);
}

std::string AutoLoadLocalization::LocalizedText() const { return Localization::GetTextWithID(String_ID); }

void AutoLoadLocalization::Describe(engine::TypeBuilder& t) {
    t.Field<&AutoLoadLocalization::String_ID>("String_ID")
        .Field<&AutoLoadLocalization::UpdateText>("UpdateText")
        .Operation<&AutoLoadLocalization::Refresh>("Refresh");
}

std::string CalculatorQuestionLocalization::LocalizedText() const {
    return LanguageText::Format(AutoLoadLocalization::LocalizedText(), {NumberText(result), NumberText(steps)});
}

void CalculatorQuestionLocalization::Describe(engine::TypeBuilder& t) {
    AutoLoadLocalization::Describe(t);
    t.Field<&CalculatorQuestionLocalization::result>("result").Field<&CalculatorQuestionLocalization::steps>("steps");
}

ENGINE_REGISTER_COMPONENT(AutoLoadLocalization, "AutoLoadLocalization")
ENGINE_REGISTER_COMPONENT(AutoLoadLocalizationUGUI, "AutoLoadLocalizationUGUI")
ENGINE_REGISTER_COMPONENT(CalculatorQuestionLocalization, "CalculatorQuestionLocalization")
