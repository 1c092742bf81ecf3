/*
 * Builds the language buttons when the view loads and turns a press into a language switch. Each
 * button's node is named after the language code, and the press handler reads that name back to
 * know what to load. The change notification and the closing of the view sit in the load's
 * callback, so followers refresh when the new texts can already be looked up.
 */
#include "localization/LanguagesView.h"

#include "engine/data/TypeRegistry.h"
#include "localization/EventListener.h"
#include "localization/Localization.h"
#include "shell/persistence/Logger.h"
#include "shell/view/UIManager.h"

void LanguagesView::OnLoaded() {
    UIView::OnLoaded();
    if (!languageData || !btnTemplate || !Content) {
        Tarvex::Logger::Error("LanguagesView: languageData, btnTemplate and Content must be set");
        return;
    }
    const Localization* localization = Localization::Instance();
    const std::string current = localization ? localization->CurrentLanguage() : std::string();
    for (const LanguageInfo& info : languageData->infos) {
        engine::Node* node = engine::Instantiate(*GetWorld(), *btnTemplate, Content.Get());
        CustomizeButton* button = node ? node->GetComponentInChildren<CustomizeButton>() : nullptr;
        if (!button) {
            Tarvex::Logger::Error("LanguagesView: " + btnTemplate->Path() + " has no CustomizeButton");
            return;
        }
        button->statusIcon.assign(2, info.languageSprite);
        node->SetName(info.Name);
        // The node's name must stay the plain code from here on, since OnButtonPressed hands it to
        // LoadLanguage.
        button->pressedAction = [this](CustomizeButton* pressed) { OnButtonPressed(pressed); };
        button->SetEnable(info.Name == current);
    }
}

void LanguagesView::OnButtonPressed(CustomizeButton* button) {
    Localization* localization = Localization::Instance();
    // The enabled button stands for the language already in use, so pressing it neither reloads
    // anything nor closes the view.
    if (!button || button->Enabled() || !localization) return;
    // The screen may be gone when the texts are in place; the callback needs nothing of it.
    localization->LoadLanguage(button->GetNode()->Name(), false, [] {
        if (auto* hub = Events::EventListener::Instance()) hub->DispatchLanguageChanged();
        if (auto* ui = UIManager::Instance()) ui->PopView(UILayer::FOREGROUND);
    });
}

void LanguagesView::Describe(engine::TypeBuilder& t) {
    UIView::Describe(t);
    t.Field<&LanguagesView::languageData>("languageData")
        .Field<&LanguagesView::btnTemplate>("btnTemplate")
        .Field<&LanguagesView::Content>("Content");
}

ENGINE_REGISTER_COMPONENT(LanguagesView, "LanguagesView")
