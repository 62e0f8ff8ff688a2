/*
 * Gathers triangles from the scene's components, has NavMeshData::Bake turn them into a navmesh,
 * and keeps the result for queries. The first bake runs on demand: Start and navMeshData() both
 * bake only while no attempt has been made, so whichever comes first does the work. Calling Bake
 * directly bakes again. Awake claims the single active slot if it is free and OnDestroy gives it
 * up.
 */
#include "engine/navigation/navmesh_surface.h"

#include <functional>
#include <string>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/instance_registry.h"
#include "engine/core/world.h"
#include "engine/navigation/navmesh_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"

namespace engine {
namespace {

RunLongRef<NavMeshSurface>& ActiveSlot() {
  static RunLongRef<NavMeshSurface> slot("NavMeshSurface");
  return slot;
}

// The range test comes first because shifting by a negative count or by 32 and more is undefined.
// The mask is shifted as unsigned, so -1 accepts layers 0 to 31; mask 5 (binary 101) accepts
// layers 0 and 2 but not 1.
bool OnLayer(int mask, int layer) { return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u); }

// The scene's static colliders are its walkable geometry: solid ones that no body moves. A
// character controller adds nothing (its AppendTriangles is empty).
void CollectStaticCollider(const Collider& collider, NavMeshGeometry& geometry) {
  if (!collider.IsStaticGeometry()) return;
  TriangleSoup soup;
  collider.AppendTriangles(soup);
  // Writing i + 2 < size() keeps an empty soup out of the loop, where size() - 2 would wrap
  // around, and drops an incomplete last triple.
  for (size_t i = 0; i + 2 < soup.indices.size(); i += 3) {
    geometry.AddTriangle(soup.vertices[static_cast<size_t>(soup.indices[i])],
                         soup.vertices[static_cast<size_t>(soup.indices[i + 1])],
                         soup.vertices[static_cast<size_t>(soup.indices[i + 2])]);
  }
}

}  // namespace

NavMeshSurface* NavMeshSurface::active() { return ActiveSlot().Get(); }

void NavMeshSurface::Awake() {
  if (auto* other = active(); other && other != this) {
    Debug::LogWarning(fmt::format("NavMeshSurface on '{}': the scene already has one on '{}'; this one is not used.",
                                  gameObject().Path(), other->gameObject().Path()));
    return;
  }
  ActiveSlot().Set(this);
}

void NavMeshSurface::Start() {
  if (!tried_) Bake();
}

void NavMeshSurface::OnDestroy() {
  // Only the holder clears the slot, so destroying a refused second surface leaves the active one
  // registered.
  if (active() == this) ActiveSlot().Reset();
}

const NavMeshData* NavMeshSurface::navMeshData() {
  if (!tried_) Bake();
  return data_.get();
}

bool NavMeshSurface::Bake() {
  // Set before the outcome is known: after a failed bake, navMeshData() returns what it has
  // instead of baking again at every query.
  tried_ = true;
  NavMeshGeometry geometry;
  auto collect = [&](GameObject& object) {
    if (!OnLayer(layerMask, object.layer)) return;
    for (auto& component : object.components()) {
      if (!component->IsAlive() || !component->isActiveAndEnabled()) continue;
      // A component that is both a source and a collider counts once, as a source. A source and a
      // static collider that are separate components on one object both contribute.
      if (auto* source = dynamic_cast<const NavMeshSource*>(component.get())) {
        source->CollectNavMeshGeometry(geometry);
      } else if (auto* collider = dynamic_cast<const Collider*>(component.get())) {
        CollectStaticCollider(*collider, geometry);
      }
    }
  };
  if (collectObjects == CollectObjects::All) {
    ForEachObject(collect, false);
  } else {
    // A std::function, because the lambda has to call itself by name. An inactive object ends the
    // walk for everything below it.
    std::function<void(GameObject&)> walk = [&](GameObject& object) {
      if (!object.activeInHierarchy()) return;
      collect(object);
      for (int i = 0; i < object.transform().childCount(); ++i) walk(object.transform().GetChild(i)->gameObject());
    };
    walk(gameObject());
  }

  std::string error;
  auto baked = NavMeshData::Bake(geometry, settings, &error);
  if (!baked) {
    Debug::LogError(fmt::format("NavMeshSurface on '{}': baking failed: {}.", gameObject().Path(), error));
    return false;
  }
  // Ground without polygons is only warned about; the empty navmesh still replaces the old one and
  // counts as a success.
  if (baked->polygonCount() == 0) {
    Debug::LogWarning(fmt::format("NavMeshSurface on '{}': {} source triangles gave no walkable ground.",
                                  gameObject().Path(), geometry.triangleCount()));
  }
  // The previous navmesh is destroyed here, so pointers from earlier navMeshData() calls end with
  // it; the raised generation tells holders to fetch the new one.
  data_ = std::move(baked);
  source_triangles_ = geometry.triangleCount();
  ++generation_;
  return true;
}

// Reads data_ directly instead of through navMeshData(), so a report does not set off a bake.
void NavMeshSurface::Report(nlohmann::ordered_json& fields) const {
  fields["baked"] = data_ != nullptr;
  fields["tiles"] = data_ ? data_->tileCount() : 0;
  fields["polygons"] = data_ ? data_->polygonCount() : 0;
  fields["sourceTriangles"] = source_triangles_;
}

}  // namespace engine
