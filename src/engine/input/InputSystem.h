#pragma once
// Pointer input: raw events from the platform (or a script) are queued and handled at the start of
// the next frame, so every frame sees one consistent picture of the fingers.
//
// Routing of a press: screen controls first. A press that lands on a control (see
// ScreenControl::TopmostAt) belongs to it until release, and the control is clicked when the finger
// is released over it. Next come things in the level that take touches themselves (see
// PointerTarget2D), with the same rule for the click. Any other press goes to the topmost touch surface
// (see TouchSurface) for its whole life. Polling sees every pointer whichever way it was routed; game code that must ignore
// touches on HUD buttons asks IsPointerOverControl.
//
// Pointer ids: 0 the first finger, 1.. further fingers, negative for mouse buttons (-1 the left one).
// Screen positions are pixels with the origin at the bottom left.
//
// Typed text and the two edit keys (from a keyboard) go to the text field that has the keyboard: the
// last one clicked, for as long as it lives. They too are handled at the start of the next frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/ScriptedInput.h"

namespace engine {

class PointerTarget2D;
class ScreenControl;
class TextField;
class TouchSurface;

enum class EditKey { BACKSPACE, SUBMIT };

// What a pointer did in the current frame.
enum class PointerFramePhase { BEGAN, MOVED, STATIONARY, ENDED };

// A raw pointer event as the platform or a script hands it over.
struct InputEvent {
    enum class Kind { DOWN, MOVE, UP };
    Kind kind = Kind::DOWN;
    int pointer = 0;
    glm::vec2 position{0};
};

struct PointerState {
    int id = 0;
    glm::vec2 screenPosition{0};
    glm::vec2 pressScreenPosition{0};
    // Where the main camera sees the screen position on the world plane z = 0, worked out when asked.
    glm::vec3 worldPosition{0};
    PointerFramePhase phase = PointerFramePhase::ENDED;
};

class InputSystem : public WorldSystem {
public:
    explicit InputSystem(World& world) : world(world) {}

    // --- raw events, handled at the start of the next frame. A second press of a pointer that is
    // still down first releases it where it was (the platform lost a release); moves and releases of
    // a pointer that is not down are ignored.
    void PointerDown(int id, const glm::vec2& screenPosition);
    void PointerMove(int id, const glm::vec2& screenPosition);
    void PointerUp(int id, const glm::vec2& screenPosition);
    void Queue(const InputEvent& event) { queued.push_back(event); }

    // Hears every raw event in the order the frame handles it, whether the platform or a script gave
    // it, with the frame number: what a recording of the run needs to play it again (an empty
    // function: nobody listens).
    using EventListener = std::function<void(long frame, const InputEvent& event)>;
    void SetEventListener(EventListener heard) { listener = std::move(heard); }

    // --- keyboard: text typed (UTF-8) and edit keys, for the field that has the keyboard; dropped
    // when none has.
    void TextTyped(std::string text);
    void EditKeyPressed(EditKey key);
    // Gives the keyboard to `field` (null: to nobody); the field that had it is told it lost it.
    void Focus(TextField* field);
    TextField* Focused() const;

    // --- polling. The pointers down in this frame, and those released in it, in order of press.
    size_t PointerCount() const { return pointers.size(); }
    // A default state (phase ENDED, id 0) when index is out of range.
    PointerState GetPointer(size_t index) const;
    std::optional<PointerState> FindPointer(int id) const;
    // The first finger (id 0), else the left mouse button (id -1).
    std::optional<PointerState> PrimaryPointer() const;
    bool IsPointerDown(int id) const;
    bool WasPressedThisFrame(int id) const;
    bool WasReleasedThisFrame(int id) const;
    // Whether the pointer is known this frame and is over a control that would take a press now.
    bool IsPointerOverControl(int id) const;

    // A new script for the pointer, starting next frame. The reference is for building the script
    // now: the system owns it and drops it once it has played.
    ScriptedInput& Script(int pointerId = 0);
    size_t RunningScriptCount() const { return scripts.size(); }

    // The world point the main camera sees at the screen point on the plane z = planeZ. Without a main
    // camera the screen point itself (pixels) at planeZ, with one warning.
    glm::vec3 ScreenToPlane(const glm::vec2& screenPosition, float planeZ) const;

    void OnFrameBegin(World& world) override;

private:
    struct KeyEvent {
        std::string text;  // typed text; empty for an edit key
        EditKey key = EditKey::BACKSPACE;
    };
    struct Pointer {
        int id = 0;
        bool down = false;
        bool pressedThisFrame = false;
        bool releasedThisFrame = false;
        bool movedThisFrame = false;
        glm::vec2 screen{0};
        glm::vec2 pressScreen{0};
        Ref<ScreenControl> control;  // the control the press landed on
        Ref<PointerTarget2D> target; // or the thing in the level
        Ref<TouchSurface> surface;   // or the surface that took it
        bool onSurface = false;      // between the surface's enter and exit
        glm::vec3 pressWorld{0};     // on the plane of the surface or target
    };

    Pointer* Find(int id);
    const Pointer* Find(int id) const;
    PointerState StateOf(const Pointer& p) const;
    void HandleDown(int id, const glm::vec2& position);
    void HandleMove(Pointer& p, const glm::vec2& position);
    void HandleUp(Pointer& p, const glm::vec2& position);
    PointerTarget2D* TargetAt(const glm::vec2& screenPosition) const;
    float PlaneOf(const Pointer& p) const;
    PointerEventData EventOf(const Pointer& p, PointerPhase phase, const glm::vec2& delta) const;
    void Send(const Pointer& p, PointerPhase phase, const glm::vec2& delta);

    void HandleKey(const KeyEvent& event);

    World& world;
    std::vector<InputEvent> queued, handling;
    EventListener listener;
    std::vector<KeyEvent> queuedKeys, handlingKeys;
    Ref<TextField> focused;
    std::vector<Pointer> pointers;
    std::vector<std::unique_ptr<ScriptedInput>> scripts;
    std::vector<std::unique_ptr<ScriptedInput>> spareScripts;  // played, kept for reuse
    mutable bool warnedNoCamera = false;
};

}  // namespace engine
