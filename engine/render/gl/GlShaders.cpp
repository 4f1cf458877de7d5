/*
 * Holds the GLSL for a mesh program and a screen program, and builds a program from a vertex and
 * fragment pair. LinkGlProgram passes both sources through Compile; either step logs the driver's
 * message and yields 0 on failure. Attribute locations are fixed in the sources, so vertex arrays
 * must use the same numbers. Stages are matched by the names and types of their outputs and
 * inputs, so both sides change together.
 */
#include "engine/render/gl/GlShaders.h"

#include "engine/core/Log.h"

namespace engine {

// Attributes 4 to 7 are the columns of the model matrix. Dividing the normal by the squared column
// lengths before multiplying keeps it perpendicular under uneven scale: with scale (2, 1, 1),
// normal (1, 1, 0) becomes (0.25, 1, 0), then (0.5, 1, 0). The 1e-12 floor avoids dividing by zero
// when an axis is scaled to nothing.
const char* const kGlMeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
// The material's, per instance: a change of material between draws is then no change of
// the shaders' constants, which a software rasteriser pays for with a copy of its state.
layout(location = 8) in vec4 aMaterialColor;
layout(location = 9) in vec4 aEmissionLit;  // emission; w = 1 when lit
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
out vec2 vDiffuse;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vMaterialColor;
flat out vec4 vEmissionLit;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    // Inverse transpose of a rotation-and-scale matrix: M scaled by the inverse squared scale.
    mat3 m3 = mat3(model);
    vec3 scale2 = vec3(dot(m3[0], m3[0]), dot(m3[1], m3[1]), dot(m3[2], m3[2]));
    vec3 normal = m3 * (aNormal / max(scale2, vec3(1e-12)));
    float len = length(normal);
    // Lit per corner, for the front and the back: the surfaces are flat or finely divided, so
    // the picture is the per-pixel one within rounding, for a tenth less rasteriser work.
    // A mesh without normals is lit fully, as if facing the light.
    float d = len > 1e-4 ? dot(normal / len, -uLightDirection) : 1.0;
    vDiffuse = len > 1e-4 ? vec2(max(d, 0.0), max(-d, 0.0)) : vec2(1.0);
    vUv = aUv;
    vColor = aColor;
    vMaterialColor = aMaterialColor;
    vEmissionLit = aEmissionLit;
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

// Back faces take the second diffuse value, so both sides of a surface are lit from one normal.
// Emission is added after lighting and leaves alpha alone. The flat inputs are not interpolated,
// which keeps the test of w against zero exact.
const char* const kGlMeshFragmentShader = R"(#version 330 core
in vec2 vDiffuse;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vMaterialColor;
flat in vec4 vEmissionLit;
uniform sampler2D uTexture;
uniform vec2 uUvScale;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 base = vMaterialColor * vColor * texture(uTexture, vUv * uUvScale);
    vec3 rgb = base.rgb;
    if (vEmissionLit.w != 0.0) {
        float diffuse = gl_FrontFacing ? vDiffuse.x : vDiffuse.y;
        rgb = base.rgb * (uAmbient + uLightColor * diffuse);
    }
    fragColor = vec4(rgb + vEmissionLit.rgb, base.a);
}
)";

// Maps 0..uScreenSize to clip space -1..1: at width 800, x = 200 gives -0.5. Y is not flipped, so
// y = 0 is the bottom edge of clip space.
const char* const kGlScreenVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// While a mask is written, nearly transparent fragments are discarded, since a fragment that is
// merely invisible would still update the stencil buffer.
const char* const kGlScreenFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec2 uUvScale;
uniform int uMaskWrite;
out vec4 fragColor;
void main() {
    // Scaled here, not per corner, so that the sampled texels are exactly the picture's.
    vec4 c = vColor * texture(uTexture, vUv * uUvScale);
    if (uMaskWrite != 0 && c.a < 0.01) discard;
    fragColor = c;
}
)";

namespace {

GLuint Compile(GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        // Messages longer than 1023 characters are cut; GL terminates the string within the given
        // size.
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("GL shader does not compile: {0}", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint LinkGlProgram(const char* vs, const char* fs) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here; GL frees them once the program that
    // holds them is deleted.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error("GL program does not link: {0}", log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace engine
