#pragma once
// Labels that take the current language's font and material. The world variant serves texts in a
// level, the UGUI variant screens, where it also sets the label's size from the language's sizes.
//
// TextLabel has no font of its own yet: the font chosen is kept in `font` for the renderer.
#include "engine/ui/TextLabel.h"
#include "localization/FontAssets.h"
#include "localization/LanguageData.h"
#include "localization/LanguageFollower.h"

class AutoLoadFont : public LanguageFollower {
public:
    engine::Ref<engine::TextLabel> UpdateText;  // the label on the own node when not set
    bool IsOutlineText = false;                 // outline material instead of the plain one
    engine::Ref<Font> font;                     // set by Refresh: the current language's font

    void Refresh() override;
    static void Describe(engine::TypeBuilder& t);

protected:
    virtual void ApplySize(engine::TextLabel&, const LanguageInfo&) {}
};

class AutoLoadFontUGUI : public AutoLoadFont {
public:
    FONT_SIZE fontSize = FONT_SIZE::MEDIUM;
    bool ShouldUpdateFontSize = true;

    static void Describe(engine::TypeBuilder& t);

protected:
    void ApplySize(engine::TextLabel& label, const LanguageInfo& info) override;
};
