#pragma once
// Pictures a sprite renderer switches between by number: a face that looks calm, scared or happy as an
// animation state says (the state's event calls Show with the picture's index).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Sprite;
class SpriteRenderer;
class TypeBuilder;

class SpriteChoice : public Component {
public:
    Ref<SpriteRenderer> renderer;       // none: the one on this node
    std::vector<Ref<Sprite>> sprites;   // by index

    // Shows picture `index`; an index outside the list changes nothing.
    void Show(int index);
    // The index last shown; -1 before the first.
    int Shown() const { return shown; }

    static void Describe(TypeBuilder& t);

private:
    int shown = -1;
};

}  // namespace engine
