/*
 * Draws a frame in two layers: the world pass when there is a camera, a plain clear otherwise, and
 * then the UI batches on top. Create builds the GL objects once and State owns them; DrawUi
 * refills the vertex and index buffers and walks the batches in order. DrawUi also records the
 * frame size, which ReadPixels uses to copy the back buffer.
 */
#include "engine/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include <fmt/format.h>

#include "engine/render/gl_shader.h"
#include "engine/render/gl_texture_cache.h"
#include "engine/render/gl_world_pass.h"

namespace engine::render {
namespace {

// In an 800 x 600 viewport, pixel (200, 150) becomes x = 200 / 800 * 2 - 1 = -0.5 and y = 1 - 150
// / 600 * 2 = 0.5.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 viewport;
out vec2 frag_uv;
out vec4 frag_color;
void main() {
  // Window pixels, y down, to clip space, y up.
  gl_Position = vec4(position.x / viewport.x * 2.0 - 1.0, 1.0 - position.y / viewport.y * 2.0, 0.0, 1.0);
  frag_uv = uv;
  frag_color = color;
}
)";

// The sample is multiplied by the vertex colour, so white vertices show the texture unchanged.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 frag_uv;
in vec4 frag_color;
uniform sampler2D image;
out vec4 out_color;
void main() { out_color = texture(image, frag_uv) * frag_color; }
)";

}  // namespace

// Everything here belongs to the GL context. Zero names and null pointers mean not made yet, which
// lets the destructor clean up after a Create that stopped half-way.
struct GlRenderer::State {
  GLuint program = 0;
  GLint viewport_uniform = -1;
  GLuint vertex_array = 0;
  GLuint vertex_buffer = 0;
  GLuint index_buffer = 0;
  std::unique_ptr<GlTextureCache> textures;
  std::unique_ptr<GlWorldPass> world;
  int last_width = 0;
  int last_height = 0;

  ~State() {
    world.reset();
    textures.reset();
    if (index_buffer) glDeleteBuffers(1, &index_buffer);
    if (vertex_buffer) glDeleteBuffers(1, &vertex_buffer);
    if (vertex_array) glDeleteVertexArrays(1, &vertex_array);
    if (program) glDeleteProgram(program);
  }

  // The UI's batches over whatever the window holds.
  void DrawUi(const DrawList& list, int width, int height);
};

// Each early return destroys `state`, which deletes whatever had been made so far.
std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
  auto state = std::make_unique<State>();
  state->program = LinkProgram("UI", kVertexShader, kFragmentShader, error);
  if (!state->program) return nullptr;
  state->world = GlWorldPass::Create(error);
  if (!state->world) return nullptr;
  state->viewport_uniform = glGetUniformLocation(state->program, "viewport");
  glUseProgram(state->program);
  // A program keeps its uniform values, so the sampler is pointed at texture unit 0 once; DrawUi
  // binds its textures to that unit.
  glUniform1i(glGetUniformLocation(state->program, "image"), 0);

  glGenVertexArrays(1, &state->vertex_array);
  glBindVertexArray(state->vertex_array);
  glGenBuffers(1, &state->vertex_buffer);
  glGenBuffers(1, &state->index_buffer);
  glBindBuffer(GL_ARRAY_BUFFER, state->vertex_buffer);
  // This binding is stored in the vertex array, so DrawUi gets the index buffer back by binding
  // the array alone. The GL_ARRAY_BUFFER binding is not stored there, which is why DrawUi binds
  // that one itself.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, state->index_buffer);
  constexpr GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));

  state->textures = std::make_unique<GlTextureCache>();
  // GL keeps an error flag until it is read, so one check here covers the calls above.
  if (GLenum failure = glGetError(); failure != GL_NO_ERROR) {
    error = fmt::format("OpenGL error {:#x} while setting up the renderer", failure);
    return nullptr;
  }
  return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(state)));
}

GlRenderer::GlRenderer(std::unique_ptr<State> state) : state_(std::move(state)) {}
GlRenderer::~GlRenderer() = default;

std::string GlRenderer::Description() const {
  auto text = [](GLenum name) {
    // glGetString returns null on an error, and a std::string must not be built from null.
    auto* value = reinterpret_cast<const char*>(glGetString(name));
    return std::string(value ? value : "unknown");
  };
  return fmt::format("{}, OpenGL {}", text(GL_RENDERER), text(GL_VERSION));
}

