#pragma once
// The duck's character: the basket's stock of food (at most MAX_FOODS, the newest last), the poops it
// drops and the contacts that decide the run. Contacts go by the other node's lower-cased name:
// "floor" (standing on it or not), "pipe", "obstacle" and "duck" lose, "win" wins, and a trigger whose
// name contains "food" gives its food to the basket.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "games/stairs/GameItem.h"

namespace engine {
class Collider3D;
class NodeTemplate;
class TypeBuilder;
struct Collision3D;
}  // namespace engine

namespace Characters {
class Emoji;
}

namespace StairPoop {

class CharacterItem : public GameItem {
public:
    static constexpr int MAX_FOODS = 15;
    static constexpr float FOOD_SCALE = 0.67f;
    static constexpr float POOP_SECONDS = 1;  // a dropped poop lasts

    // --- level data
    engine::Ref<engine::NodeTemplate> poopTemplate;
    engine::Ref<engine::Node> tfPoops;   // where poops appear
    engine::Ref<engine::Node> tfBasket;  // the stock's parent
    float DeltaFoodHeight = 0.12f;       // spacing of the stock
    engine::Ref<Characters::Emoji> _emoji;  // may be absent
    engine::Ref<engine::Node> objPoopStatus;  // may be absent: the gauge, scaled in y by the stock
    std::vector<engine::Ref<engine::Node>> listFoods;  // the stock, in order of pickup

    // --- state
    bool _willEnd = false;

    // Drops one poop from the newest food; false (and an angry face) with an empty basket.
    bool OnPoop();
    // Puts food in the basket while it has room; the gauge follows in any case.
    void OnAddFood(engine::Node* food);
    void OnArrangeFood();
    // The gauge to the stock count, or to 0 when forced.
    void onUpdatePower(bool isForce);

    void OnCreate() override;
    void OnCollisionEnter3D(const engine::Collision3D& collision) override;
    void OnCollisionExit3D(const engine::Collision3D& collision) override;
    void OnTriggerEnter3D(engine::Collider3D& other) override;
    std::string DataFault() const override;

    static void Describe(engine::TypeBuilder& t);

private:
    bool Listening() const;
    void End(bool isWin);
    void Angry();
    void Happy();
};

}  // namespace StairPoop
