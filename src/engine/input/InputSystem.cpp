/*
 * Turns raw pointer and key events into presses, drags, clicks and text edits once a frame. Calls
 * from the platform and from scripts only append to queues; OnFrameBegin drops the pointers
 * released last frame, advances the scripts, then handles the queued pointer events and last the
 * keys. HandleDown picks one receiver for a press, and HandleMove and HandleUp keep to it. The
 * polling methods read the same pointer list, so an event shows up there only once OnFrameBegin
 * has handled it.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/input/PointerTarget2D.h"
#include "engine/input/TouchSurface.h"
#include "engine/ui/ScreenControl.h"
#include "engine/ui/TextField.h"

namespace engine {

void InputSystem::PointerDown(int id, const glm::vec2& p) { Queue({InputEvent::Kind::DOWN, id, p}); }
void InputSystem::PointerMove(int id, const glm::vec2& p) { Queue({InputEvent::Kind::MOVE, id, p}); }
void InputSystem::PointerUp(int id, const glm::vec2& p) { Queue({InputEvent::Kind::UP, id, p}); }

void InputSystem::TextTyped(std::string text) {
    // Empty text must not be queued: HandleKey takes an event without text as an edit key, and key
    // defaults to BACKSPACE, so it would act as a backspace.
    if (!text.empty()) queuedKeys.push_back({std::move(text)});
}
void InputSystem::EditKeyPressed(EditKey key) { queuedKeys.push_back({{}, key}); }

void InputSystem::Focus(TextField* field) {
    TextField* old = focused.Get();
    if (old == field) return;
    focused = field;
    if (old) old->SetFocused(false);
    if (field) field->SetFocused(true);
}

TextField* InputSystem::Focused() const { return focused.Get(); }

void InputSystem::HandleKey(const KeyEvent& event) {
    // Looked up for each key, so when one key moves the focus, the rest of the frame's keys go to
    // the new field. A disabled field keeps the focus, but its keys are dropped.
    TextField* field = focused.Get();
    if (!field || !field->IsActiveAndEnabled()) return;
    if (!event.text.empty()) field->Insert(event.text);
    else if (event.key == EditKey::BACKSPACE) field->Backspace();
    else field->Submit();
}

ScriptedInput& InputSystem::Script(int pointerId) {
    // Played scripts are reused, so a reference kept from an earlier call may later drive another
    // pointer's script. An empty script counts as done, so steps have to be added before the next
    // OnFrameBegin retires it.
    if (spareScripts.empty()) {
        scripts.push_back(std::make_unique<ScriptedInput>(pointerId));
    } else {
        scripts.push_back(std::move(spareScripts.back()));
        spareScripts.pop_back();
        scripts.back()->Restart(pointerId);
    }
    return *scripts.back();
}

InputSystem::Pointer* InputSystem::Find(int id) {
    for (auto& p : pointers)
        if (p.id == id) return &p;
    return nullptr;
}

const InputSystem::Pointer* InputSystem::Find(int id) const { return const_cast<InputSystem*>(this)->Find(id); }

glm::vec3 InputSystem::ScreenToPlane(const glm::vec2& screen, float planeZ) const {
    if (const Camera* camera = Camera::Main(world)) return camera->ScreenToPlaneZ(screen, planeZ);
    if (!warnedNoCamera) {
        warnedNoCamera = true;
        LogWarning("input: no main camera; pointer world positions are screen pixels");
    }
    return {screen, planeZ};
}

void InputSystem::OnFrameBegin(World&) {
    // Released pointers stay listed until here, which lets polling see a release for the rest of
    // its frame.
    std::erase_if(pointers, [](const Pointer& p) { return !p.down; });
    for (auto& p : pointers) p.pressedThisFrame = p.releasedThisFrame = p.movedThisFrame = false;

    // Scripts may be added while others play (a step's effect starting a new script), so by index.
    for (size_t i = 0; i < scripts.size(); ++i) scripts[i]->Advance(*this, world);
    // Compacts the list in place and keeps its order: with A done, B playing, C done and D
    // playing, B moves to slot 0 and D to slot 1, A and C go to the spares, and resize(2) cuts off
    // the emptied slots.
    size_t playing = 0;
    for (size_t i = 0; i < scripts.size(); ++i) {
        if (scripts[i]->Done()) spareScripts.push_back(std::move(scripts[i]));
        else if (i != playing) scripts[playing++] = std::move(scripts[i]);
        else ++playing;
    }
    scripts.resize(playing);

    // Callbacks below may queue further events; those wait for the next frame. Both lists keep their
    // storage from frame to frame.
    handling.swap(queued);
    for (const InputEvent& e : handling) {
        // The listener hears events before routing, including moves and releases that are then
        // ignored because the pointer is not down.
        if (listener) listener(world.GetTime().frameCount, e);
        if (e.kind == InputEvent::Kind::DOWN) {
            HandleDown(e.pointer, e.position);
        } else if (Pointer* p = Find(e.pointer); p && p->down) {
            if (e.kind == InputEvent::Kind::MOVE) HandleMove(*p, e.position);
            else HandleUp(*p, e.position);
        }
    }
    handling.clear();
    handlingKeys.swap(queuedKeys);
    // Keys come after the pointer events, so a field focused by a click in this frame already gets
    // the text typed with it.
    for (const KeyEvent& key : handlingKeys) HandleKey(key);
    handlingKeys.clear();
}

void InputSystem::HandleDown(int id, const glm::vec2& position) {
    Pointer* p = Find(id);
    if (p && p->down) {
        LogWarning("input: pointer " + std::to_string(id) + " pressed again while down; ending the old press");
        // Ended at its last known position, so the delta is zero and the old receiver gets a full
        // release, possibly with a click.
        HandleUp(*p, p->screen);
    }
    if (!p) {
        pointers.push_back({});
        p = &pointers.back();
    }
    // A pointer released earlier in this frame keeps saying so.
    const bool released = p->releasedThisFrame;
    *p = Pointer{};
    p->id = id;
    p->down = true;
    p->pressedThisFrame = true;
    p->releasedThisFrame = released;
    p->screen = p->pressScreen = position;

    // A control only has the press remembered for it; nothing is sent until HandleUp decides on
    // the click.
    if (ScreenControl* control = ScreenControl::TopmostAt(world, position)) {
        p->control = control;
        return;
    }
    if (PointerTarget2D* target = TargetAt(position)) {
        p->target = target;
        p->pressWorld = ScreenToPlane(position, PlaneOf(*p));
        Send(*p, PointerPhase::DOWN, {0, 0});
        return;
    }
    if (TouchSurface* surface = TouchSurface::Topmost(world)) {
        p->surface = surface;
        p->pressWorld = ScreenToPlane(position, surface->PlaneZ());
        p->onSurface = true;
        Send(*p, PointerPhase::ENTER, {0, 0});
        Send(*p, PointerPhase::DOWN, {0, 0});
    }
}

void InputSystem::HandleMove(Pointer& p, const glm::vec2& position) {
    const glm::vec2 delta = position - p.screen;
    if (delta == glm::vec2(0)) return;
    p.screen = position;
    p.movedThisFrame = true;
    if (p.target) {
        Send(p, PointerPhase::DRAG, delta);
        return;
    }
    if (!p.surface) return;
    const bool overControl = ScreenControl::TopmostAt(world, position) != nullptr;
    // The two flags are equal just when the state must flip: on the surface but now over a control
    // gives EXIT, off the surface and over no control gives ENTER. DRAG follows either way, so a
    // drag goes on beneath controls.
    if (p.onSurface == overControl) {
        p.onSurface = !overControl;
        Send(p, overControl ? PointerPhase::EXIT : PointerPhase::ENTER, delta);
    }
    Send(p, PointerPhase::DRAG, delta);
}

void InputSystem::HandleUp(Pointer& p, const glm::vec2& position) {
    const glm::vec2 delta = position - p.screen;
    if (delta != glm::vec2(0)) p.movedThisFrame = true;
    p.screen = position;
    p.down = false;
    p.releasedThisFrame = true;
    if (ScreenControl* control = p.control.Get()) {
        if (ScreenControl::TopmostAt(world, position) == control) control->Click();
        return;
    }
    if (p.target) {
        Send(p, PointerPhase::UP, delta);
        // Fetched again because the UP callbacks may have destroyed or disabled the target; the
        // click also needs it to be topmost at the release point.
        PointerTarget2D* target = p.target.Get();
        if (target && target->IsActiveAndEnabled() && TargetAt(position) == target)
            target->DeliverClick(EventOf(p, PointerPhase::UP, delta));
        return;
    }
    if (!p.surface) return;
    Send(p, PointerPhase::UP, delta);
    if (p.onSurface) {
        p.onSurface = false;
        Send(p, PointerPhase::EXIT, delta);
    }
}

PointerTarget2D* InputSystem::TargetAt(const glm::vec2& screenPosition) const {
    // Hit testing uses world x and y on the plane z = 0, whatever the depth of the target; PlaneOf
    // matters only for the positions reported in events.
    const glm::vec3 point = ScreenToPlane(screenPosition, 0);
    return PointerTarget2D::TopmostAt(world, {point.x, point.y});
}

float InputSystem::PlaneOf(const Pointer& p) const {
    if (const PointerTarget2D* target = p.target.Get()) return target->GetNode()->Position().z;
    if (const TouchSurface* surface = p.surface.Get()) return surface->PlaneZ();
    return 0;
}

PointerEventData InputSystem::EventOf(const Pointer& p, PointerPhase phase, const glm::vec2& delta) const {
    PointerEventData event;
    event.phase = phase;
    event.pointerId = p.id;
    event.pressScreenPosition = p.pressScreen;
    event.screenPosition = p.screen;
    event.pressWorldPosition = p.pressWorld;
    event.worldPosition = ScreenToPlane(p.screen, PlaneOf(p));
    event.delta = delta;
    return event;
}

// A disabled receiver misses the event but keeps the press, so delivery resumes if it is enabled
// again before the release.
void InputSystem::Send(const Pointer& p, PointerPhase phase, const glm::vec2& delta) {
    if (PointerTarget2D* target = p.target.Get()) {
        if (target->IsActiveAndEnabled()) target->Deliver(EventOf(p, phase, delta));
        return;
    }
    TouchSurface* surface = p.surface.Get();
    if (!surface || !surface->IsActiveAndEnabled()) return;
    surface->Deliver(EventOf(p, phase, delta));
}

PointerState InputSystem::StateOf(const Pointer& p) const {
    PointerState s;
    s.id = p.id;
    s.screenPosition = p.screen;
    s.pressScreenPosition = p.pressScreen;
    s.worldPosition = ScreenToPlane(p.screen, 0);
    // The order matters: a pointer pressed and released in one frame reports ENDED, and one
    // pressed and moved reports BEGAN. WasPressedThisFrame still tells of the press in both cases.
    if (!p.down) s.phase = PointerFramePhase::ENDED;
    else if (p.pressedThisFrame) s.phase = PointerFramePhase::BEGAN;
    else if (p.movedThisFrame) s.phase = PointerFramePhase::MOVED;
    else s.phase = PointerFramePhase::STATIONARY;
    return s;
}

PointerState InputSystem::GetPointer(size_t index) const {
    return index < pointers.size() ? StateOf(pointers[index]) : PointerState{};
}

std::optional<PointerState> InputSystem::FindPointer(int id) const {
    const Pointer* p = Find(id);
    if (!p) return std::nullopt;
    return StateOf(*p);
}

std::optional<PointerState> InputSystem::PrimaryPointer() const {
    if (auto finger = FindPointer(0)) return finger;
    return FindPointer(-1);
}

bool InputSystem::IsPointerDown(int id) const {
    const Pointer* p = Find(id);
    return p && p->down;
}

bool InputSystem::WasPressedThisFrame(int id) const {
    const Pointer* p = Find(id);
    return p && p->pressedThisFrame;
}

bool InputSystem::WasReleasedThisFrame(int id) const {
    const Pointer* p = Find(id);
    return p && p->releasedThisFrame;
}

bool InputSystem::IsPointerOverControl(int id) const {
    const Pointer* p = Find(id);
    // Tests the current position, not where the press was routed, so a drag that began on a
    // surface also counts while it passes over a control.
    return p && ScreenControl::TopmostAt(world, p->screen) != nullptr;
}

}  // namespace engine
