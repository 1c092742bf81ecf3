#pragma once
// A plain in-level HUD that a level scene may carry and drive from its own data: its content shown
// or hidden, a result icon of its own that hides itself once played, a target counter and a hint.
// No code opens it.
#include <string>

#include "engine/ui/TextLabel.h"
#include "framework/characters/TargetUpdater.h"
#include "shell/host/ResultIcon.h"
#include "shell/view/UIView.h"

class GeneralHUD : public UIView {
public:
    engine::Ref<engine::Node> Content;
    engine::Ref<ResultIcon> resultIcon;
    engine::Ref<Characters::TargetUpdater> target;
    engine::Ref<engine::TextLabel> hintText;

    void SetVisibility(bool visibility);
    void ShowResult(bool isWin);
    void NextTarget();
    void SetTarget(int value);
    void Reset();
    void SetText(const std::string& text);
    void HideText();

    void OnCreate() override;
    static void Describe(engine::TypeBuilder& t);
};
