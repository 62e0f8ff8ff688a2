#include "engine/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>

#include <fmt/format.h>

namespace engine::render {
namespace {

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

constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 frag_uv;
in vec4 frag_color;
uniform sampler2D image;
out vec4 out_color;
void main() { out_color = texture(image, frag_uv) * frag_color; }
)";

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  return log.c_str();
}

GLuint CompileShader(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  error = fmt::format("the {} shader does not compile: {}", kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
                      ShaderLog(shader));
  glDeleteShader(shader);
  return 0;
}

GLuint LinkProgram(std::string& error) {
  GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader, error);
  if (!vertex) return 0;
  GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader, error);
  if (!fragment) {
    glDeleteShader(vertex);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return program;
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  error = fmt::format("the shader program does not link: {}", log.c_str());
  glDeleteProgram(program);
  return 0;
}

GLuint MakeTexture(int width, int height, const uint8_t* rgba) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return id;
}

// A texture whose pixels do not match its size would make GL read past them.
bool Uploadable(const Texture2D& texture) {
  return texture.width > 0 && texture.height > 0 &&
         texture.rgba.size() == static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4;
}

}  // namespace

struct GlRenderer::State {
  struct CachedTexture {
    std::weak_ptr<const Texture2D> source;
    GLuint id = 0;
    uint64_t revision = 0;
  };

  GLuint program = 0;
  GLint viewport_uniform = -1;
  GLuint vertex_array = 0;
  GLuint vertex_buffer = 0;
  GLuint index_buffer = 0;
  GLuint white = 0;
  std::unordered_map<uint64_t, CachedTexture> textures;  // by TextureId
  int last_width = 0;
  int last_height = 0;

  ~State() {
    for (auto& [key, cached] : textures) glDeleteTextures(1, &cached.id);
    if (white) glDeleteTextures(1, &white);
    if (index_buffer) glDeleteBuffers(1, &index_buffer);
    if (vertex_buffer) glDeleteBuffers(1, &vertex_buffer);
    if (vertex_array) glDeleteVertexArrays(1, &vertex_array);
    if (program) glDeleteProgram(program);
  }

  GLuint TextureFor(const std::shared_ptr<const Texture2D>& texture) {
    if (!texture || !Uploadable(*texture)) return white;
    auto& cached = textures[texture->id.value()];
    if (cached.id && cached.revision == texture->revision) return cached.id;
    if (cached.id) glDeleteTextures(1, &cached.id);
    cached = {texture, MakeTexture(texture->width, texture->height, texture->rgba.data()), texture->revision};
    return cached.id;
  }

  // Textures whose Texture2D is gone free their GL memory.
  void DropDeadTextures() {
    std::erase_if(textures, [](auto& entry) {
      if (!entry.second.source.expired()) return false;
      glDeleteTextures(1, &entry.second.id);
      return true;
    });
  }
};

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
  auto state = std::make_unique<State>();
  state->program = LinkProgram(error);
  if (!state->program) return nullptr;
  state->viewport_uniform = glGetUniformLocation(state->program, "viewport");
  glUseProgram(state->program);
  glUniform1i(glGetUniformLocation(state->program, "image"), 0);

  glGenVertexArrays(1, &state->vertex_array);
  glBindVertexArray(state->vertex_array);
  glGenBuffers(1, &state->vertex_buffer);
  glGenBuffers(1, &state->index_buffer);
  glBindBuffer(GL_ARRAY_BUFFER, state->vertex_buffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, state->index_buffer);
  constexpr GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));

  const uint8_t white[4] = {255, 255, 255, 255};
  state->white = MakeTexture(1, 1, white);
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
    auto* value = reinterpret_cast<const char*>(glGetString(name));
    return std::string(value ? value : "unknown");
  };
  return fmt::format("{}, OpenGL {}", text(GL_RENDERER), text(GL_VERSION));
}

void GlRenderer::Draw(const DrawList& list) {
  State& s = *state_;
  int width = std::max(list.width, 1);
  int height = std::max(list.height, 1);
  s.last_width = width;
  s.last_height = height;
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, list.clearColor.a);
  glClear(GL_COLOR_BUFFER_BIT);
  s.DropDeadTextures();
  if (list.batches.empty() || list.vertices.empty() || list.indices.empty()) return;

  glEnable(GL_BLEND);
  // Straight colours over the frame; the frame's alpha stays opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(s.program);
  glUniform2f(s.viewport_uniform, static_cast<float>(width), static_cast<float>(height));
  glBindVertexArray(s.vertex_array);
  glBindBuffer(GL_ARRAY_BUFFER, s.vertex_buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex)), list.vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);

  const size_t index_count = list.indices.size();
  for (const Batch& batch : list.batches) {
    // A batch past the end of the indices is the builder's bug; draw what lies inside them.
    if (batch.firstIndex >= index_count || batch.indexCount == 0) continue;
    uint32_t count = static_cast<uint32_t>(std::min<size_t>(batch.indexCount, index_count - batch.firstIndex));
    if (batch.clipped) {
      if (batch.clip.width <= 0 || batch.clip.height <= 0) continue;
      glEnable(GL_SCISSOR_TEST);
      // GL's scissor counts rows from the bottom.
      glScissor(batch.clip.x, height - batch.clip.y - batch.clip.height, batch.clip.width, batch.clip.height);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, s.TextureFor(batch.texture));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
  }
  glDisable(GL_SCISSOR_TEST);
}

bool GlRenderer::ReadPixels(Pixels& out) {
  const State& s = *state_;
  if (s.last_width <= 0 || s.last_height <= 0) return false;
  const size_t row = static_cast<size_t>(s.last_width) * 4;
  std::vector<uint8_t> bottom_up(row * static_cast<size_t>(s.last_height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, s.last_width, s.last_height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  if (glGetError() != GL_NO_ERROR) return false;
  out.width = s.last_width;
  out.height = s.last_height;
  out.rgba.resize(bottom_up.size());
  for (int y = 0; y < s.last_height; ++y) {
    std::copy_n(bottom_up.data() + static_cast<size_t>(s.last_height - 1 - y) * row, row,
                out.rgba.data() + static_cast<size_t>(y) * row);
  }
  // The window shows the frame opaque, whatever its alpha channel holds.
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return true;
}

}  // namespace engine::render
