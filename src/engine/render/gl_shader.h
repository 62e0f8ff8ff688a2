#pragma once

#include <epoxy/gl.h>

#include <string>

namespace engine::render {

// A linked GLSL program from its two stages; 0 with the reason in `error` when a stage does not
// compile or the program does not link. `name` says which program in the reason.
GLuint LinkProgram(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace engine::render
