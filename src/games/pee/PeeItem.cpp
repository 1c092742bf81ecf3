/*
 * Runs one spot from the dog's entry to its payout. Entering passes the spot's side to the dog and
 * the game; a press makes the game call OnPeeOnMe, after which UpdateGame adds up time until OnWin
 * reports to Game::OnComplete. The level's win is a separate countdown started by leaving the end
 * spot, so it does not depend on that spot being full.
 */
#include "games/pee/PeeItem.h"

#include <string>

#include "audio/HapticFeedback.h"
#include "audio/SoundSystem.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/ui/TextLabel.h"
#include "framework/helpers/NodeNames.h"
#include "games/pee/DogItem.h"
#include "games/pee/Game.h"

namespace PeeSimulator {

namespace {

void ShowAll(const std::vector<engine::Ref<engine::Node>>& nodes, bool shown) {
    // Empty references in the level's lists are skipped.
    for (const engine::Ref<engine::Node>& node : nodes)
        if (engine::Node* n = node.Get()) n->SetActive(shown);
}

}  // namespace

void PeeItem::OnCreate() {
    GameItem::OnCreate();
    ShowAll(winObject, false);
    ShowAll(startObject, true);
    SetText("");
    if (engine::Node* loading = objLoading.Get()) {
        loading->SetActive(false);
        if (isFlip) loading->SetLocalScale({-1, 1, 1});
    }
}

void PeeItem::SetText(const char* text) {
    if (engine::TextLabel* label = txtPercent.Get()) label->SetText(text);
}

bool PeeItem::IsDog(const engine::Collider3D& other) {
    // The node's name alone decides, with "dog" matching anywhere in it. A DogItem component is
    // needed only for the turn on entry.
    return Helpers::LowerName(*other.GetNode()).find("dog") != std::string::npos;
}

void PeeItem::OnTriggerEnter3D(engine::Collider3D& other) {
    if (!IsDog(other)) return;
    if (auto* dog = other.GetNode()->GetComponent<DogItem>()) dog->OnFlip(isFlip);
    if (Game* g = game.Get()) {
        // Stored for SetMove, which picks the stream's direction from it at the next press.
        g->isFlip = isFlip;
        g->OnItem(*this);
    }
}

void PeeItem::OnTriggerExit3D(engine::Collider3D& other) {
    if (!IsDog(other)) return;
    if (Game* g = game.Get()) g->OnExitItem(*this);
    if (isEndBlock) {
        isEndBlock = false;  // a second exit does not start the win again
        winCountdown = WIN_DELAY;
    }
    // Only the display goes away; _isPeeOnMe stays set and the filling continues.
    if (engine::Node* loading = objLoading.Get()) loading->SetActive(false);
}

void PeeItem::OnPeeOnMe(bool isPee) {
    _isPeeOnMe = isPee;
    if (isPee)
        if (engine::Node* loading = objLoading.Get()) loading->SetActive(true);
}

void PeeItem::UpdateGame(float dt) {
    GameItem::UpdateGame(dt);
    // Stands before the early return below, since a full or untouched end spot must still count
    // down. The value drops below 0 as SetWin is called, which also stops the countdown from
    // running again.
    if (winCountdown >= 0) {
        winCountdown -= dt;
        if (winCountdown < 0) SetWin();
    }
    if (isWin || !_isPeeOnMe) return;
    currentTime += dt;
    if (currentTime >= timeDone) {
        // Set before OnWin so that the early return above keeps the payout from repeating.
        isWin = true;
        currentTime = timeDone;
        OnWin();
    }
    // With timeDone 2, 0.5 s gives a fill of 0.25 and the text "25 %". A timeDone of 0 fills on
    // the first tick, and the test avoids dividing by it.
    const float fill = timeDone > 0 ? currentTime / timeDone : 1.0f;
    if (engine::Node* bar = tfMoving.Get()) bar->SetLocalScale({1, fill, 1});
    SetText((std::to_string(static_cast<int>(fill * 100)) + " %").c_str());
}

void PeeItem::OnWin() {
    if (engine::Node* loading = objLoading.Get()) loading->SetActive(false);
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactHeavy);
    if (SoundSystem* sounds = SoundSystem::Instance())
        sounds->PlayRandomSFX(ExSoundIDs::SFX_COLLECT_ITEM_1, ExSoundIDs::SFX_COLLECT_ITEM_4);
    ShowAll(startObject, false);
    ShowAll(winObject, true);
    SetText("");
    if (Game* g = game.Get()) g->OnComplete();
}

void PeeItem::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&PeeItem::objLoading>("objLoading")
        .Field<&PeeItem::winObject>("winObject")
        .Field<&PeeItem::startObject>("startObject")
        .Field<&PeeItem::tfMoving>("tfMoving")
        .Field<&PeeItem::timeDone>("timeDone")
        .Field<&PeeItem::isEndBlock>("isEndBlock")
        .Field<&PeeItem::isFlip>("isFlip")
        .Field<&PeeItem::txtPercent>("txtPercent");
}

}  // namespace PeeSimulator

ENGINE_REGISTER_COMPONENT(PeeSimulator::PeeItem, "PeeSimulator.PeeItem")
