/*
 * Puts the current language's font, material and text size on a label. Refresh does the shared
 * work and leaves the size to the virtual ApplySize, the one step in which the two components
 * differ.
 */
#include "localization/AutoLoadFont.h"

#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "localization/Localization.h"

void AutoLoadFont::Refresh() {
    const Localization* localization = Localization::Instance();
    const LanguageInfo* info = localization ? localization->CurrentLanguageInfo() : nullptr;
    // With no Localization or no current language the label keeps its look, and a later Refresh
    // can still fill it in.
    if (!info) return;
    if (!UpdateText) UpdateText = GetNode()->GetComponent<engine::TextLabel>();
    engine::TextLabel* label = UpdateText.Get();
    if (!label) return;
    font = info->RegularFont;
    const FontMaterial* material = IsOutlineText ? info->OutlineMaterial.Get() : info->RegularMaterial.Get();
    if (material) material->ApplyTo(*label);
    ApplySize(*label, *info);
}

void AutoLoadFont::Describe(engine::TypeBuilder& t) {
    t.Field<&AutoLoadFont::UpdateText>("UpdateText")
        .Field<&AutoLoadFont::IsOutlineText>("IsOutlineText")
        .Operation<&AutoLoadFont::Refresh>("Refresh");
}

void AutoLoadFontUGUI::ApplySize(engine::TextLabel& label, const LanguageInfo& info) {
    // The field names a size class; GetSize turns it into this language's own number, so one class
    // can differ between languages.
    if (ShouldUpdateFontSize) label.fontSize = static_cast<float>(info.GetSize(fontSize));
}

void AutoLoadFontUGUI::Describe(engine::TypeBuilder& t) {
    AutoLoadFont::Describe(t);
    t.Field<&AutoLoadFontUGUI::fontSize>("fontSize").Field<&AutoLoadFontUGUI::ShouldUpdateFontSize>("ShouldUpdateFontSize");
}

ENGINE_REGISTER_COMPONENT(AutoLoadFont, "AutoLoadFont")
ENGINE_REGISTER_COMPONENT(AutoLoadFontUGUI, "AutoLoadFontUGUI")
