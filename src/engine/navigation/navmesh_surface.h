#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/navigation/navmesh_data.h"
#include "engine/navigation/navmesh_types.h"

namespace engine {

// The scene's navmesh. It is baked from the scene's NavMeshSource components when the scene
// starts (or at the first query or agent that needs it, whichever comes first), so every object a
// scene builder creates is in it. One surface serves the scene: NavMesh queries and agents use the
// active one.
class NavMeshSurface : public Component {
 public:
  enum class CollectObjects {
    All,       // sources anywhere in the loaded scene
    Children,  // sources on this object and below it
  };

  NavMeshBuildSettings settings;
  CollectObjects collectObjects = CollectObjects::All;
  // Sources on objects whose layer bit is set here are baked.
  int layerMask = -1;

  // Bakes now from the sources found, replacing the navmesh (agents move onto the new one).
  // False when baking fails (logged); the previous navmesh stays then.
  bool Bake();
  // The navmesh, baked first if it has not been yet; null when baking failed.
  const NavMeshData* navMeshData();
  // Counts successful bakes: agents notice a new navmesh by it.
  int generation() const { return generation_; }
  // Triangles the last bake read.
  int sourceTriangles() const { return source_triangles_; }

  // The surface that queries and agents use: the one that woke while no other was active (a second
  // one in the scene is refused with a warning). Null without one.
  static NavMeshSurface* active();

  // baked, tiles, polygons, sourceTriangles
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<NavMeshData> data_;
  bool tried_ = false;
  int generation_ = 0;
  int source_triangles_ = 0;
};

}  // namespace engine
