/*
 * Collects the triangles of its scene's solid 3D colliders, sorts them into floor and obstacle by
 * layer, and gives the mesh built from them to the world's Navigation. OnStart makes the first
 * build, a later OnEnable rebuilds, and OnDisable gives the mesh back. Gather reads the colliders
 * afresh each time, so a build reflects the level at that moment.
 */
#include "engine/navigation/NavMeshSurface.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/scene/CollisionMatrix.h"
#include "engine/scene/Layers.h"

namespace engine {

void NavMeshSurface::Describe(TypeBuilder& t) {
    t.Field<&NavMeshSurface::settings>("settings")
        .Field<&NavMeshSurface::walkableLayers>("walkableLayers")
        .Field<&NavMeshSurface::obstacleLayers>("obstacleLayers");
}

void NavMeshSurface::OnStart() {
    // Every collider of the level is enabled by now.
    started = true;
    Build();
}

void NavMeshSurface::OnEnable() {
    // An enable before OnStart is skipped, as other colliders may not be enabled yet.
    if (started) Build();
}

void NavMeshSurface::OnDisable() {
    // Does nothing when another surface's mesh is in use.
    if (World* w = GetWorld()) Navigation::Of(*w).ReleaseMesh(*this);
}

NavMeshGeometry NavMeshSurface::Gather() const {
    NavMeshGeometry out;
    Scene* scene = GetNode()->GetScene();
    // Empty geometry makes NavMesh::Build fail with a reason, which Build logs.
    if (!scene) return out;
    // Layer names to masks; a name the table lacks is a data fault, named and left out.
    auto maskOf = [&](const std::vector<std::string>& names, const char* field) {
        uint32_t mask = 0;
        for (const std::string& name : names) {
            const int index = LayerTable::IndexIn(GetWorld(), name);
            if (index < 0) LogError("navigation: NavMeshSurface on \"" + GetNode()->Name() + "\": " + field + ": no layer \"" + name + "\"");
            mask |= LayerMaskBit(index);
        }
        return mask;
    };
    // The empty lists differ: no walkable names means all layers, no obstacle names means none.
    const uint32_t walkable = walkableLayers.empty() ? ~0u : maskOf(walkableLayers, "walkableLayers");
    const uint32_t obstacles = maskOf(obstacleLayers, "obstacleLayers");
    std::vector<Collider3D*> colliders;
    scene->FindComponents(colliders);
    for (const Collider3D* c : colliders) {
        if (!c->IsActiveAndEnabled() || c->IsTrigger()) continue;
        const uint32_t bit = LayerMaskBit(c->GetNode()->Layer());
        // A layer named in both lists counts as an obstacle.
        const NavArea area = bit & obstacles ? NavArea::OBSTACLE : NavArea::WALKABLE;
        if (area == NavArea::WALKABLE && !(bit & walkable)) continue;
        const size_t before = out.triangles.size();
        c->AppendWorldTriangles(out.vertices, out.triangles);
        // Keeps areas in step with triangles: a collider that adds 36 indices adds 12 areas.
        out.areas.insert(out.areas.end(), (out.triangles.size() - before) / 3, area);
    }
    return out;
}

bool NavMeshSurface::Build() {
    World* world = GetWorld();
    if (!world) return false;
    std::string error;
    std::unique_ptr<NavMesh> mesh = NavMesh::Build(Gather(), settings, error);
    if (!mesh) LogWarning("navigation: NavMeshSurface on \"" + GetNode()->Name() + "\" has no walkable mesh: " + error);
    // Read before the move below empties the pointer.
    const bool built = mesh != nullptr;
    // SetMesh stands first so that it runs even with a null mesh: a failed rebuild drops this
    // surface's old mesh.
    return Navigation::Of(*world).SetMesh(*this, std::move(mesh)) && built;
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::NavMeshSurface, "NavMeshSurface")
