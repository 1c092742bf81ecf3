/*
 * Runs the level as one coroutine, while touch events do no more than change the chosen side it
 * reads. Queue calls Advance to move the line, has the front person checked against that side, and
 * calls WalkOff, which moves currentPos on. waitTurn is the gate between the two: Advance and
 * WalkOff close it, Queue opens it, and the swipe handlers test it. People are held by weak
 * references, so they are tested again after a wait.
 */
#include "games/sort/Game.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "audio/HapticFeedback.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "engine/tween/Tween.h"
#include "framework/game/GameHost.h"
#include "framework/game/GameSounds.h"
#include "framework/game/Shown.h"
#include "framework/helpers/CameraShake.h"
#include "games/sort/CharacterItem.h"
#include "games/sort/ToiletItem.h"

namespace SortGame {

using BaseGame::SetShown;

// The numbers repeat the enum's values. A new type needs a row here, a higher TOILET_TYPES and
// another picture for each sign.
const std::vector<std::pair<std::string, int>>& EnumNames(TOILETTYPE) {
    static const std::vector<std::pair<std::string, int>> names{{"BOY", 0}, {"GIRL", 1}, {"ANIMAL", 2}};
    return names;
}

// Reports one fault at a time, the renderer first. Two pictures are a fault that ends in "2
// given"; more than three pass.
std::string SignsFault(const char* rendererField, bool hasRenderer, const char* picturesField, size_t pictures) {
    if (!hasRenderer) return std::string(rendererField) + ": the sign's renderer is missing";
    if (pictures < TOILET_TYPES)
        return std::string(picturesField) + ": a sign for each of BOY, GIRL and ANIMAL is needed, " + std::to_string(pictures) +
               " given";
    return {};
}

void LevelData::Describe(engine::TypeBuilder& t) { t.Field<&LevelData::type1>("type1").Field<&LevelData::type2>("type2"); }

namespace {
constexpr float STEP_SECONDS = 0.5f;   // the queue's advance and the walk to the toilets' line
constexpr float TURN_SECONDS = 0.2f;   // the turn toward the toilet and the last steps into it
constexpr float TOILET_X = 1.5f;       // where the toilets stand either side of the line
constexpr float WRONG_SHAKE = 0.2f;

}  // namespace

void Game::OnCreate() {
    if (ToiletItem* right = toilet1.Get()) right->SetTexture(_levelData.type1);
    if (ToiletItem* left = toilet2.Get()) left->SetTexture(_levelData.type2);
    _listChars.clear();
    engine::Node* players = tfPlayers.Get();
    if (!players) return;
    std::vector<CharacterItem*> found;
    players->GetComponentsInChildren<CharacterItem>(found);
    for (size_t i = 0; i < found.size(); ++i) {
        // The line starts at z 3, 4.5, 6 and so on, scattered sideways; Advance brings a person to
        // x 0 when they become the front.
        found[i]->GetNode()->SetLocalPosition({Rand().Range(-0.5f, 0.5f), 0, 3 + 1.5f * static_cast<float>(i)});
        _listChars.emplace_back(found[i]);
    }
}

void Game::BeginGame(bool isRefresh) {
    GameBase::BeginGame(isRefresh);
    StartTask(Queue());
}

// Null can mean the end of the list or a destroyed person, so Queue runs DropGone before it takes
// null for the end.
CharacterItem* Game::Front() const {
    return currentPos >= 0 && currentPos < static_cast<int>(_listChars.size()) ? _listChars[currentPos].Get() : nullptr;
}

// Goes backwards so that erasing does not shift entries still to be visited. With currentPos 2 and
// entry 0 gone, the index drops to 1 and still names the same person; if the front entry itself is
// gone, the index stays and the next person slides into it.
void Game::DropGone() {
    for (size_t i = _listChars.size(); i-- > 0;) {
        if (_listChars[i]) continue;
        _listChars.erase(_listChars.begin() + static_cast<std::ptrdiff_t>(i));
        if (static_cast<int>(i) < currentPos) --currentPos;
    }
}

engine::Task Game::Queue() {
    co_await engine::Seconds(0.5);
    while (true) {
        DropGone();
        if (!Front()) break;
        co_await Advance();
        CharacterItem* person = Front();
        if (!person) continue;  // gone during the advance: the next one steps up
        waitTurn = true;
        person->OnReady();
        // The wait ends early when the person waiting is destroyed: the next one steps up instead.
        co_await engine::Until([this] { return isRight != 0 || !Front(); });
        if (!Front()) continue;
        co_await engine::Seconds(1);
        // The front is looked up anew on each pass, since the person may vanish during the two
        // seconds. Swipes stay open meanwhile, so the next check can see another side.
        while (CharacterItem* checked = Front()) {
            if (OnCheckWin()) {
                checked->OnCorrect();
                co_await WalkOff(engine::Ref<CharacterItem>(checked), isRight == 1);
                break;
            }
            checked->OnWrong();
            if (Helpers::CameraShake* shake = _shake.Get()) shake->Shake(WRONG_SHAKE);
            co_await engine::Seconds(2);
        }
    }
    // Closes input for good before the victory pause.
    willWin = true;
    if (engine::Animator* cheer = _charAnimator.Get()) cheer->SetTrigger("victory");
    co_await engine::Seconds(1);
    SetWin();
}

// Needs a front person, which Queue checks just before. The whole line shifts by the same amount:
// with WAITINGPOS 1, people at z 3, 4.5 and 6 go to 1, 2.5 and 4, keeping their gaps.
engine::Task Game::Advance() {
    waitTurn = false;
    CharacterItem* front = Front();
    startZ = front->GetNode()->LocalPosition().z;
    for (size_t i = static_cast<size_t>(currentPos); i < _listChars.size(); ++i) {
        CharacterItem* person = _listChars[i].Get();
        if (!person) continue;
        engine::Node* node = person->GetNode();
        glm::vec3 target = node->LocalPosition();
        target.z = target.z - startZ + WAITINGPOS;
        if (person == front) target.x = 0;
        engine::Tween::LocalMove(node, target, STEP_SECONDS);
    }
    co_await engine::Seconds(STEP_SECONDS);
}

engine::Task Game::WalkOff(engine::Ref<CharacterItem> person, bool right) {
    // The person may be destroyed at any wait; what is left of the walk is then dropped, and DropGone
    // keeps the index on the same next person whether or not this one was counted.
    if (!person) co_return;
    // Closed before the first wait, so a late swipe cannot change the side during the walk.
    waitTurn = false;
    person->OnDone();
    glm::vec3 line = person->GetNode()->LocalPosition();
    line.z = 0;
    engine::Tween::LocalMove(person->GetNode(), line, STEP_SECONDS);
    co_await engine::Seconds(STEP_SECONDS);
    if (!person) co_return;
    if (::BaseGame::GameHost* host = GetGameView()) host->OnAddingMoneyEffect(0);
    // From here Front is the next person. If the walker is destroyed earlier, their entry sits at
    // currentPos and the index stays; later it lies below, and DropGone lowers the index by one.
    ++currentPos;
    engine::Tween::Rotate(person->GetNode(), glm::vec3(0, right ? -90.0f : 90.0f, 0), TURN_SECONDS);
    co_await engine::Seconds(TURN_SECONDS);
    if (!person) co_return;
    glm::vec3 inside = person->GetNode()->LocalPosition();
    inside.x = right ? TOILET_X : -TOILET_X;
    // This last move is not awaited: the line may advance while the person is still stepping
    // inside.
    engine::Tween::LocalMove(person->GetNode(), inside, TURN_SECONDS);
    ::BaseGame::PlayRandomSound(ExSoundIDs::SFX_COLLECT_ITEM_1, ExSoundIDs::SFX_COLLECT_ITEM_4);
}

void Game::SetOpenRight(int side) {
    // Drags call this again and again; without this test the trigger would be set anew on each of
    // them.
    if (side == isRight) return;
    SetShown(objLeft, false);
    SetShown(objRight, false);
    engine::Animator* animator = _charAnimator.Get();
    if (side == 1) {
        if (animator) {
            animator->ResetTrigger("left");
            animator->SetTrigger("right");
        }
        SetShown(objRight, true);
    } else if (side == -1) {
        if (animator) {
            animator->ResetTrigger("right");
            animator->SetTrigger("left");
        }
        SetShown(objLeft, true);
    }
    isRight = side;
}

bool Game::OnCheckWin() const {
    const CharacterItem* person = Front();
    // Anything but 1 reads as the left toilet, even 0, so Queue asks only after a side has been
    // chosen.
    const ToiletItem* toilet = (isRight == 1 ? toilet1 : toilet2).Get();
    return person && toilet && person->_type == toilet->_type;
}

bool Game::TakesSwipe(const engine::PointerEventData* data) const {
    return data && data->IsPrimary() && runState == RunState::RUNNING && !willWin && waitTurn;
}

void Game::Swipe(const engine::PointerEventData& data) {
    // Measured from the press point, not from the last move, with the side read from x. At a
    // threshold of 0.02, a press at x 1 dragged level to 0.95 picks left, while 1.01 picks
    // nothing.
    if (glm::distance(data.worldPosition, lastPosition) > swipeDistance)
        SetOpenRight(data.worldPosition.x < lastPosition.x ? -1 : 1);
}

void Game::OnTouch(const engine::PointerEventData* data) {
    // Recorded even while swipes are closed, so a finger pressed during the advance can still
    // swipe once the person is ready.
    if (data && data->IsPrimary()) lastPosition = data->pressWorldPosition;
}

void Game::OnDrag(const engine::PointerEventData* data) {
    if (TakesSwipe(data)) Swipe(*data);
}

void Game::OnTouchUp(const engine::PointerEventData* data) {
    if (TakesSwipe(data)) Swipe(*data);
}

std::string Game::DataFault() const {
    std::string why;
    // The animator and the camera shake are not demanded here, as their uses test for null.
    if (!toilet1 || !toilet2) why = "toilet1, toilet2: both toilets are needed";
    else if (!tfPlayers) why = "tfPlayers: the queue's parent is missing";
    return why;
}

void Game::Describe(engine::TypeBuilder& t) {
    GameBase::Describe(t);
    t.Field<&Game::_charAnimator>("_charAnimator")
        .Field<&Game::toilet1>("toilet1")
        .Field<&Game::toilet2>("toilet2")
        .Field<&Game::_levelData>("_levelData")
        .Field<&Game::tfPlayers>("tfPlayers")
        .Field<&Game::_shake>("_shake")
        .Field<&Game::objLeft>("objLeft")
        .Field<&Game::objRight>("objRight")
        .Field<&Game::WAITINGPOS>("WAITINGPOS")
        .Field<&Game::swipeDistance>("swipeDistance")
        .Field<&Game::waitTurn>("waitTurn")
        .Operation<&Game::OnTouch>("OnTouch")
        .Operation<&Game::OnDrag>("OnDrag")
        .Operation<&Game::OnTouchUp>("OnTouchUp");
}

}  // namespace SortGame

ENGINE_REGISTER_COMPONENT(SortGame::Game, "SortGame.Game")
