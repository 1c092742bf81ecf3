/*
 * Sorts a bomb's contacts by what was touched and sets the bomb off at most once. Each kind of
 * contact ends in Explode, which brings out the explosion node, hides the bomb and plays the
 * effects.
 */
#include "games/pullpin/hazards/Bomb.h"

#include "audio/HapticFeedback.h"
#include "engine/data/TypeRegistry.h"
#include "games/pullpin/Game.h"
#include "games/pullpin/SoundCues.h"
#include "games/pullpin/ToiletChar.h"
#include "games/pullpin/hazards/GroundSkipes.h"
#include "games/pullpin/hazards/Touched.h"

namespace PullThePinGame {

void Bomb::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Game* g = game.Get();
    if (isExplode || !g) return;
    if (Touched<ToiletChar>(collision)) {
        GetNode()->SetActive(false);
        Explode();
        SetLose();
    } else if (GroundSkipes* spikes = Touched<GroundSkipes>(collision)) {
        g->GenerateHitFXAt(spikes->GetNode()->Position());
        spikes->GetNode()->SetActive(false);
        Explode();
    } else if (Bomb* other = Touched<Bomb>(collision)) {
        // Both go off here: the first to explode hides its node, and the other then hears of the contact
        // no more.
        Explode();
        other->Explode();
    }
}

void Bomb::Explode() {
    if (isExplode) return;
    // Set before the work below, so a call made during it returns at once.
    isExplode = true;
    engine::Node* node = GetNode();
    if (engine::Node* blast = objExp.Get()) {
        // The blast starts under the bomb, so it moves to the bomb's parent first; otherwise
        // switching the bomb off would hide it too.
        blast->SetParent(node->Parent(), true);
        blast->SetActive(true);
    }
    node->SetActive(false);
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactHeavy);
    PlaySound(ExSoundIDs::SFX_ELECTRIC_EXPLOSION);
}

void Bomb::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&Bomb::objExp>("objExp").Operation<&Bomb::Explode>("Explode");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::Bomb, "PullThePinGame.Bomb")
