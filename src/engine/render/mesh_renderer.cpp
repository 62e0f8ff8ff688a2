#include "engine/render/mesh_renderer.h"

#include "engine/core/report_fields.h"

namespace engine {
namespace {

const char* Named(MeshRenderer::Shading shading) { return shading == MeshRenderer::Shading::Lit ? "Lit" : "Unlit"; }
const char* Named(MeshRenderer::Blend blend) { return blend == MeshRenderer::Blend::Opaque ? "Opaque" : "Additive"; }
const char* Named(MeshRenderer::Pass pass) { return pass == MeshRenderer::Pass::World ? "World" : "ViewModel"; }

// Every renderer leaves in OnDisable, which a world teardown (World::Reset too) calls first.
std::vector<MeshRenderer*>& LiveList() {
  static std::vector<MeshRenderer*> live;
  return live;
}

}  // namespace

MeshRenderer::~MeshRenderer() { LeaveLive(); }

const std::vector<MeshRenderer*>& MeshRenderer::Live() { return LiveList(); }

void MeshRenderer::OnEnable() {
  if (live_slot_ >= 0) return;
  live_slot_ = static_cast<int>(LiveList().size());
  LiveList().push_back(this);
}

void MeshRenderer::OnDisable() { LeaveLive(); }

void MeshRenderer::LeaveLive() {
  if (live_slot_ < 0) return;
  auto& live = LiveList();
  // Swap with the last: constant time for the flashes and birds that come and go every second.
  MeshRenderer* last = live.back();
  live[static_cast<size_t>(live_slot_)] = last;
  last->live_slot_ = live_slot_;
  live.pop_back();
  live_slot_ = -1;
}

void MeshRenderer::Report(nlohmann::ordered_json& fields) const {
  if (mesh) {
    fields["mesh"] = {
        {"name", mesh->name}, {"vertices", mesh->vertices.size()}, {"triangles", mesh->indices.size() / 3}};
  } else {
    fields["mesh"] = nullptr;
  }
  fields["color"] = ReportValue(color);
  fields["shading"] = Named(shading);
  fields["blend"] = Named(blend);
  fields["pass"] = Named(pass);
  fields["castShadows"] = castShadows;
  fields["vegetation"] = vegetation;
}

}  // namespace engine
