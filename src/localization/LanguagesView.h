#pragma once
// The languages screen ("UI/Views/LanguagesView", opened on the foreground layer): one button per
// language, the current one shown selected. Picking another language loads it, tells every
// language follower, and closes the screen.
#include "engine/core/Node.h"
#include "engine/scene/NodeTemplate.h"
#include "localization/CustomizeButton.h"
#include "localization/LanguageData.h"
#include "shell/view/UIView.h"

class LanguagesView : public UIView {
public:
    engine::Ref<LanguageData> languageData;
    engine::Ref<engine::NodeTemplate> btnTemplate;  // one language's button, with a CustomizeButton
    engine::Ref<engine::Node> Content;              // parent of the buttons

    void OnLoaded() override;
    void OnButtonPressed(CustomizeButton* button);

    static void Describe(engine::TypeBuilder& t);
};
