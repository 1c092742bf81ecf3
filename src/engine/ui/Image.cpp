/*
 * Gives the fill methods their names for data, clamps the fill amount and registers what data can
 * set or call on an image.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Sprite.h"

namespace engine {

// The unnamed parameter only selects the overload by its type. The list is built on the first call
// and shared by later ones; a new fill method needs its own entry here.
const std::vector<std::pair<std::string, int>>& EnumNames(FillMethod) {
    static const std::vector<std::pair<std::string, int>> names{{"NONE", static_cast<int>(FillMethod::NONE)},
                                                                {"HORIZONTAL", static_cast<int>(FillMethod::HORIZONTAL)},
                                                                {"VERTICAL", static_cast<int>(FillMethod::VERTICAL)},
                                                                {"RADIAL", static_cast<int>(FillMethod::RADIAL)}};
    return names;
}

// Only this setter clamps: 1.3 becomes 1, whereas a direct write to the public field keeps its
// number.
void Image::SetFillAmount(float value) { fillAmount = std::clamp(value, 0.0f, 1.0f); }

void Image::Describe(TypeBuilder& t) {
    t.Field<&Image::sprite>("sprite")
        .Field<&Image::color>("color")
        .Field<&Image::fillAmount>("fillAmount")
        .Field<&Image::fillMethod>("fillMethod")
        .Field<&Image::raycastTarget>("raycastTarget")
        .Operation<&Image::SetFillAmount>("SetFillAmount")
        .Operation<&Image::SetColor>("SetColor");
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Image, "Image")
