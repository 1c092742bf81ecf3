/*
 * Registers the component and lists its five fields by name for the type system; there is no
 * behaviour here beyond that description.
 */
#include "games/pullpin/PinShape.h"

#include "economy/shop/ShopInfo.h"
#include "engine/data/TypeRegistry.h"

void PinShape::Describe(engine::TypeBuilder& t) {
    t.Field<&PinShape::_shop>("_shop")
        .Field<&PinShape::container>("container")
        .Field<&PinShape::currentPinName>("currentPinName")
        .Field<&PinShape::currentPin>("currentPin")
        .Field<&PinShape::arrowColor>("arrowColor");
}

ENGINE_REGISTER_COMPONENT(PinShape, "PinShape")
