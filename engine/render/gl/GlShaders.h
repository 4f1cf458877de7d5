#pragma once
// The GL backend's two programs: surfaces of meshes, lit by one directional light and the
// ambient light (or unlit), and the canvas pass's screen-space triangles; and building them.
// Only the GL backend includes this header.

#include <epoxy/gl.h>

namespace engine {

extern const char* const kGlMeshVertexShader;
extern const char* const kGlMeshFragmentShader;
extern const char* const kGlScreenVertexShader;
extern const char* const kGlScreenFragmentShader;

// The linked program, or 0 with the compiler's or the linker's message logged.
GLuint LinkGlProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace engine
