#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/texture.h"
#include "engine/render/mesh.h"

namespace engine {

// Draws `mesh` where its object is (its transform's position, rotation and scale), while the
// component is enabled and its object active. Renderers sharing a mesh and a look are drawn as
// instances of one draw call.
class MeshRenderer : public Component {
 public:
  enum class Shading {
    Lit,    // the sun, the sky's ambient light, shadows and fog
    Unlit,  // its own colours only (a muzzle flash, a marker); still fogged
  };
  enum class Blend {
    Opaque,
    Additive,  // adds its colour × alpha to what lies behind; writes no depth (flashes, glows)
  };
  enum class Pass {
    World,      // in the scene, seen through the camera
    ViewModel,  // the first-person rifle: drawn after the world over a cleared depth, at the
                // fixed view-model field of view, so a zoomed scope does not magnify it and
                // it never sinks into a tree
  };

  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<const Texture2D> texture;  // null: plain white, the vertex colours alone
  Color color = Color::white();              // tint over the vertex colours (per instance)
  Shading shading = Shading::Lit;
  Blend blend = Blend::Opaque;
  Pass pass = Pass::World;
  bool castShadows = true;
  // Trees, bushes and grass: the quality level's vegetation density thins them out.
  bool vegetation = false;

  ~MeshRenderer() override;

  // mesh (name, vertices, triangles), color, shading, blend, pass, castShadows, vegetation.
  void Report(nlohmann::ordered_json& fields) const override;

  // The renderers enabled on active objects, so the world draw list walks them and not the whole
  // object tree. The order changes only as renderers come and go.
  static const std::vector<MeshRenderer*>& Live();

 protected:
  // Final: the live list depends on them.
  void OnEnable() final;
  void OnDisable() final;

 private:
  void LeaveLive();
  static int& SlotOf(MeshRenderer* renderer);

  int live_slot_ = -1;  // index in Live(), -1 while not in it
};

}  // namespace engine
