#pragma once
// The payout screens as the game shows them, without the rest of the game: the view stack on a
// canvas, the money controller, the level sequence and the ads on the scripted ad-mediation SDK
// (started by StartAds), with the views from data/UI/Views. Frames are 1/64 s, so times add up exactly; the ads' clock
// moves with the world.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdMediation.h"
#include "economy/money/MetaController.h"
#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "platform/ads/ScriptedAdMediation.h"
#include "platform/sdk/Clock.h"
#include "platform/sdk/DeliveryQueue.h"
#include "shell/level/GameApplication.h"
#include "shell/view/UIManager.h"
#include "support/CapturedLog.h"
#include "support/ScratchSaves.h"

class PayoutRig {
public:
    static constexpr float FRAME = 1.0f / 64;

    PayoutRig() {
        saves.ProvideTo(world);
        world.AddSystem(std::make_unique<platform::DeliveryPump>(queue));
        scenes = world.AddSystem(std::make_unique<engine::SceneManager>(world, GAME_DATA_DIR));
        input = world.AddSystem(std::make_unique<engine::InputSystem>(world));
        world.AddSystem(std::make_unique<engine::Screen>());
        engine::Scene* app = world.CreateScene("App");
        engine::Node* ui = app->CreateNode("UI");
        engine::Node* canvas = ui->CreateChild("Canvas");
        canvas->AddComponent<engine::Canvas>();
        ui_ = ui->AddComponent<UIManager>();
        for (const char* layer : {"Background", "Foreground", "Overlay"}) {
            auto* rect = canvas->CreateChild(layer)->AddComponent<engine::UIRect>();
            rect->anchorMin = {0, 0};
            rect->anchorMax = {1, 1};
            rect->sizeDelta = {0, 0};
            ui_->LayerTransforms.push_back(rect->GetNode());
        }
        meta = app->CreateNode("Money")->AddComponent<MetaController>();
        meta->MoneyChangeEvent = Load<Events::BasicEvent>("Events/MoneyChanged");
        ads = app->CreateNode("Ads")->AddComponent<Ads::AdMediation>();
        ads->androidRewardedVideoAdUnit = "rewarded";
        ads->androidInterstitialAdUnit = "interstitial";
        ads->SetServices({&sdk, nullptr, &clock});
        this->app = &GameApplication::Instance(world);
    }

    // The ads start as at the end of the boot; script the SDK before when the first loads matter.
    void StartAds() {
        ads->Initialize("key");
        Seconds(1);
    }

    template <class T>
    T* Load(const std::string& path) {
        return world.GetSystem<engine::AssetStore>()->Load<T>(path);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(FRAME);
    }
    void Seconds(double s) { Frames(static_cast<int>(s / FRAME + 0.5)); }
    template <class F>
    bool Until(F done, double limit = 60) {
        for (double waited = 0; waited < limit; waited += FRAME) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    // Pushes a view on the foreground and waits until it is on screen.
    template <class T>
    T* Push(const std::string& path) {
        T* shown = nullptr;
        bool done = false;
        ui_->PushView(path, UILayer::FOREGROUND, [&](UIView* v) {
            shown = dynamic_cast<T*>(v);
            done = true;
        });
        Until([&] { return done; });
        return shown;
    }
    // A finger taps the button where it is drawn; true when it was there to be tapped.
    bool Tap(const engine::Button* button) {
        if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return false;
        const engine::Rect r = button->GetNode()->GetComponent<engine::UIRect>()->GetScreenRect();
        input->Script(0).TapScreen({r.x + r.width / 2, r.y + r.height / 2});
        Frames(3);
        return true;
    }
    size_t Coins() const {
        size_t n = 0;
        std::vector<engine::Node*> all;
        for (size_t s = 0; s < world.SceneCount(); ++s) {
            engine::Scene* scene = world.SceneAt(s);
            for (size_t r = 0; r < scene->RootCount(); ++r) CountCoins(scene->Root(r), n);
        }
        return n;
    }

    CapturedLog log;  // the ads and tracking log, kept out of the test output
    ScratchSaves saves;
    platform::WorldClock clock{world};
    platform::DeliveryQueue queue{clock};
    platform::ScriptedAdMediation sdk{queue, 7};
    engine::World world;
    engine::SceneManager* scenes = nullptr;
    engine::InputSystem* input = nullptr;
    UIManager* ui_ = nullptr;
    MetaController* meta = nullptr;
    Ads::AdMediation* ads = nullptr;
    GameApplication* app = nullptr;

private:
    static void CountCoins(const engine::Node* node, size_t& n) {
        if (node->Name() == "MoneyCoin") ++n;
        for (size_t i = 0; i < node->ChildCount(); ++i) CountCoins(node->Child(i), n);
    }
};
