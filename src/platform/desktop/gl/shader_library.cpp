/*
 * Keeps the GLSL text of the renderer's programs and turns it into GL programs, so a GL context
 * must be current whenever one is built. Sources are glued together from pieces: the shared header
 * comes first, then, for the mesh programs, the instanced inputs, then the stage's own code. Build
 * compiles what every frame needs, while Lazy compiles the outline and particle programs on first
 * use, possibly in the middle of a frame. The lit, outline, particle and UI shaders write colour
 * already multiplied by alpha, so the blend state must suit premultiplied output.
 */
#include "platform/desktop/gl/shader_library.h"

#include "platform/log.h"

namespace platform {

namespace {

// The locations must match the attrib constants in the header, since the mesh VAOs are set up by
// those numbers. WorldNormal returns a vector that is not unit length, so users normalise it. For
// a scale of (2, 1, 1) the cofactors are diag(1, 2, 2), the inverse transpose diag(0.5, 1, 1)
// times the determinant 2: same direction, with no division that a zero scale could break.
const char* kInstancedInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec3 aOutlineNormal;
layout(location = 5) in vec4 iModel0;
layout(location = 6) in vec4 iModel1;
layout(location = 7) in vec4 iModel2;
layout(location = 8) in vec4 iModel3;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iParams;

mat4 Model() { return mat4(iModel0, iModel1, iModel2, iModel3); }
// The normal matrix without an inverse: the cofactors of the model's 3x3 part, signed so
// that a mirroring transform keeps normals pointing out.
vec3 WorldNormal(mat4 m, vec3 n) {
  mat3 a = mat3(m);
  mat3 cof = mat3(cross(a[1], a[2]), cross(a[2], a[0]), cross(a[0], a[1]));
  float det = dot(a[0], cof[0]);
  return cof * n * (det < 0.0 ? -1.0 : 1.0);
}
)";

// The normal is passed on unnormalised because interpolation would change its length anyway; the
// fragment stage normalises it. The shadow position stays homogeneous and is divided there too.
const char* kLitVertex = R"(
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
flat out vec4 vParams;
void main() {
  mat4 model = Model();
  vec4 world = model * vec4(aPosition, 1.0);
  vNormal = WorldNormal(model, aNormal);
  vWorld = world.xyz;
  vUv = aUv;
  vColor = aColor * iColor;
  vParams = iParams;
  vShadow = uShadowMatrix * world;
  gl_Position = uViewProj * world;
}
)";

// uToLight must be a unit vector, as the band and highlight thresholds are cosines. The band runs
// from ndl -0.08 to 0.22, so ndl 0.07 gives 0.5 before shadowing. Points outside the shadow map
// count as lit. Inside it nine comparisons are averaged, with 0.0015 taken off the depth so that a
// surface does not shadow itself: three fully blocked taps leave 6/9, which scales the band by
// about 0.77. Unlit instances return before any of this.
const char* kLitFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
flat in vec4 vParams;  // x rim strength, y receives shadows, z unlit
uniform vec3 uCameraPos;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
uniform float uShadowOn;
uniform vec2 uShadowTexel;
out vec4 fragColor;

float ShadowLight() {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
  float sum = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      sum += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel * 1.25,
                                      p.z - 0.0015));
  return sum / 9.0;
}

void main() {
  vec4 base = vColor * texture(uTex, vUv);
  if (vParams.z > 0.5) {
    fragColor = vec4(base.rgb * base.a, base.a);
    return;
  }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uCameraPos - vWorld);
  float ndl = dot(n, uToLight);
  float shade = uShadowOn > 0.5 && vParams.y > 0.5 ? ShadowLight() : 1.0;
  // Soft toon bands: the lit side brightens a little more the more it faces the light,
  // the turned-away side and the shadows keep the flat ambient (lit from the sky above).
  float band = smoothstep(-0.08, 0.22, ndl) * mix(0.3, 1.0, shade);
  float facing = 0.6 + 0.4 * clamp(ndl, 0.0, 1.0);
  float sky = mix(0.78, 1.1, n.y * 0.5 + 0.5);
  vec3 light = uAmbient * sky * 0.95 + uLightColor * band * facing * 0.62;
  vec3 color = base.rgb * light;
  // Rim: a bright edge where the surface turns away from the eye, so shapes stand out
  // against the background.
  float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0) * vParams.x;
  color += rim * mix(vec3(1.0), base.rgb, 0.35) * (0.55 + 0.45 * band);
  // A small glossy highlight.
  vec3 h = normalize(uToLight + v);
  color += uLightColor * smoothstep(0.93, 0.975, dot(n, h)) * 0.22 * shade;
  color = clamp(color, 0.0, 1.0);
  fragColor = vec4(color * base.a, base.a);
}
)";

