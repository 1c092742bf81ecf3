/*
 * Sends trigger and solid contacts alike to OnTouched, which decides by the touching node's name
 * whether the level is won or lost and then destroys that node.
 */
#include "games/pullpin/ToiletChar.h"

#include <string>

#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "framework/characters/Emoji.h"
#include "framework/helpers/NodeNames.h"
#include "games/pullpin/Game.h"

namespace PullThePinGame {

void ToiletChar::OnTriggerEnter2D(engine::Collider2D& other) { OnTouched(other.GetNode(), true); }

void ToiletChar::OnCollisionEnter2D(const engine::Collision2D& collision) { OnTouched(collision.node, false); }

void ToiletChar::OnTouched(engine::Node* other, bool byTrigger) {
    if (!other) return;
    const std::string name = Helpers::LowerName(*other);
    // Water is tested first, so a name holding both words, such as "firewater", wins.
    if (name.find("water") != std::string::npos) {
        if (_emoji) _emoji->OnRandomHappy();
        SetWin();
    } else if (name.find("fire") != std::string::npos) {
        if (_emoji) byTrigger ? _emoji->OnRandomHappy() : _emoji->OnRandomAngry();
        SetLose();
    } else {
        // Leaving here skips the Destroy below, so nodes with neither word stay in the level.
        return;
    }
    engine::Destroy(other);
}

void ToiletChar::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&ToiletChar::_emoji>("_emoji");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::ToiletChar, "PullThePinGame.ToiletChar")
