#include "engine/render/mesh_renderer.h"

#include "engine/core/report_fields.h"

namespace engine {
namespace {

const char* Named(MeshRenderer::Shading shading) { return shading == MeshRenderer::Shading::Lit ? "Lit" : "Unlit"; }
const char* Named(MeshRenderer::Blend blend) { return blend == MeshRenderer::Blend::Opaque ? "Opaque" : "Additive"; }
const char* Named(MeshRenderer::Pass pass) { return pass == MeshRenderer::Pass::World ? "World" : "ViewModel"; }

}  // namespace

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
