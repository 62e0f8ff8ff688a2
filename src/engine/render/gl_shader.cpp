/*
 * Compiles both stages, links them and hands back only the program; the shader objects do not
 * outlive the call. Each failure deletes what was made, puts the driver's log in `error` and
 * returns 0, which GL does not use as a name. On success `error` is left untouched.
 */
#include "engine/render/gl_shader.h"

#include <algorithm>

#include <fmt/format.h>

namespace engine::render {
namespace {

// GL's length counts the terminating null and is 0 when there is no log, so the buffer has at
// least one byte. Returning c_str() cuts the text at the first null, which keeps the terminator
// out of the message.
std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  return log.c_str();
}

GLuint CompileShader(const char* name, GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  error = fmt::format("the {} {} shader does not compile: {}", name, kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
                      ShaderLog(shader));
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GLuint LinkProgram(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error) {
  GLuint vertex = CompileShader(name, GL_VERTEX_SHADER, vertexSource, error);
  if (!vertex) return 0;
  GLuint fragment = CompileShader(name, GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fragment) {
    glDeleteShader(vertex);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Attached shaders are only marked here; GL frees them together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return program;
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  error = fmt::format("the {} shader program does not link: {}", name, log.c_str());
  glDeleteProgram(program);
  return 0;
}

}  // namespace engine::render
