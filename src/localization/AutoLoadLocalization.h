#pragma once
// Texts that show the current language's text of their text id. The world variant labels things in
// a level, the UGUI variant labels screens; both drive a TextLabel (UpdateText, or the one on their
// own node when it is not set, which is logged as a data slip).
#include <string>

#include "engine/ui/TextLabel.h"
#include "localization/LanguageFollower.h"

class AutoLoadLocalization : public LanguageFollower {
public:
    std::string String_ID;
    engine::Ref<engine::TextLabel> UpdateText;

    void Refresh() override;
    static void Describe(engine::TypeBuilder& t);

protected:
    // The text to show for String_ID in the current language.
    virtual std::string LocalizedText() const;
};

class AutoLoadLocalizationUGUI : public AutoLoadLocalization {
public:
    static void Describe(engine::TypeBuilder& t) { AutoLoadLocalization::Describe(t); }
};

// A world text whose text has the placeholders {0} (the result) and {1} (the steps), e.g. a sum
// shown as a puzzle's question.
class CalculatorQuestionLocalization : public AutoLoadLocalization {
public:
    float result = 1;
    float steps = 2;

    static void Describe(engine::TypeBuilder& t);

protected:
    // Numbers are written the same on every device: shortest form, "." as the decimal point.
    std::string LocalizedText() const override;
};