// Here iParams.x is the outline width, not the rim strength. A second point 0.1 along the normal
// is projected to find the push direction on screen. Pixels become clip units by 2 / viewport, and
// the factor clip.w cancels the later perspective divide: 4 pixels on an 800 pixel wide view are
// 0.01. The 1e-6 terms avoid normalising a zero vector; a normal pointing straight at the eye
// gives no push.
const char* kOutlineVertex = R"(
uniform mat4 uViewProj;
uniform vec2 uViewport;
uniform float uPixelsPerWidth;
flat out vec4 vColor;
void main() {
  mat4 model = Model();
  vec4 world = model * vec4(aPosition, 1.0);
  vec3 n = normalize(WorldNormal(model, aOutlineNormal) + vec3(1e-6));
  vec4 clip = uViewProj * world;
  vec4 tip = uViewProj * vec4(world.xyz + n * 0.1, 1.0);
  vec2 d = tip.xy / tip.w - clip.xy / clip.w;
  float len = length(d);
  d = len > 1e-6 ? d / len : vec2(0.0);
  clip.xy += d * iParams.x * uPixelsPerWidth * 2.0 / uViewport * clip.w;
  vColor = iColor;
  gl_Position = clip;
}
)";

const char* kOutlineFragment = R"(
flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb * vColor.a, vColor.a); }
)";

// uViewProj is the light's matrix here. It has to equal the lit program's uShadowMatrix, or the
// stored depths and the compared ones would not belong together.
const char* kDepthVertex = R"(
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (Model() * vec4(aPosition, 1.0)); }
)";

const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The corners are (-1,-1), (3,-1) and (-1,3), with heights 0, 0 and 2, so the visible part runs
// from 0 at the bottom to 1 at the top. With z equal to w the triangle lies on the far plane.
const char* kGradientVertex = R"(
out float vHeight;
void main() {
  // One triangle over the whole screen, from the vertex number alone.
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vHeight = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The cubic eases both ends of the blend: a height of 0.25 becomes about 0.16. The noise stays
// within half an 8-bit step either way.
const char* kGradientFragment = R"(
in float vHeight;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
  float t = clamp(vHeight, 0.0, 1.0);
  t = t * t * (3.0 - 2.0 * t);
  vec3 c = mix(uBottom, uTop, t);
  // A touch of noise against banding on large soft gradients.
  float n = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
  c += (n - 0.5) / 255.0;
  fragColor = vec4(c, 1.0);
}
)";

// The texture coordinates come from the unrotated corner, so the picture turns with the quad. They
// imply corners at -0.5 and 0.5, which makes iPositionSize.w the full edge length.
const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec4 iSpin;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColor;
void main() {
  float c = cos(iSpin.x), s = sin(iSpin.x);
  vec2 r = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y);
  vec3 world = iPositionSize.xyz + (uRight * r.x + uUp * r.y) * iPositionSize.w;
  vUv = aCorner + 0.5;
  vColor = iColor;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Without a texture, d falls from 1 in the centre to 0 at half an edge. Halfway, at d = 0.5, alpha
// is 0.5. The core's colour reaches 1.35 and is cut to 1 only after the tint, so dark tints still
// gain from it.
const char* kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform float uHasTexture;
uniform float uAdditive;
out vec4 fragColor;
void main() {
  vec4 t;
  if (uHasTexture > 0.5) {
    t = texture(uTex, vUv);
  } else {
    // A soft round spark: a bright core fading to the rim.
    float d = clamp(1.0 - length(vUv - 0.5) * 2.0, 0.0, 1.0);
    t = vec4(vec3(1.0) + vec3(0.35) * d * d, d * d * (3.0 - 2.0 * d));
  }
  vec4 c = vColor * t;
  c.rgb = min(c.rgb, vec3(1.0));
  // Premultiplied: an alpha of 0 adds the colour, 1 covers.
  fragColor = vec4(c.rgb * c.a, uAdditive > 0.5 ? 0.0 : c.a);
}
)";