void GlRenderer::Draw(const DrawList& list) {
  State& s = *state_;
  int width = std::max(list.width, 1);
  int height = std::max(list.height, 1);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // The scissor test also limits glClear; left on, it would confine the clear to the last clipped
  // area.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, list.clearColor.a);
  glClear(GL_COLOR_BUFFER_BIT);
  s.DrawUi(list, width, height);
}

// The UI list's clear colour goes unused when there is a camera.
void GlRenderer::DrawFrame(const WorldDrawList& world, const DrawList& ui) {
  if (!world.hasCamera) {
    Draw(ui);
    return;
  }
  State& s = *state_;
  glDisable(GL_SCISSOR_TEST);
  s.world->Draw(world, *s.textures);
  s.DrawUi(ui, std::max(ui.width, 1), std::max(ui.height, 1));
}

void GlRenderer::State::DrawUi(const DrawList& list, int width, int height) {
  // Recorded before the early return below, so ReadPixels knows the size even when the UI is
  // empty.
  last_width = width;
  last_height = height;
  glViewport(0, 0, width, height);
  // The UI's vertices all have z = 0 and cover each other by batch order alone, so depth testing
  // must be off. Culling is off so that the winding of the triangles does not matter.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // Runs ahead of the early return, so that textures are released in frames without any UI too.
  textures->DropDead();
  if (list.batches.empty() || list.vertices.empty() || list.indices.empty()) return;

  glEnable(GL_BLEND);
  // Straight colours over the frame; the frame's alpha stays opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program);
  glUniform2f(viewport_uniform, static_cast<float>(width), static_cast<float>(height));
  glBindVertexArray(vertex_array);
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex)), list.vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);

  const size_t index_count = list.indices.size();
  for (const Batch& batch : list.batches) {
    // A batch past the end of the indices is the builder's bug; draw what lies inside them.
    if (batch.firstIndex >= index_count || batch.indexCount == 0) continue;
    // With 100 indices, a batch that starts at 90 and asks for 30 draws 10.
    uint32_t count = static_cast<uint32_t>(std::min<size_t>(batch.indexCount, index_count - batch.firstIndex));
    if (batch.clipped) {
      // An empty clip shows nothing, and glScissor rejects negative sizes.
      if (batch.clip.width <= 0 || batch.clip.height <= 0) continue;
      // In a window 600 high, a clip at y = 50 with height 100 starts at row 600 - 50 - 100 = 450.
      glEnable(GL_SCISSOR_TEST);
      // GL's scissor counts rows from the bottom.
      glScissor(batch.clip.x, height - batch.clip.y - batch.clip.height, batch.clip.width, batch.clip.height);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, textures->TextureFor(batch.texture));
    // The last argument is a byte offset into the bound index buffer: firstIndex 6 starts at byte
    // 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
  }
  glDisable(GL_SCISSOR_TEST);
}

// Returns false until something has been drawn, since the recorded size is still 0. It reads
// GL_BACK, so the window's framebuffer must be bound. `out` is written only after the read has
// succeeded.
bool GlRenderer::ReadPixels(Pixels& out) {
  const State& s = *state_;
  if (s.last_width <= 0 || s.last_height <= 0) return false;
  const size_t row = static_cast<size_t>(s.last_width) * 4;
  std::vector<uint8_t> bottom_up(row * static_cast<size_t>(s.last_height));
  // Rows are written without padding, as the `row` stride expects.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, s.last_width, s.last_height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  if (glGetError() != GL_NO_ERROR) return false;
  out.width = s.last_width;
  out.height = s.last_height;
  out.rgba.resize(bottom_up.size());
  // GL returns the bottom row first. With a height of 3, output row 0 comes from read row 2.
  for (int y = 0; y < s.last_height; ++y) {
    std::copy_n(bottom_up.data() + static_cast<size_t>(s.last_height - 1 - y) * row, row,
                out.rgba.data() + static_cast<size_t>(y) * row);
  }
  // The window shows the frame opaque, whatever its alpha channel holds.
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return true;
}

}  // namespace engine::render
