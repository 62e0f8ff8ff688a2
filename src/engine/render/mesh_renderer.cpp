/*
 * Keeps the list of enabled mesh renderers and reports a renderer's look as JSON fields. OnEnable
 * adds the renderer to one shared list and OnDisable takes it out, with `live_slot_` remembering
 * its place.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/report_fields.h"
#include "engine/render/live_list.h"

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

// The list holds plain pointers, so a renderer must not outlive its entry; after OnDisable the
// slot is -1 and this does nothing.
MeshRenderer::~MeshRenderer() { LeaveLive(); }

// Returns the list itself, not a copy. Enabling or disabling a renderer during a walk over it can
// reallocate it or move its last member into an earlier slot.
const std::vector<MeshRenderer*>& MeshRenderer::Live() { return LiveList(); }

void MeshRenderer::OnEnable() { render_detail::JoinLiveList(LiveList(), this, SlotOf); }

void MeshRenderer::OnDisable() { LeaveLive(); }

// Constant time for the flashes and birds that come and go every second.
void MeshRenderer::LeaveLive() { render_detail::LeaveLiveList(LiveList(), this, SlotOf); }

int& MeshRenderer::SlotOf(MeshRenderer* renderer) { return renderer->live_slot_; }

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