const char* kUiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalf;
layout(location = 5) in vec4 aShape;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec2 vHalf;
flat out vec4 vShape;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vHalf = aHalf;
  vShape = aShape;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// A param below 0 turns the texture off in modes 0 and 1; from mode 3 on it is the distance value
// of the glyph edge. RoundBox is negative inside: with half size (50, 20) and radius 8, the point
// (50, 0) gives 8 - 8 = 0, which mode 1 draws at half coverage. Mode 2 needs a softness above 0,
// because smoothstep is undefined for equal edges. Mode 3 derives its edge width from the screen
// derivatives, higher modes take it from the softness.
const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec2 vHalf;
flat in vec4 vShape;  // radius, softness, mode, param
uniform sampler2D uTex;
out vec4 fragColor;

float RoundBox(vec2 p, vec2 halfSize, float r) {
  vec2 q = abs(p) - halfSize + vec2(r);
  return length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
  int mode = int(vShape.z + 0.5);
  vec4 c = vColor;
  // Sampled everywhere (derivatives stay defined), ignored by shapes with no texture.
  vec4 t = mix(vec4(1.0), texture(uTex, vUv), step(0.0, vShape.w));
  if (mode == 0) {
    c *= t;
  } else if (mode == 1) {
    float d = RoundBox(vLocal, vHalf, vShape.x);
    float aa = max(fwidth(d), 1e-4);
    c *= t;
    c.a *= clamp(0.5 - d / aa, 0.0, 1.0);
  } else if (mode == 2) {
    float d = RoundBox(vLocal, vHalf, vShape.x);
    c.a *= 1.0 - smoothstep(-vShape.y, vShape.y, d);
  } else {
    float dist = texture(uTex, vUv).r;
    float w = mode == 3 ? max(fwidth(dist) * 0.75, 0.004) : vShape.y;
    c.a *= smoothstep(vShape.w - w, vShape.w + w, dist);
  }
  fragColor = vec4(c.rgb * c.a, c.a);
}
)";

}  // namespace

bool ShaderLibrary::Build(std::string* error) {
  const std::string h = kGlslHeader;
  const std::string mesh = h + kInstancedInputs;
  lit.Start(mesh + kLitVertex, h + kLitFragment);
  depth.Start(mesh + kDepthVertex, h + kDepthFragment);
  gradient.Start(h + kGradientVertex, h + kGradientFragment);
  ui.Start(h + kUiVertex, h + kUiFragment);
  // Every Start comes before the first Finish, so the driver may work on all four at once. The
  // chain stops at the first failure, which keeps that message in `error`.
  const bool ok = lit.Finish("lit", error) && depth.Finish("depth", error) &&
                  gradient.Finish("gradient", error) && ui.Finish("ui", error);
  if (!ok) return false;
  // Samplers of two kinds must never share a unit, even when one is not read.
  lit.Use();
  // Sampler units are stored in the program object, so setting them once is enough; the program
  // must be in use while they are set.
  glUniform1i(lit.Uniform("uTex"), 0);
  glUniform1i(lit.Uniform("uShadowMap"), 1);
  glUseProgram(0);
  return true;
}

GlProgram& ShaderLibrary::Lazy(GlProgram& program, bool& tried, const char* name) {
  if (tried) return program;
  // Set before building, so a failed build is not repeated and logged again every frame.
  tried = true;
  const std::string h = kGlslHeader;
  std::string error;
  // The program is recognised by its address; anything other than outline_ gets the particle
  // sources.
  const bool outline = &program == &outline_;
  const bool ok = outline ? program.Build(name, h + kInstancedInputs + kOutlineVertex,
                                          h + kOutlineFragment, &error)
                          : program.Build(name, h + kParticleVertex, h + kParticleFragment, &error);
  if (!ok) {
    LogError("the GL driver cannot build the " + std::string(name) + " shader: " + error);
    return program;
  }
  // The first use can fall between other draws, so the program in use is put back afterwards. The
  // outline shader has no sampler to set.
  if (!outline) {
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    program.Use();
    glUniform1i(program.Uniform("uTex"), 0);
    glUseProgram(GLuint(current));
  }
  return program;
}

}  // namespace platform
