/*
 * Lets data name the primitive; a mesh set in code is not described.
 */
#include "engine/render/MeshFilter.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

void MeshFilter::Describe(TypeBuilder& t) { t.Field<&MeshFilter::primitive>("primitive"); }

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::MeshFilter, "MeshFilter")
