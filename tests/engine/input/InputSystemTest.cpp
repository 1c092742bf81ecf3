#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/CapturedLog.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerTarget2D.h"
#include "engine/physics2d/ShapeColliders2D.h"
#include "engine/input/TouchSurface.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRect.h"

using namespace engine;

namespace {

// Stands in for a game's touch entry points: records every pointer event it is handed.
class TouchRecorder : public Component {
public:
    std::vector<PointerEventData> events;
    std::vector<long> frames;  // the frame each event came in
    int clicks = 0;
    void Record(const PointerEventData& e) {
        events.push_back(e);
        frames.push_back(Time().frameCount);
    }
    void Clicked() { ++clicks; }
    static void Describe(TypeBuilder& t) {
        t.Operation<&TouchRecorder::Record>("Record").Operation<&TouchRecorder::Clicked>("Clicked");
    }

    std::string Phases() const {
        static const char* names[] = {"down", "up", "drag", "enter", "exit"};
        std::string s;
        for (const auto& e : events) s += std::string(s.empty() ? "" : " ") + names[static_cast<int>(e.phase)];
        return s;
    }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(TouchRecorder, "Test.TouchRecorder")

namespace {

void Bind(PersistentCalls& calls, TouchRecorder* target, const char* operation) {
    const OperationInfo* op = TypeRegistry::Get().TypeOf(*target)->FindOperation(operation);
    calls.calls.push_back({Ref<Object>(target), op, false, {}});
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

// A level as data would build it: an orthographic main camera on the plane z = 0 (5 units from the
// centre to the top of a 1080x1920 screen, so 192 pixels a unit), a full-screen touch surface wired to
// a recorder, and a HUD canvas with the view stack's three layer parents.
class InputTest : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60;

    World world;
    InputSystem* input = world.AddSystem(std::make_unique<InputSystem>(world));
    Scene* scene = world.CreateScene("Level");
    Camera* camera = nullptr;
    TouchSurface* surface = nullptr;
    TouchRecorder* recorder = nullptr;
    Node* layers[3] = {};  // BACKGROUND, FOREGROUND, OVERLAY

    void SetUp() override {
        world.AddSystem(std::make_unique<Screen>(1080, 1920));
        Node* cameraNode = scene->CreateNode("Camera");
        cameraNode->SetPosition({0, 0, -10});
        camera = cameraNode->AddComponent<Camera>();
        camera->isMain = true;

        Node* game = scene->CreateNode("Game");
        recorder = game->AddComponent<TouchRecorder>();
        surface = game->AddComponent<TouchSurface>();
        for (PersistentCalls* calls : {&surface->onPointerDown, &surface->onPointerUp, &surface->onPointerDrag,
                                       &surface->onPointerEnter, &surface->onPointerExit})
            Bind(*calls, recorder, "Record");

        Node* canvas = scene->CreateNode("Canvas");
        canvas->AddComponent<Canvas>();
        const char* names[] = {"BACKGROUND", "FOREGROUND", "OVERLAY"};
        for (int i = 0; i < 3; ++i) {
            layers[i] = canvas->CreateChild(names[i]);
            auto* r = layers[i]->AddComponent<UIRect>();
            r->anchorMin = {0, 0};
            r->anchorMax = {1, 1};
            r->sizeDelta = {0, 0};
        }
    }

    // A 200x200 button centred on the screen point, under the given layer parent.
    Button* AddButton(Node* parent, glm::vec2 centre) {
        Node* n = parent->CreateChild("Button");
        auto* r = n->AddComponent<UIRect>();
        r->anchorMin = r->anchorMax = {0, 0};
        r->anchoredPosition = centre;
        r->sizeDelta = {200, 200};
        n->AddComponent<Image>();
        auto* b = n->AddComponent<Button>();
        Bind(b->onClick, recorder, "Clicked");
        return b;
    }

    void Tap(glm::vec2 at, glm::vec2 releaseAt) {
        input->PointerDown(0, at);
        world.Tick(DT);
        input->PointerUp(0, releaseAt);
        world.Tick(DT);
    }

    void RunScripts(int limit = 100) {
        while (input->RunningScriptCount() > 0 && limit-- > 0) world.Tick(DT);
        world.Tick(DT);  // the frame after the last step
    }
};

TEST_F(InputTest, SurfaceGetsTheWholePressWithWorldPositions) {
    input->PointerDown(0, {540, 960});
    EXPECT_TRUE(recorder->events.empty()) << "events wait for the next frame";
    world.Tick(DT);
    input->PointerMove(0, {540 + 192, 960});
    input->PointerMove(0, {540 + 192, 960});  // no movement, no drag
    world.Tick(DT);
    input->PointerUp(0, {540 + 192, 960 + 384});
    world.Tick(DT);

    ASSERT_EQ(recorder->Phases(), "enter down drag up exit");
    const auto& down = recorder->events[1];
    const auto& drag = recorder->events[2];
    const auto& up = recorder->events[3];
    EXPECT_EQ(down.pointerId, 0);
    ExpectNear(down.pressWorldPosition, {0, 0, 0}, "press");
    ExpectNear(down.worldPosition, {0, 0, 0}, "press");
    ExpectNear(drag.worldPosition, {1, 0, 0}, "drag");
    EXPECT_EQ(drag.delta, glm::vec2(192, 0));
    ExpectNear(up.pressWorldPosition, {0, 0, 0}, "up keeps the press position");
    ExpectNear(up.worldPosition, {1, 2, 0}, "up");
    EXPECT_EQ(up.pressScreenPosition, glm::vec2(540, 960));
}

// A perspective camera that travels along z with the touch plane anchored to it: a finger held still
// keeps its world point while the camera moves, and a drag measures the finger's travel alone.
TEST_F(InputTest, APlaneAnchoredToATravellingCameraMovesWithIt) {
    camera->projection = CameraProjection::PERSPECTIVE;
    camera->fieldOfView = 60;
    surface->planeAnchor = camera->GetNode();
    surface->planeZ = 8;
    EXPECT_FLOAT_EQ(surface->PlaneZ(), -2);
    input->PointerDown(0, {540, 960});
    world.Tick(DT);
    camera->GetNode()->SetPosition({0, 0, 20});
    input->PointerMove(0, {540, 960 + 192});
    world.Tick(DT);
    ASSERT_EQ(recorder->Phases(), "enter down drag");
    ExpectNear(recorder->events[1].worldPosition, {0, 0, -2}, "the press, 8 in front of the camera");
    // 1920 pixels span 2 * 8 * tan(30°) units at 8 in front of the camera.
    const float unitsPerPixel = 2 * 8 * std::tan(glm::radians(30.0f)) / 1920;
    ExpectNear(recorder->events[2].worldPosition, {0, 192 * unitsPerPixel, 28}, "the drag, 8 in front again");
}

TEST_F(InputTest, ButtonsClickOnReleaseOverThemWhileInteractable) {
    struct Case {
        const char* name;
        bool interactable;
        glm::vec2 release;
        int clicks;
        const char* surfaceSaw;
    };
    const Case cases[] = {
        {"released over it", true, {560, 980}, 1, ""},
        {"slid off before release", true, {900, 980}, 0, ""},
        {"not interactable: the game gets the touch", false, {560, 980}, 0, "enter down up exit"},
    };
    for (const Case& c : cases) {
        Button* b = AddButton(layers[1], {540, 960});
        b->interactable = c.interactable;
        recorder->clicks = 0;
        recorder->events.clear();
        Tap({540, 960}, c.release);
        EXPECT_EQ(recorder->clicks, c.clicks) << c.name;
        EXPECT_EQ(recorder->Phases(), c.surfaceSaw) << c.name;
        world.Destroy(b->GetNode());
        world.Tick(DT);
    }

    // Off and back on again before the release still clicks.
    AddButton(layers[1], {540, 960});
    recorder->clicks = 0;
    input->PointerDown(0, {540, 960});
    input->PointerMove(0, {900, 960});
    input->PointerMove(0, {600, 960});
    input->PointerUp(0, {600, 960});
    world.Tick(DT);
    EXPECT_EQ(recorder->clicks, 1);
}

TEST_F(InputTest, TheTopLayerTakesThePressAndPointerOverControlFollowsTheFinger) {
    Button* below = AddButton(layers[1], {540, 960});
    Button* overlay = AddButton(layers[2], {640, 960});
    int belowClicks = 0;
    below->onClick.AddListener([&](const CallArg&) { ++belowClicks; });

    input->PointerDown(0, {600, 960});  // where both overlap
    world.Tick(DT);
    EXPECT_TRUE(input->IsPointerOverControl(0));
    EXPECT_FALSE(input->IsPointerOverControl(1)) << "an unknown pointer is over nothing";
    input->PointerMove(0, {100, 100});
    world.Tick(DT);
    EXPECT_FALSE(input->IsPointerOverControl(0));
    input->PointerMove(0, {700, 960});
    input->PointerUp(0, {700, 960});
    world.Tick(DT);
    EXPECT_EQ(recorder->clicks, 1);
    EXPECT_EQ(belowClicks, 0) << "the overlay button was on top";
    EXPECT_TRUE(recorder->events.empty()) << "a press on a control never reaches the game";

    overlay->GetNode()->GetComponent<Image>()->raycastTarget = false;
    Tap({600, 960}, {600, 960});
    EXPECT_EQ(belowClicks, 1) << "an image that is no raycast target lets the touch through";
}

TEST_F(InputTest, OpacityGroupsDecideWhetherControlsTakeTouches) {
    struct Case {
        const char* name;
        float alpha;
        bool interactable;
        bool blocksRaycasts;
        int clicks;
    };
    const Case cases[] = {
        {"half faded", 0.5f, true, true, 1},
        {"locked", 1, false, true, 0},
        {"lets touches through", 1, true, false, 0},
        {"faded out", 0, true, true, 0},
    };
    AddButton(layers[1], {540, 960});
    auto* group = layers[1]->AddComponent<OpacityGroup>();
    for (const Case& c : cases) {
        group->alpha = c.alpha;
        group->interactable = c.interactable;
        group->blocksRaycasts = c.blocksRaycasts;
        recorder->clicks = 0;
        recorder->events.clear();
        Tap({540, 960}, {540, 960});
        EXPECT_EQ(recorder->clicks, c.clicks) << c.name;
        EXPECT_EQ(recorder->Phases(), c.clicks ? "" : "enter down up exit") << c.name << ": the game gets it";
    }
}

TEST_F(InputTest, SurfaceSeesExitAndEnterWhenTheFingerCrossesAControl) {
    AddButton(layers[2], {540, 1500});
    input->PointerDown(0, {540, 500});
    input->PointerMove(0, {540, 1500});
    input->PointerMove(0, {540, 1800});
    input->PointerUp(0, {540, 1800});
    world.Tick(DT);
    EXPECT_EQ(recorder->Phases(), "enter down exit drag enter drag up exit");
    EXPECT_EQ(recorder->clicks, 0) << "a press that began on the game is not a click";
}

TEST_F(InputTest, SecondFingerHasItsOwnIdAndLife) {
    input->PointerDown(0, {100, 100});
    world.Tick(DT);
    input->PointerDown(1, {900, 1800});
    world.Tick(DT);
    EXPECT_EQ(input->PointerCount(), 2u);
    EXPECT_TRUE(input->WasPressedThisFrame(1));
    EXPECT_FALSE(input->WasPressedThisFrame(0));
    input->PointerMove(1, {900, 1700});
    input->PointerUp(1, {900, 1700});
    world.Tick(DT);
    EXPECT_TRUE(input->IsPointerDown(0));
    EXPECT_FALSE(input->IsPointerDown(1));
    ASSERT_TRUE(input->PrimaryPointer().has_value());
    EXPECT_EQ(input->PrimaryPointer()->id, 0);

    int secondFingerEvents = 0;
    for (const auto& e : recorder->events) secondFingerEvents += e.pointerId == 1;
    EXPECT_EQ(secondFingerEvents, 5) << "enter down drag up exit";
    ExpectNear(recorder->events.back().pressWorldPosition, camera->ScreenToPlaneZ({900, 1800}, 0), "finger 1");
}

TEST_F(InputTest, PollingReportsEachFramesPhase) {
    auto phase = [&](int id) { return input->FindPointer(id)->phase; };
    input->PointerDown(0, {540, 960});
    world.Tick(DT);
    EXPECT_EQ(phase(0), PointerFramePhase::BEGAN);
    ExpectNear(input->GetPointer(0).worldPosition, {0, 0, 0}, "polled");
    world.Tick(DT);
    EXPECT_EQ(phase(0), PointerFramePhase::STATIONARY);
    input->PointerMove(0, {540, 1152});
    world.Tick(DT);
    EXPECT_EQ(phase(0), PointerFramePhase::MOVED);
    camera->GetNode()->SetPosition({3, 0, -10});
    ExpectNear(input->GetPointer(0).worldPosition, {3, 1, 0}, "worked out with the camera as it is now");
    input->PointerUp(0, {540, 1152});
    world.Tick(DT);
    EXPECT_EQ(phase(0), PointerFramePhase::ENDED);
    EXPECT_TRUE(input->WasReleasedThisFrame(0));
    world.Tick(DT);
    EXPECT_EQ(input->PointerCount(), 0u);
    EXPECT_FALSE(input->PrimaryPointer().has_value());
    EXPECT_EQ(input->GetPointer(5).phase, PointerFramePhase::ENDED) << "out of range reads as nothing";

    // A tap inside one frame is both pressed and released in it.
    input->PointerDown(-1, {10, 10});
    input->PointerUp(-1, {10, 10});
    world.Tick(DT);
    EXPECT_TRUE(input->WasPressedThisFrame(-1));
    EXPECT_TRUE(input->WasReleasedThisFrame(-1));
    EXPECT_EQ(input->PrimaryPointer()->id, -1) << "the left mouse button stands in for the first finger";
}

TEST_F(InputTest, APressWithoutReleaseIsEndedBeforeTheNextOne) {
    CapturedLog log;
    input->PointerDown(0, {100, 100});
    world.Tick(DT);
    input->PointerDown(0, {500, 500});  // the platform lost the release
    input->PointerUp(3, {1, 1});        // and a stray release of a finger never pressed
    world.Tick(DT);
    EXPECT_EQ(recorder->Phases(), "enter down up exit enter down");
    EXPECT_EQ(recorder->events[2].screenPosition, glm::vec2(100, 100)) << "ended where it was";
    EXPECT_EQ(recorder->events[5].pressScreenPosition, glm::vec2(500, 500));
    EXPECT_TRUE(log.Contains("pressed again"));
}

TEST_F(InputTest, ScriptedInputDrivesTheGameInWorldUnits) {
    // A tilted perspective camera, as 3D levels use: world points still land where they were aimed.
    camera->projection = CameraProjection::PERSPECTIVE;
    camera->GetNode()->SetPosition({0, 6, -12});
    camera->GetNode()->SetEulerAngles({25, 0, 0});
    const glm::vec3 from{-1, 2, 0}, to{2, -1, 0};

    input->Script().Press(from).Wait(3).DragTo(to, 10).Release();
    RunScripts();

    ASSERT_EQ(recorder->Phases(), "enter down drag drag drag drag drag drag drag drag drag drag up exit");
    const std::vector<long>& frames = recorder->frames;
    EXPECT_EQ(frames[1], 1) << "the press on the first frame";
    EXPECT_EQ(frames[2], 5) << "three frames of waiting, then the first drag step";
    EXPECT_EQ(frames[12], 15) << "the release on the frame after the last drag step";
    ExpectNear(recorder->events[1].pressWorldPosition, from, "press");
    const glm::vec2 halfway = (recorder->events[1].screenPosition + recorder->events[11].screenPosition) * 0.5f;
    EXPECT_NEAR(glm::distance(recorder->events[6].screenPosition, halfway), 0, 1e-2f) << "equal screen steps";
    ExpectNear(recorder->events[11].worldPosition, to, "the drag ends on the target");
    ExpectNear(recorder->events[12].worldPosition, to, "release");

    // The next script reuses the played one's storage and plays from its own first step, for its finger.
    recorder->events.clear();
    input->Script(1).Press(to).DragTo(from, 2).Release();
    RunScripts();
    ASSERT_EQ(recorder->Phases(), "enter down drag drag up exit");
    EXPECT_EQ(recorder->events[1].pointerId, 1);
    ExpectNear(recorder->events[1].pressWorldPosition, to, "second press");
    ExpectNear(recorder->events[4].worldPosition, from, "second release");
}

TEST_F(InputTest, ScriptsPressControlsAndDriveTwoFingers) {
    auto* toggle = layers[1]->CreateChild("Sound")->AddComponent<Toggle>();
    auto* r = toggle->GetNode()->AddComponent<UIRect>();
    r->anchorMin = r->anchorMax = {0, 0};
    r->anchoredPosition = {100, 1800};
    input->Script().TapScreen({100, 1800}).Wait(1).TapScreen({100, 1800});
    input->Script(1).Wait(1).Press(glm::vec3(0, 0, 0)).Release();
    RunScripts();
    EXPECT_FALSE(toggle->isOn) << "flipped twice";
    EXPECT_EQ(recorder->Phases(), "enter down up exit");
    EXPECT_EQ(recorder->events[1].pointerId, 1);

    // World points need a camera to go through; without one the step is skipped and said so.
    CapturedLog log;
    camera->isMain = false;
    input->Script().Tap({0, 0, 0});
    RunScripts();
    EXPECT_TRUE(log.Contains("no main camera"));
    EXPECT_EQ(recorder->events.size(), 4u);
}

}  // namespace

// Pins and other level things take touches through a 2D collider: the nearest target under the finger
// keeps the press; a click needs the release over the same target; elsewhere the surface gets it.
TEST_F(InputTest, LevelThingsUnderTheFingerTakeThePressBeforeTheSurface) {
    struct Thing {
        TouchRecorder* recorder;
        PointerTarget2D* target;
    };
    auto addThing = [&](const char* name, glm::vec3 at, glm::vec2 size) {
        Node* n = scene->CreateNode(name);
        n->SetPosition(at);
        Node* shape = n->CreateChild("Shape");  // the collider may sit below the target
        shape->AddComponent<BoxCollider2D>()->size = size;
        auto* r = n->AddComponent<TouchRecorder>();
        auto* t = n->AddComponent<PointerTarget2D>();
        for (PersistentCalls* calls : {&t->onPointerDown, &t->onDrag, &t->onPointerUp}) Bind(*calls, r, "Record");
        Bind(t->onClick, r, "Clicked");
        return Thing{r, t};
    };
    Thing back = addThing("Back", {0, 0, 1}, {2, 2});
    Thing front = addThing("Front", {0, 0, -1}, {1, 1});
    scene->CreateNode("Bare")->AddComponent<BoxCollider2D>()->size = {8, 0.5f};  // no target: not in the way
    world.Tick(DT);

    // Both hold the centre: the nearer one takes it; the drag follows it off its collider; release
    // off it is no click. Positions lie on the target's own plane.
    input->Script().Press({0, 0, 0}).DragTo({3, 0, 0}, 3).Release();
    RunScripts();
    EXPECT_EQ(front.recorder->Phases(), "down drag drag drag up");
    EXPECT_EQ(front.recorder->clicks, 0);
    EXPECT_TRUE(back.recorder->events.empty());
    EXPECT_TRUE(recorder->events.empty()) << "the surface never saw the press";
    ExpectNear(front.recorder->events.back().worldPosition, {3, 0, -1}, "release point on the target's plane");

    input->Script().Tap({0.2f, 0.2f, 0});  // a tap is a click
    input->Script().Wait(4).Tap({0.8f, 0.8f, 0});  // only the back one holds this point
    RunScripts();
    EXPECT_EQ(front.recorder->clicks, 1);
    EXPECT_EQ(back.recorder->clicks, 1);

    front.target->SetEnabled(false);  // a disabled target is passed over
    back.recorder->events.clear();
    input->Script().Tap({0, 0, 0});
    input->Script().Wait(4).Tap({3.5f, 0, 0});  // on the bare collider only: the surface's press
    RunScripts();
    EXPECT_EQ(back.recorder->Phases(), "down up");
    EXPECT_EQ(recorder->Phases(), "enter down up exit");
}
