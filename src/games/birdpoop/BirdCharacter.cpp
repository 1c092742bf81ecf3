/*
 * Counts the hits on a walking person and sends it off after the last. OnScore takes a hit point,
 * puffs the scale and reports to the game; with no points left it calls RunOff, which sets isDie,
 * stops the walker and tweens the node to an exit before destroying it. RunOff uses the game
 * unchecked and relies on OnScore having tested it.
 */
#include "games/birdpoop/BirdCharacter.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/data/TypeRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "framework/characters/Character.h"
#include "framework/characters/Emoji.h"
#include "framework/helpers/MovingItemWithPath.h"
#include "games/birdpoop/Game.h"

namespace BirdPoopGame {

void BirdCharacter::OnCreate() {
    GameItem::OnCreate();
    // The rest size for each puff, since the live scale may be mid-tween when a hit lands.
    currentScale = GetNode()->LocalScale();
    if (const Helpers::MovingItemWithPath* walker = _movingItem.Get(); walker && walker->path)
        if (engine::LineRenderer* line = _line.Get()) line->SetEnabled(false);
    if (engine::Node* head = poopHead.Get()) head->SetActive(false);
}

void BirdCharacter::OnScore() {
    Game* g = game.Get();
    if (isDie || !g) return;
    // With HP 3 the first two hits return early and the third falls through to RunOff. An HP of 0
    // from the start skips the puff and runs off at the first hit.
    if (HP > 0) {
        --HP;
        engine::Node* node = GetNode();
        engine::Tweens::Cancel(node);
        // A weak reference, because the node may be destroyed before the tween ends.
        const engine::Ref<engine::Node> self(node);
        const glm::vec3 rest = currentScale;
        engine::Tween::Scale(node, rest + glm::vec3(PUFF), PUFF_SECONDS).OnComplete([self, rest] {
            if (engine::Node* n = self.Get()) engine::Tween::Scale(n, rest, PUFF_SECONDS);
        });
        if (HP > 0) {
            if (Characters::Emoji* face = _emoji.Get()) face->OnRandomAngry();
            g->OnScore();
            return;
        }
    }
    RunOff();
    if (Characters::Emoji* face = _emoji.Get()) face->OnRandomAngry();
    g->OnScore();
}

void BirdCharacter::RunOff() {
    isDie = true;
    Helpers::MovingItemWithPath* walker = _movingItem.Get();
    if (walker) walker->isMoving = false;
    if (Characters::Character* body = _char.Get()) body->SetStatus(Characters::CHARSTATUS::RUN);
    if (engine::Node* head = poopHead.Get()) head->SetActive(true);
    engine::Node* node = GetNode();
    const engine::Node* exit = game->GetRunawayTransform(*node);
    if (!exit) {
        // Nowhere to run: it goes at once rather than running toward nothing.
        engine::Destroy(node);
        return;
    }
    const float walking = walker ? walker->speed * RUN_FACTOR : 0;
    // Without a walking speed it runs at 3 units a second. A walking speed of 2 gives 6, so 12
    // units take 2 seconds.
    const float v = walking > 0 ? walking : RUN_FACTOR;
    const glm::vec3 to = exit->Position();
    glm::vec3 toward = to - node->Position();
    toward.y = 0;
    // quatLookAt turns -z to its argument, so the negated direction makes +z face the exit; the
    // length check avoids normalising a zero vector.
    if (glm::length(toward) > 1e-4f) node->SetRotation(glm::quatLookAt(-glm::normalize(toward), glm::vec3(0, 1, 0)));
    const engine::Ref<engine::Node> self(node);
    engine::Tween::Move(node, to, glm::distance(node->Position(), to) / v).OnComplete([self] {
        if (engine::Node* n = self.Get()) engine::Destroy(n, 0.1f);
    });
}

void BirdCharacter::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&BirdCharacter::HP>("HP")
        .Field<&BirdCharacter::_char>("_char")
        .Field<&BirdCharacter::_emoji>("_emoji")
        .Field<&BirdCharacter::_movingItem>("_movingItem")
        .Field<&BirdCharacter::_line>("_line")
        .Field<&BirdCharacter::poopHead>("poopHead");
}

}  // namespace BirdPoopGame

ENGINE_REGISTER_COMPONENT(BirdPoopGame::BirdCharacter, "BirdPoopGame.BirdCharacter")
