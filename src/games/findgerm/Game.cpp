/*
 * Turns the primary finger's drag into a limited pitch and yaw of the rig, and counts burst germs
 * toward the win. OnCreate fixes the target count, OnDrag and OnTouchUp share lastPos to measure
 * finger travel, and each burst arrives through OnScore, which starts the delayed WinSoon when the
 * count is reached.
 */
#include "games/findgerm/Game.h"

#include "audio/HapticFeedback.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "framework/game/GameHost.h"
#include "framework/game/GameSounds.h"
#include "games/findgerm/GermItem.h"
#include "games/findgerm/Machine.h"

namespace FindGermGame {

namespace {
// An angle read in [0, 360) held within [-below, above] degrees of 0.
float Clamp(float degrees, float above, float below) {
    // A negative turn arrives wrapped, so the lower limit sits at 360 - below: with below = 6, a
    // turn of -10 comes in as 350 and is held at 354.
    if (degrees > above && degrees < 180) return above;
    if (degrees > 180 && degrees < 360 - below) return 360 - below;
    return degrees;
}
}  // namespace

void Game::OnCreate() {
    CompleteScore = 0;
    std::vector<GermItem*> germs;
    if (engine::Node* parent = tfGerms.Get()) parent->GetComponentsInChildren<GermItem>(germs);
    // Only germs active at creation count toward the target.
    for (const GermItem* germ : germs)
        if (germ->GetNode()->ActiveInHierarchy()) ++CompleteScore;
}

void Game::OnDrag(const engine::PointerEventData* data) {
    engine::Node* rig = tfVirusCamera.Get();
    if (!data || !data->IsPrimary() || !rig || runState != RunState::RUNNING) return;
    const glm::vec3 p = data->worldPosition;
    // The first event of a touch only sets the anchor and gives a zero move, so the rig does not
    // jump to a new finger position.
    if (lastPos == glm::vec3(0)) lastPos = p;
    const glm::vec3 d = p - lastPos;
    glm::vec3 angles = rig->LocalEulerAngles();
    for (int axis = 0; axis < 2; ++axis) angles[axis] = std::fmod(angles[axis] + 360.0f, 360.0f);
    angles += glm::vec3(-d.y, d.x, 0) * speed;
    // Wrapped again because the turn can cross 0: 1 degree less 3 has to read 358 before Clamp can
    // tell its side.
    for (int axis = 0; axis < 2; ++axis) angles[axis] = std::fmod(angles[axis] + 360.0f, 360.0f);
    // Positive x pitches down, so minY is the upper limit and maxX the lower: by default x stays
    // in 0 to 4.7 or 346 to 360.
    angles.x = Clamp(angles.x, minY, maxX);
    angles.y = Clamp(angles.y, maxY, maxY);
    rig->SetLocalEulerAngles(angles);
    lastPos = p;
}

void Game::OnTouchUp(const engine::PointerEventData* data) {
    if (data && data->IsPrimary()) lastPos = glm::vec3(0);
}

void Game::OnScore() {
    ++_score;
    // _score rises by one per call, so equality holds once and the win is started once.
    if (_score == CompleteScore) StartTask(WinSoon());
    if (::BaseGame::GameHost* host = GetGameView(); host && CompleteScore > 0)
        host->FillBar(static_cast<float>(_score) / static_cast<float>(CompleteScore));
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactHeavy);
    ::BaseGame::PlayRandomSound(ExSoundIDs::SFX_COLLECT_ITEM_1, ExSoundIDs::SFX_COLLECT_ITEM_4);
}

engine::Task Game::WinSoon() {
    co_await engine::Seconds(0.5);
    SetWin();
}

std::string Game::DataFault() const {
    if (!tfVirusCamera) return "tfVirusCamera: the rig the drag turns is missing";
    if (!tfGerms) return "tfGerms: the germs' parent is missing";
    return {};
}

void Game::Describe(engine::TypeBuilder& t) {
    GameBase::Describe(t);
    t.Field<&Game::tfVirusCamera>("tfVirusCamera")
        .Field<&Game::_machine>("_machine")
        .Field<&Game::tfGerms>("tfGerms")
        .Field<&Game::speed>("speed")
        .Field<&Game::maxX>("maxX")
        .Field<&Game::minY>("minY")
        .Field<&Game::maxY>("maxY")
        .Operation<&Game::OnDrag>("OnDrag")
        .Operation<&Game::OnTouchUp>("OnTouchUp");
}

}  // namespace FindGermGame

ENGINE_REGISTER_COMPONENT(FindGermGame::Game, "FindGermGame.Game")
