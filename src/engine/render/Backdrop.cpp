/*
 * Ties the pattern names to their enum values and exposes the four fields by name to the type
 * registry; a new pattern needs its name and number added to this list.
 */
#include "engine/render/Backdrop.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

const std::vector<std::pair<std::string, int>>& EnumNames(BackdropPattern) {
    static const std::vector<std::pair<std::string, int>> names{
        {"NONE", 0}, {"DOTS", 1}, {"STRIPES", 2}, {"TILES", 3}};
    return names;
}

void Backdrop::Describe(TypeBuilder& t) {
    t.Field<&Backdrop::topColor>("topColor")
        .Field<&Backdrop::bottomColor>("bottomColor")
        .Field<&Backdrop::pattern>("pattern")
        .Field<&Backdrop::patternCells>("patternCells");
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Backdrop, "Backdrop")
