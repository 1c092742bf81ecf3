#pragma once
// A prop that buttons switch on and off (a laser beam, a locked door).
#include "games/ringboy/GameItem.h"

namespace RingBoyGame {

class ActiveItem : public GameItem {
public:
    virtual void TriggerActive() {}
    virtual void TriggerDeactive() {}
};

}  // namespace RingBoyGame
