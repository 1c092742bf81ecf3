/*
 * Tests the view stacks of UIManager, one per layer, by pushing and popping templates and ticking
 * a world. Each JournalView appends its node's name and the hook it heard to a shared journal, and
 * the tests compare that list to check the order of life-cycle steps. The fixture's Push and Pop
 * wait until the manager is ready again; tests about queueing or immediate completion call
 * PushView and PopView directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "shell/view/UIManager.h"
#include "support/CapturedLog.h"

using namespace engine;

namespace {

// One list for the whole process, so the fixture clears it before each test, and tests clear it
// again to look only at what a later step adds.
std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

// A screen that writes its life to the journal, named after its node.
class JournalView : public UIView {
public:
    void Note(const char* what) { Journal().push_back(GetNode()->Name() + "." + what); }
    void OnLoaded() override { Note("loaded"); }
    void OnActivated() override { Note("activated"); }
    void OnDeactivated() override { Note("deactivated"); }
    void OnUnloaded() override { Note("unloaded"); }
    void OnEndPlayingAnimShow() override {
        // The base hook runs before the note, so anything it writes to the journal comes ahead of
        // "shown".
        UIView::OnEndPlayingAnimShow();
        Note("shown");
    }
    void OnEndPlayingAnimHide() override {
        UIView::OnEndPlayingAnimHide();
        Note("hidden");
    }
    static void Describe(TypeBuilder& t) { UIView::Describe(t); }
};

struct ViewStack : ::testing::Test {
    World world;
    UIManager* ui = nullptr;

    ViewStack() {
        Journal().clear();
        world.AddSystem(std::make_unique<AssetStore>(GAME_TEST_DATA_DIR));
        Node* root = world.CreateScene("App")->CreateNode("UI");
        ui = root->AddComponent<UIManager>();
        // The order matters: a FOREGROUND view is expected under LayerTransforms[1], the second
        // name here.
        for (const char* layer : {"Background", "Foreground", "Overlay"})
            ui->LayerTransforms.emplace_back(root->CreateChild(layer));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(0.02f);
    }
    // Returns the view handed to the callback, or null when the push fails. The wait stops after
    // 50 frames, one second of game time at 0.02 s each, so a push that never finishes fails the
    // test instead of hanging it.
    UIView* Push(const std::string& path, UILayer layer = UILayer::FOREGROUND) {
        UIView* pushed = nullptr;
        ui->PushView(path, layer, [&](UIView* v) { pushed = v; });
        // Readiness is tested before the first tick, so a view that shows at once costs no frame.
        for (int i = 0; i < 50 && !ui->IsReady(); ++i) Frames(1);
        return pushed;
    }
    void Pop(UILayer layer = UILayer::FOREGROUND) {
        ui->PopView(layer);
        for (int i = 0; i < 50 && !ui->IsReady(); ++i) Frames(1);
        Frames(1);  // the popped view's node goes at the end of the frame
    }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(JournalView, "Test.JournalView")

TEST_F(ViewStack, PushRunsTheShowAnimationBeforeActivating) {
    UIView* view = Push("views/Full");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Full.loaded", "Full.shown", "Full.activated"}));
    EXPECT_EQ(view->GetLayer(), UILayer::FOREGROUND);
    EXPECT_EQ(view->GetNode()->Parent(), ui->LayerTransforms[1].Get());
    EXPECT_EQ(ui->GetActiveView<JournalView>(UILayer::FOREGROUND), view);
    EXPECT_EQ(ui->GetActiveView<JournalView>(UILayer::OVERLAY), nullptr);
}

TEST_F(ViewStack, TwoPushesInOneFrameRunOneAfterTheOther) {
    UIView* first = nullptr;
    UIView* second = nullptr;
    ui->PushView("views/Panel", UILayer::FOREGROUND, [&](UIView* v) { first = v; });
    ui->PushView("views/Full", UILayer::OVERLAY, [&](UIView* v) { second = v; });
    EXPECT_FALSE(ui->IsReady());
    EXPECT_EQ(ui->ViewCount(UILayer::OVERLAY), 0u) << "the second push waits in the queue";
    // Stops at the frame in which the first callback arrives, so the check on second looks at that
    // very frame.
    for (int i = 0; i < 50 && !first; ++i) Frames(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr) << "it starts on a later frame than the first one's end";
    for (int i = 0; i < 50 && !ui->IsReady(); ++i) Frames(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Panel.loaded", "Panel.shown", "Panel.activated", "Full.loaded",
                                                   "Full.shown", "Full.activated"}));
}

TEST_F(ViewStack, FullscreenViewsHideAndRevealWhatLiesBelow) {
    UIView* a = Push("views/Full");
    UIView* b = Push("views/Panel");
    EXPECT_TRUE(a->IsActive()) << "a view that is not full-screen deactivates nothing";
    Journal().clear();

    UIView* top = Push("views/Full");
    EXPECT_FALSE(b->IsActive());
    EXPECT_FALSE(a->IsActive());
    // The covered view is deactivated only after the new one is active. The lowest view ends
    // inactive too, but only Panel, directly below the new top, hears the hook.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Full.loaded", "Full.shown", "Full.activated", "Panel.deactivated"}));
    Journal().clear();

    // The Ref turns false once the view is destroyed, which the raw pointer top cannot show.
    Ref<UIView> gone(top);
    Pop();
    EXPECT_FALSE(gone);
    EXPECT_TRUE(b->IsActive());
    EXPECT_TRUE(a->IsActive());
    // Panel is activated before the popped view starts to leave. The Full entries belong to the
    // popped view; the lowest view, also named Full, becomes active again without a hook.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Panel.activated", "Full.deactivated", "Full.hidden", "Full.unloaded"}));
}

TEST_F(ViewStack, AViewWithoutAnimatorShowsAndHidesInTheFrameItStarts) {
    bool pushed = false;
    ui->PushView("views/Instant", UILayer::FOREGROUND, [&](UIView*) { pushed = true; });
    // No frame is ticked in this test, so the callbacks must have run inside PushView and PopView
    // themselves.
    EXPECT_TRUE(pushed);
    bool popped = false;
    ui->PopView(UILayer::FOREGROUND, [&] { popped = true; });
    EXPECT_TRUE(popped);
    EXPECT_TRUE(ui->IsReady());
}

TEST_F(ViewStack, TopViewQueriesAndPopsOfOtherViews) {
    // A non-null marker that is never dereferenced: finding null afterwards proves that the
    // callback ran and was given null.
    UIView* top = reinterpret_cast<UIView*>(1);
    ui->GetTopView(UILayer::OVERLAY, [&](UIView* v) { top = v; });
    EXPECT_EQ(top, nullptr) << "an empty layer answers null";

    bool called = false;
    ui->PopView(UILayer::OVERLAY, [&] { called = true; });
    // Gives a late callback five frames to show up before the test concludes that none comes.
    Frames(5);
    EXPECT_FALSE(called) << "popping an empty layer does nothing and never calls back";

    UIView* bottom = Push("views/Instant");
    Ref<UIView> upper(Push("views/Panel"));
    ui->PopView(bottom);  // pops the top of bottom's layer, not bottom itself
    for (int i = 0; i < 50 && !ui->IsReady(); ++i) Frames(1);
    Frames(1);
    EXPECT_FALSE(upper);
    EXPECT_EQ(ui->ViewCount(UILayer::FOREGROUND), 1u);
}

TEST_F(ViewStack, ABadTemplateIsReportedAndTheQueueMovesOn) {
    CapturedLog log;
    bool called = false;
    // Starts non-null, so the null below can only have come from the callback.
    UIView* got = reinterpret_cast<UIView*>(1);
    ui->PushView("views/Missing", UILayer::FOREGROUND, [&](UIView* v) {
        called = true;
        got = v;
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(got, nullptr);
    EXPECT_TRUE(log.Contains("views/Missing"));
    // Pushed without a callback, so the failure can be seen only in the log.
    ui->PushView("views/NoView", UILayer::FOREGROUND);
    EXPECT_TRUE(log.Contains("has no UIView"));
    EXPECT_TRUE(ui->IsReady());
    // A good push after two failed ones shows that neither left the queue blocked.
    EXPECT_NE(Push("views/Instant"), nullptr);
}

TEST_F(ViewStack, WaitForReadyEndsOnTheFirstReadyFrame) {
    // A bare component whose only use is to own the waiting task.
    class Waiter : public Component {};
    Waiter* waiter = world.PersistentScene()->CreateNode("W")->AddComponent<Waiter>();
    ui->PushView("views/Full", UILayer::FOREGROUND);
    TaskHandle wait = waiter->StartTask(ui->WaitForReady());
    EXPECT_TRUE(wait.IsRunning());
    for (int i = 0; i < 50 && !ui->IsReady(); ++i) Frames(1);
    // The loop ends as soon as the manager is ready, which may come after the task had its turn in
    // that frame; one more tick lets the task see it and finish.
    Frames(1);
    EXPECT_FALSE(wait.IsRunning());
}
