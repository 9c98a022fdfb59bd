/*
 * Draws the runtime's scene with OpenGL 3.3 from primitive meshes built in code. Init compiles the
 * shaders and uploads the meshes; after that each Render call gathers the live objects into one
 * list of draws and one of line vertices, fills the sun's shadow map, and replays both lists for
 * each active camera. The lists live in Gl and are rebuilt every frame, with opaque draws placed
 * before transparent ones because DrawFrom relies on that order. Soldiers and the hands on a
 * carried gun have no meshes of their own: they are posed from boxes and spheres while gathering.
 * A current OpenGL context is needed throughout, including when the renderer is destroyed.
 */
#include "engine/render/window/SceneRenderer.h"

// Has to come before the GL header, which declares callable function prototypes only when this is
// defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string_view>
#include <unordered_set>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {

// Attribute 2 is a real array for lines only. Meshes leave it disabled and get the constant white
// that DrawFrom sets, so one program serves both. vLight is the same world point in the sun's clip
// space, ready for the shadow lookup.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec4 vLight;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vLight = uLightViewProj * world;
  vNormal = uNormalMat * aNormal;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

// The order matters: the pattern darkens the base colour, light scales it, emission is added
// unlit, and fog is mixed in last so that it covers glowing things too. With density 0.01, a
// surface 100 metres away is about 63% fog. Points outside the shadow map count as sunlit. The
// depth bias grows from 0.0008 for a surface facing the sun to 0.0028 at a grazing angle, where
// one texel spans more depth. Bricks are 0.5 by 0.25 metres, with odd rows shifted by half a
// brick.
const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uEye;
uniform int uUnlit;
uniform int uPattern;
uniform sampler2D uShadowMap;
uniform int uShadows;
in vec4 vLight;
out vec4 fragColor;

// 1 in the sun, 0 in the shadow of something between it and the sun. One tap: a software
// rasteriser pays for every texture read on every pixel.
float Sunlit(vec3 n) {
  if (uShadows == 0) return 1.0;
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = 0.0008 + 0.002 * (1.0 - abs(dot(n, uToLight)));
  return p.z - bias <= texture(uShadowMap, p.xy).r ? 1.0 : 0.0;
}

float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

// Surfaces drawn from their place in the world, so stretching a box never stretches its
// pattern: floors in tiles, walls in courses of bricks, crates in planks.
float Pattern(vec3 n, vec3 w) {
  if (uPattern == 0) return 1.0;
  vec3 a = abs(n);
  if (uPattern == 2) {
    vec2 uv = a.y > 0.5 ? w.xz : (a.x > a.z ? w.zy : w.xy);
    float plank = floor(uv.y * 5.0);
    float grain = 0.9 + 0.1 * sin(uv.x * 40.0 + Hash(vec2(plank, 1.0)) * 6.0);
    float seam = smoothstep(0.0, 0.04, fract(uv.y * 5.0)) * smoothstep(0.0, 0.04, 1.0 - fract(uv.y * 5.0));
    return grain * (0.55 + 0.45 * seam) * (0.85 + 0.15 * Hash(vec2(plank, 7.0)));
  }
  if (a.y > 0.6) {
    vec2 cell = floor(w.xz);
    vec2 f = fract(w.xz);
    float grout = smoothstep(0.0, 0.03, f.x) * smoothstep(0.0, 0.03, 1.0 - f.x) *
                  smoothstep(0.0, 0.03, f.y) * smoothstep(0.0, 0.03, 1.0 - f.y);
    return (0.88 + 0.12 * Hash(cell)) * (0.7 + 0.3 * grout);
  }
  vec2 uv = vec2(a.x > a.z ? w.z : w.x, w.y);
  float row = floor(uv.y / 0.25);
  float x = uv.x / 0.5 + 0.5 * mod(row, 2.0);
  vec2 f = vec2(fract(x), fract(uv.y / 0.25));
  float mortar = smoothstep(0.0, 0.05, f.x) * smoothstep(0.0, 0.05, 1.0 - f.x) *
                 smoothstep(0.0, 0.08, f.y) * smoothstep(0.0, 0.08, 1.0 - f.y);
  return (0.85 + 0.15 * Hash(vec2(floor(x), row))) * (0.65 + 0.35 * mortar);
}

void main() {
  vec4 base = uColor * vColor;
  base.rgb *= Pattern(normalize(vNormal), vWorld);
  vec3 lit = base.rgb;
  if (uUnlit == 0) {
    vec3 n = normalize(vNormal);
    // Both faces lit alike: planes and quads are seen from either side.
    float diffuse = abs(dot(n, uToLight));
    lit = base.rgb * (uAmbient + uLightColor * diffuse * Sunlit(n));
  }
  lit += uEmission;
  float fog = 1.0 - exp(-uFogDensity * distance(vWorld, uEye));
  fragColor = vec4(mix(lit, uFogColor, clamp(fog, 0.0, 1.0)), base.a);
}
)";

// Its uModel and uLightViewProj must be given the same values as in the scene's shader, or the
// stored depths would not line up with the points looked up there.
const char* kShadowVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uLightViewProj;
uniform mat4 uModel;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPos, 1.0); }
)";

// No colour is written; the rasteriser's own depth is the whole result.
const char* kShadowFragmentShader = R"(#version 330 core
void main() {}
)";

// The sun's shadow map: texels, and the half width of the square of ground it covers around
// the view (metres).
constexpr int kShadowSize = 1024;
// The map is 50 metres across 1024 texels, about 5 centimetres per texel. A larger reach shadows
// more ground with coarser edges.
constexpr float kShadowReach = 25.0f;

// Copied to the GPU byte for byte, so the field order and the 24-byte size have to agree with the
// attribute pointers set in Upload.
struct Vertex {
  float p[3];
  float n[3];
};

using MeshData = std::vector<Vertex>;

// Meshes are plain triangle lists without indices: each call appends three complete vertices, and
// shared corners are repeated so that each can carry its own normal.
void Tri(MeshData& m, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& na,
         const Vector3& nb, const Vector3& nc) {
  for (auto [p, n] : {std::pair{a, na}, std::pair{b, nb}, std::pair{c, nc}})
    m.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}});
}

// The corners must follow the outline, since the quad is split along the diagonal from a to c.
void Quad(MeshData& m, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
          const Vector3& n) {
  Tri(m, a, b, c, n, n, n);
  Tri(m, a, c, d, n, n, n);
}

// Each face is built from its axis and the two that follow it cyclically. For axis 0 and side 1
// the centre is (0.5, 0, 0), u is (0, 0.5, 0) and v is (0, 0, 0.5), giving corners at x 0.5 with y
// and z at plus or minus 0.5. Six faces make 36 vertices. The winding is not the same on opposite
// sides, which is harmless while Render keeps face culling off.
MeshData Cube() {
  MeshData m;
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      Vector3 n(0), u(0), v(0);
      n[axis] = side;
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      const Vector3 c = n * 0.5f;
      Quad(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
    }
  }
  return m;
}

// Sides of every round mesh, 15 degrees each. Tubes and hemispheres share the number, so their
// rims meet without gaps in a capsule.
constexpr int kSegments = 24;

// An index of kSegments comes back to the start of the circle, so callers can ask for i + 1
// without wrapping.
Vector3 OnCircle(int i, float radius, float y) {
  const float a = 2.0f * Mathf::PI * static_cast<float>(i) / kSegments;
  return {std::cos(a) * radius, y, std::sin(a) * radius};
}

// A sphere of radius 0.5 from latitude `fromLat` to `toLat` (degrees, -90..90), lifted by `lift`.
void SphereBand(MeshData& m, float fromLat, float toLat, int rings, float lift) {
  // Returns a point on the unit sphere, which serves as the outward normal as it stands and as the
  // position once halved.
  auto point = [](int seg, float lat) {
    const float a = 2.0f * Mathf::PI * static_cast<float>(seg) / kSegments;
    const float r = std::cos(lat * Mathf::Deg2Rad);
    return Vector3(std::cos(a) * r, std::sin(lat * Mathf::Deg2Rad), std::sin(a) * r);
  };
  // Rings split the latitude range evenly: 16 over 180 degrees and 8 over 90 both give steps of
  // 11.25, so a hemisphere is as smooth as a full sphere. At a pole one triangle of each pair
  // shrinks to nothing.
  for (int ring = 0; ring < rings; ++ring) {
    const float lat0 = fromLat + (toLat - fromLat) * static_cast<float>(ring) / rings;
    const float lat1 = fromLat + (toLat - fromLat) * static_cast<float>(ring + 1) / rings;
    for (int s = 0; s < kSegments; ++s) {
      const Vector3 a = point(s, lat0), b = point(s + 1, lat0), c = point(s + 1, lat1),
                    d = point(s, lat1);
      const Vector3 up(0, lift, 0);
      Tri(m, a * 0.5f + up, b * 0.5f + up, c * 0.5f + up, a, b, c);
      Tri(m, a * 0.5f + up, c * 0.5f + up, d * 0.5f + up, a, c, d);
    }
  }
}

MeshData Sphere() {
  MeshData m;
  SphereBand(m, -90.0f, 90.0f, 16, 0.0f);
  return m;
}

// Radius 0.5 from y -0.5 to 0.5; `caps` closes the ends.
MeshData Cylinder(bool caps) {
  MeshData m;
  for (int s = 0; s < kSegments; ++s) {
    const Vector3 a = OnCircle(s, 0.5f, -0.5f), b = OnCircle(s + 1, 0.5f, -0.5f);
    const Vector3 c = OnCircle(s + 1, 0.5f, 0.5f), d = OnCircle(s, 0.5f, 0.5f);
    // Side normals point straight out from the axis and are shared between neighbouring segments,
    // so the side shades as round. The caps below repeat the rim points with flat normals, which
    // keeps the edge sharp.
    const Vector3 na = OnCircle(s, 1.0f, 0.0f), nb = OnCircle(s + 1, 1.0f, 0.0f);
    Tri(m, a, b, c, na, nb, nb);
    Tri(m, a, c, d, na, nb, na);
    if (!caps) continue;
    Tri(m, {0, 0.5f, 0}, d, c, Vec3::up, Vec3::up, Vec3::up);
    Tri(m, {0, -0.5f, 0}, b, a, Vec3::down, Vec3::down, Vec3::down);
  }
  return m;
}

MeshData Hemisphere() {
  MeshData m;
  SphereBand(m, 0.0f, 90.0f, 8, 0.0f);
  return m;
}

MeshData Plane() {
  MeshData m;
  Quad(m, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, Vec3::up);
  return m;
}

MeshData QuadMesh() {
  MeshData m;
  Quad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, Vec3::back);
  return m;
}

// Plain handles: copying a Mesh does not copy the GL objects. The copies held in Gl::meshes are
// the ones its destructor frees.
struct Mesh {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLsizei count = 0;
};

// Indexes Gl::meshes, so kMeshCount has to stay last and Init has to fill each slot. kTube, a
// cylinder without ends, and kHemisphere are the pieces AddCapsule puts together.
enum MeshSlot { kCube, kSphere, kCylinder, kPlane, kQuad, kTube, kHemisphere, kMeshCount };

// The numbers are sent as uPattern. The shader tests for 0 and 2 and treats anything else as tiles
// and bricks, so a change here needs one there.
enum Pattern { kPlain = 0, kStructure = 1, kPlanks = 2 };

// One mesh to draw, independent of any camera. Most callers fill it by position in a braced list,
// so new fields belong at the end with a default. `mesh` picks the geometry, `layer` is tested
// against each camera's culling mask, and `transparent` decides the half of the list it lands in.
struct Draw {
  Matrix4x4 model;
  Color color;
  Color emission;
  MeshSlot mesh;
  bool transparent;
  int layer;
  int pattern = kPlain;
  bool unlit = false;
  bool castsShadow = true;
};

// The parts of a soldier's body as the game builds it (hit boxes under the animated body);
// the window draws a jointed figure in their place.
constexpr std::string_view kFigureParts[] = {"Hips", "Spine", "Head", "LeftLeg", "RightLeg"};

bool IsFigurePartName(std::string_view name) {
  for (std::string_view part : kFigureParts)
    if (name == part) return true;
  return false;
}

// Whether `body` (an object with an animator) carries the parts a figure is built on.
bool IsFigureBody(const Transform* body) {
  return body->Find("Hips") && body->Find("Spine") && body->Find("Head");
}

// Only `text` is lowered, so `word` must already be in lower case: "Crate_01" contains "crate",
// but searching for "Crate" would find nothing.
bool ContainsNoCase(std::string_view text, std::string_view word) {
  if (word.size() > text.size()) return false;
  for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
    std::size_t k = 0;
    while (k < word.size() && std::tolower(static_cast<unsigned char>(text[i + k])) == word[k])
      ++k;
    if (k == word.size()) return true;
  }
  return false;
}

// A box from `a` to `b` (body space), `width` thick, in the world.
Matrix4x4 Segment(const Matrix4x4& world, const Vector3& a, const Vector3& b, float width) {
  // Stretches the unit cube along Y to the segment's length, turns Y onto its direction and moves
  // it to the midpoint. The lower limit on the length avoids a division by zero when both ends
  // coincide.
  const Vector3 d = b - a;
  const float len = std::max(Vec3::Magnitude(d), 1e-4f);
  const Quaternion turn = Quat::FromToRotation(Vec3::up, d / len);
  Matrix4x4 m = glm::translate(world, (a + b) * 0.5f) * glm::mat4_cast(turn);
  return glm::scale(m, {width, len, width});
}

// The knee (or elbow) of a limb from `root` to `end` with two parts of `upper` and `lower`,
// bending towards `bend`.
Vector3 Joint(const Vector3& root, Vector3 end, float upper, float lower, const Vector3& bend) {
  // The two parts and the line from root to end form a triangle, solved by the law of cosines.
  // With both parts 0.43 and the ends 0.8 apart, the joint lies 0.4 along the line and about 0.158
  // out from it. A target out of reach is pulled in to 99.9% of full length. Only the local copy
  // of `end` moves, so a caller that draws on to its own end point gets a longer lower part.
  Vector3 d = end - root;
  float dist = Vec3::Magnitude(d);
  const float reach = (upper + lower) * 0.999f;
  if (dist > reach) {
    end = root + d * (reach / dist);
    dist = reach;
  }
  // With the ends together there is no direction to divide out, so the joint simply goes out along
  // `bend`.
  if (dist < 1e-4f) return root + bend * upper;
  const Vector3 dir = d / dist;
  const float along = (upper * upper - lower * lower + dist * dist) / (2.0f * dist);
  const float out = std::sqrt(std::max(upper * upper - along * along, 0.0f));
  // Keeps only the part of `bend` at right angles to the limb, since the rest would shift the
  // joint along it. If nothing is left, forward stands in, because a zero vector cannot be
  // normalised.
  Vector3 side = bend - dir * Vec3::Dot(bend, dir);
  if (Vec3::SqrMagnitude(side) < 1e-6f) side = Vec3::forward;
  return root + dir * along + Vec3::Normalize(side) * out;
}

Quaternion AxisTurn(int direction) {
  // Capsules lie along X, Y or Z; the meshes stand along Y.
  if (direction == 0) return Quat::AngleAxis(90.0f, Vec3::forward);
  if (direction == 2) return Quat::AngleAxis(90.0f, Vec3::right);
  return Quat::identity;
}

// One NaN or infinity anywhere fails the whole matrix, and callers then skip the shape.
bool Finite(const Matrix4x4& m) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (!std::isfinite(m[c][r])) return false;
  return true;
}

}  // namespace

namespace {
// Declared early because InitShadows, inside the struct, calls it; the body follows further down.
GLuint Compile(GLenum kind, const char* source);
}

// Owns the GL objects and the lists reused from frame to frame. Gather fills draws, lines, figures
// and the light; DrawShadows and DrawFrom read them, and DrawnBounds reads figures until the next
// Gather.
struct SceneRenderer::Gl {
  GLuint program = 0;
  std::array<Mesh, kMeshCount> meshes{};
  GLuint lineVao = 0;
  GLuint lineVbo = 0;
  GLint uViewProj = -1, uModel = -1, uNormalMat = -1, uColor = -1, uEmission = -1, uToLight = -1,
        uLightColor = -1, uAmbient = -1, uFogColor = -1, uFogDensity = -1, uEye = -1, uUnlit = -1;
  std::vector<Draw> draws;
  std::vector<Camera*> cameras;
  std::vector<SceneRenderer::FigureBounds> figures;
  GLint uPattern = -1, uShadowMap = -1, uLightViewProj = -1, uShadows = -1;
  GLuint shadowProgram = 0, shadowFbo = 0, shadowTex = 0;
  GLint uShadowLightViewProj = -1, uShadowModel = -1;
  // Written by DrawShadows and uploaded by Render even without shadows, in which case uShadows is
  // 0 and the shader ignores it.
  Matrix4x4 lightViewProj{1.0f};
  std::vector<float> lines;  // x y z r g b a per vertex
  Vector3 toLight{0, 1, 0};
  Vector3 lightColor{1, 1, 1};
  std::unordered_set<const void*> warned;

  // The zero checks let a half-built Gl go cleanly, as when Init returns early. The context that
  // made these objects must still be current.
  ~Gl() {
    for (Mesh& m : meshes) {
      if (m.vbo) glDeleteBuffers(1, &m.vbo);
      if (m.vao) glDeleteVertexArrays(1, &m.vao);
    }
    if (lineVbo) glDeleteBuffers(1, &lineVbo);
    if (lineVao) glDeleteVertexArrays(1, &lineVao);
    if (program) glDeleteProgram(program);
    if (shadowProgram) glDeleteProgram(shadowProgram);
    if (shadowTex) glDeleteTextures(1, &shadowTex);
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
  }

  // The depth pass's program and target; without them the scene draws unshadowed.
  void InitShadows() {
    GLuint vs = Compile(GL_VERTEX_SHADER, kShadowVertexShader);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kShadowFragmentShader);
    if (!vs || !fs) return;
    shadowProgram = glCreateProgram();
    glAttachShader(shadowProgram, vs);
    glAttachShader(shadowProgram, fs);
    glLinkProgram(shadowProgram);
    // After linking, the shader objects are only marked for deletion; GL keeps them until the
    // program they are attached to goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(shadowProgram, GL_LINK_STATUS, &ok);
    if (!ok) {
      Log::Warning("window: the shadow shader does not link; no shadows");
      glDeleteProgram(shadowProgram);
      shadowProgram = 0;
      return;
    }
    uShadowLightViewProj = glGetUniformLocation(shadowProgram, "uLightViewProj");
    uShadowModel = glGetUniformLocation(shadowProgram, "uModel");
    glGenTextures(1, &shadowTex);
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    // The shader compares depths itself, so it needs one stored value. Blending neighbours would
    // yield a depth that belongs to no surface.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
    // There is no colour attachment, so drawing and reading colour are switched off; otherwise the
    // framebuffer could be reported as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A zero shadowProgram is what Render checks to leave shadows out. The texture and framebuffer
    // stay behind for the destructor.
    if (!complete) {
      Log::Warning("window: no depth target for the sun's shadows; drawing without them");
      glDeleteProgram(shadowProgram);
      shadowProgram = 0;
    }
  }

  // What the sun sees around `focus`, drawn into the shadow map: the opaque shapes only.
  void DrawShadows(const Vector3& focus) {
    // lookAt needs an up vector that is not parallel to the view direction, so a sun almost
    // overhead uses forward instead.
    const Vector3 up = std::abs(toLight.y) > 0.95f ? Vec3::forward : Vec3::up;
    // The sun's eye sits 80 metres from the focus and sees depths from 1 to 160, so casters count
    // from 79 metres on the sun's side of the focus to 80 metres beyond it.
    const Matrix4x4 view = glm::lookAt(focus + toLight * 80.0f, focus, up);
    const Matrix4x4 proj =
        glm::ortho(-kShadowReach, kShadowReach, -kShadowReach, kShadowReach, 1.0f, 160.0f);
    lightViewProj = proj * view;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(shadowProgram);
    glUniformMatrix4fv(uShadowLightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    // Pushes the stored depths slightly away from the sun, so that lit surfaces do not shadow
    // themselves. It has to be off again before the scene is drawn.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    for (const Draw& d : draws) {
      // Layers are not considered here: the map is shared by the cameras, so an object one of them
      // hides can still cast its shadow in that camera's view.
      if (d.transparent || d.unlit || !d.castsShadow) continue;
      glUniformMatrix4fv(uShadowModel, 1, GL_FALSE, glm::value_ptr(d.model));
      const Mesh& mesh = meshes[d.mesh];
      glBindVertexArray(mesh.vao);
      glDrawArrays(GL_TRIANGLES, 0, mesh.count);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // The viewport is still the size of the map at this point; Render sets it back.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // Keyed by the object's address, so something wrong in every frame is logged once and not sixty
  // times a second.
  void Warn(const void* who, const std::string& line) {
    if (warned.insert(who).second) Log::Warning("window: ", line);
  }

  void AddCapsule(const Matrix4x4& world, float diameter, float height, const Color& color,
                  int layer) {
    // The caps keep their round shape however tall the body is stretched.
    const float body = std::max(height - diameter, 0.0f);
    // For a height of 1.8 and a diameter of 0.6, the tube is 1.2 long and the caps, each 0.3 high,
    // sit 0.6 above and below the centre. When the height does not exceed the diameter, the two
    // caps meet and form a ball.
    draws.push_back({glm::scale(world, {diameter, body, diameter}), color, Color::black, kTube,
                     color.a < 1.0f, layer});
    const Matrix4x4 top = glm::translate(world, {0, body * 0.5f, 0});
    draws.push_back({glm::scale(top, {diameter, diameter, diameter}), color, Color::black,
                     kHemisphere, color.a < 1.0f, layer});
    // The lower cap is the same dome mirrored by a negative Y scale. That reverses its winding,
    // which needs face culling to stay off.
    Matrix4x4 bottom = glm::translate(world, {0, -body * 0.5f, 0});
    bottom = glm::scale(bottom, {diameter, -diameter, diameter});
    draws.push_back({bottom, color, Color::black, kHemisphere, color.a < 1.0f, layer});
  }

  void AddMesh(MeshRenderer* r, GameObject* go, const Matrix4x4& world) {
    // Hit boxes of a soldier are left out here, since AddFigure draws a limb in their place.
    if (IsFigurePart(go)) return;
    const Matrix4x4 model = glm::scale(world, r->size);
    if (!Finite(model)) {
      Warn(r, "the mesh of '" + go->path() +
                  "' has a transform that is not finite; "
                  "not drawn");
      return;
    }
    MeshSlot slot = kCube;
    switch (r->mesh) {
      case PrimitiveType::Cube:
        slot = kCube;
        break;
      case PrimitiveType::Sphere:
        slot = kSphere;
        break;
      case PrimitiveType::Cylinder:
        slot = kCylinder;
        break;
      case PrimitiveType::Plane:
        slot = kPlane;
        break;
      case PrimitiveType::Quad:
        slot = kQuad;
        break;
      case PrimitiveType::Capsule: {
        // The smaller of the two widths becomes the diameter and the rest goes into the matrix.
        // For widths 0.6 and 0.9 the capsule is built 0.6 wide and then stretched by 1.5 along Z.
        const float diameter = std::min(r->size.x, r->size.z);
        Color col = r->material.color;
        // AddCapsule judges transparency by alpha alone, so a material flagged transparent at full
        // alpha is brought just below 1.
        if (r->material.transparent) col.a = std::min(col.a, 0.999f);
        AddCapsule(world * glm::scale(Matrix4x4(1.0f), {r->size.x / std::max(diameter, 1e-6f), 1.0f,
                                                        r->size.z / std::max(diameter, 1e-6f)}),
                   diameter, r->size.y, col, go->layer);
        return;
      }
    }
    draws.push_back({model, r->material.color, r->material.emissionColor, slot,
                     r->material.transparent || r->material.color.a < 1.0f, go->layer,
                     PatternOf(go, r, model), false, r->castShadows});
  }

  // Names take precedence over size. Otherwise the lengths of the matrix columns give the world
  // extent of the unit mesh along each axis: a wall of 4 by 3 by 0.2 metres has a largest extent
  // of 4 and gets the structure pattern, while a 1 metre box stays plain.
  static int PatternOf(const GameObject* go, const MeshRenderer* r, const Matrix4x4& model) {
    if (ContainsNoCase(go->name, "crate") || ContainsNoCase(r->material.name, "crate") ||
        ContainsNoCase(r->material.name, "wood"))
      return kPlanks;
    // Level geometry is what is large: floors, walls, buildings. Props stay plain.
    const float extent =
        std::max({Vec3::Magnitude(Vector3(model[0])), Vec3::Magnitude(Vector3(model[1])),
                  Vec3::Magnitude(Vector3(model[2]))});
    return extent > 2.5f ? kStructure : kPlain;
  }

  // The name alone is not enough, so a loose prop called "Head" is still drawn. The test on the
  // parent mirrors the one Gather makes before calling AddFigure; if the two drift apart, parts
  // would vanish or be drawn twice.
  static bool IsFigurePart(const GameObject* go) {
    if (!IsFigurePartName(go->name)) return false;
    const Transform* parent = go->transform()->parent();
    return parent && parent->gameObject()->GetComponent<Animator>() && IsFigureBody(parent);
  }

  // A missing part, or one whose renderer is absent or disabled, gives the fallback colour.
  static Color PartColor(const Transform* part, const Color& fallback) {
    if (!part) return fallback;
    const auto* r = part->gameObject()->GetComponent<MeshRenderer>();
    return r && r->enabled ? r->material.color : fallback;
  }

  // The bounds grow by the two end points in world space, not by the limb's thickness, so they lie
  // slightly inside what is drawn.
  void Limb(const Matrix4x4& world, const Vector3& a, const Vector3& b, float width,
            const Color& color, int layer, SceneRenderer::FigureBounds& bounds) {
    const Matrix4x4 m = Segment(world, a, b, width);
    if (!Finite(m)) return;
    // Width 0 only widens the bounds (a part drawn in another shape).
    if (width > 0.0f) draws.push_back({m, color, Color::black, kCube, false, layer});
    for (const Vector3& p : {a, b}) {
      const Vector3 w(world * Vector4(p, 1.0f));
      bounds.min = glm::min(bounds.min, w);
      bounds.max = glm::max(bounds.max, w);
    }
  }

  // A soldier as a jointed figure in its body's frame, built on the game's hit boxes: the
  // pelvis, torso and head where their bones are; while alive, legs that step with the
  // animator's speed and fold when the body is lowered to crouch, arms that hold the weapon;
  // once dead (its animator stopped or in a death state) every limb lies along its bone, as the
  // death fall or the ragdoll left it.
  void AddFigure(GameObject* body, Animator* animator, const Matrix4x4& world, float now) {
    // The parts are looked up again on each call, and nothing is drawn or recorded when a required
    // one is missing.
    Transform* bt = body->transform();
    Transform* hips = bt->Find("Hips");
    Transform* spine = bt->Find("Spine");
    Transform* head = bt->Find("Head");
    if (!hips || !spine || !head || !Finite(world)) return;
    // Starts inside out, so that the first point added sets both corners.
    SceneRenderer::FigureBounds bounds{body, Vector3(1e30f), Vector3(-1e30f)};
    const int layer = body->layer;
    Transform* legs[2] = {bt->Find("LeftLeg"), bt->Find("RightLeg")};
    const Color cloth = PartColor(spine, Color(0.3f, 0.35f, 0.25f));
    const Color trousers = PartColor(legs[0], cloth) * 0.8f;
    const Color skin = PartColor(head, Color(0.85f, 0.7f, 0.55f));
    const Color boots(0.1f, 0.09f, 0.08f);

    // A disabled animator counts as dead whatever its last state was; only an enabled one is asked
    // for its state and speed.
    bool dead = !animator->enabled;
    float speed = 0.0f;
    if (!dead) {
      const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
      dead = state.name.starts_with("Die") || state.IsTag("Die");
      if (animator->HasParameter("Speed")) speed = std::abs(animator->GetFloat("Speed"));
    }
    if (dead) speed = 0.0f;

    // Bones are the body's children: their local pose is the pose in the body's frame.
    const auto at = [](const Transform* t, const Vector3& offset) {
      return t->localPosition() + t->localRotation() * offset;
    };
    const Quaternion chestTurn = spine->localRotation();
    // The forward lean rises with speed up to 0.12 metres: speed 2 gives 0.06, and 4 or more gives
    // the full amount.
    const float lean = std::min(speed / 4.0f, 1.0f) * 0.12f;
    Limb(world, at(hips, {0, -0.12f, 0}), at(hips, {0, 0.12f, 0}), 0.34f, trousers, layer, bounds);
    const Vector3 neck = at(spine, {0, 0.24f, lean});
    Limb(world, at(hips, {0, 0.1f, 0}), neck, 0.40f, cloth, layer, bounds);
    const Vector3 headAt = head->localPosition() + chestTurn * Vector3(0, 0, lean);
    draws.push_back({glm::scale(glm::translate(world, headAt), Vector3(0.27f)), skin, Color::black,
                     kSphere, false, layer});
    // The head is already drawn as a sphere, so this zero-width limb only brings its bottom and
    // top into the bounds.
    Limb(world, headAt - Vector3(0, 0.13f, 0), headAt + Vector3(0, 0.14f, 0), 0.0f, skin, -1,
         bounds);

    // Legs: alive, the feet stand on the ground under the body (the body's parent stands
    // there), stepping in turn at the speed the animator was given.
    const float ground = -bt->localPosition().y;
    // Step length follows speed up to 4.5, where it is about 0.4 metres. At speed 2 the phase runs
    // at 3.8 radians a second, and below 0.05 it rests at 0.
    const float stride = std::min(speed, 4.5f) * 0.09f;
    const float phase = speed > 0.05f ? now * (2.0f + speed * 0.9f) : 0.0f;
    for (int i = 0; i < 2; ++i) {
      const float side = i == 0 ? -1.0f : 1.0f;
      // The second leg runs half a cycle behind the first.
      const float step = phase + (i == 0 ? 0.0f : Mathf::PI);
      Vector3 hip, foot;
      // The dead leg follows its bone, 0.39 metres either way from the bone's centre. Without a
      // leg bone, the foot hangs 0.82 metres below the hip.
      if (dead && legs[i]) {
        hip = at(legs[i], {0, 0.39f, 0});
        foot = at(legs[i], {0, -0.39f, 0});
      } else {
        hip = at(hips, {side * 0.11f, -0.1f, 0});
        foot = dead ? hip + Vector3(0, -0.82f, 0)
                    : Vector3(hip.x, ground + 0.06f + std::max(0.0f, -std::cos(step)) * stride,
                              std::sin(step) * stride);
      }
      // Subtracting the bone's position leaves just its forward direction, so the knee bends the
      // way the leg faces.
      const Vector3 knee =
          Joint(hip, foot, 0.43f, 0.43f,
                legs[i] ? at(legs[i], {0, 0, 1}) - at(legs[i], {}) : Vec3::forward);
      Limb(world, hip, knee, 0.15f, trousers, layer, bounds);
      Limb(world, knee, foot, 0.13f, trousers, layer, bounds);
      const Vector3 toe =
          (legs[i] ? legs[i]->localRotation() : Quat::identity) * Vector3(0, 0, 0.16f);
      Limb(world, foot, foot + toe, 0.1f, boots, layer, bounds);
    }

    // Arms: to the weapon's grip and fore-end while it is held, else hanging from the shoulders.
    Transform* weapon = bt->Find("Weapon");
    const bool armed = !dead && weapon && weapon->gameObject()->activeSelf();
    for (int i = 0; i < 2; ++i) {
      const float side = i == 0 ? -1.0f : 1.0f;
      const Vector3 shoulder = at(spine, {side * 0.25f, 0.17f, lean});
      Vector3 hand;
      if (armed) {
        // Index 1 holds the grip and index 0 reaches 0.2 metres ahead of the weapon's origin. Only
        // the weapon's position is used, not its rotation.
        const Vector3 grip = weapon->localPosition();
        hand = side > 0 ? grip + Vector3(0, -0.04f, -0.12f) : grip + Vector3(-0.02f, -0.04f, 0.2f);
      } else {
        // Offset by half a cycle from the leg with the same index, so each arm swings against the
        // leg on its side.
        const float swing = std::sin(phase + (i == 0 ? Mathf::PI : 0.0f));
        hand = shoulder + chestTurn * Vector3(side * 0.05f, -0.58f, swing * stride * 0.8f);
      }
      const Vector3 elbow =
          Joint(shoulder, hand, 0.3f, 0.3f, chestTurn * Vector3(side * 0.6f, -1.0f, -0.3f));
      Limb(world, shoulder, elbow, 0.11f, cloth, layer, bounds);
      Limb(world, elbow, hand, 0.1f, cloth, layer, bounds);
      draws.push_back({glm::scale(glm::translate(world, hand), Vector3(0.09f)), skin, Color::black,
                       kSphere, false, layer});
    }
    // Recorded once the limbs have widened it; DrawnBounds answers from this list.
    figures.push_back(bounds);
  }

  // The player's gun posed by the clip it plays (the clips carry no curves): a kick back and up
  // as it fires, a dip and tilt through the reload with the off hand at the magazine, raised
  // from below as it is readied and lowered as it is put away. In the gun's own frame.
  struct ViewPose {
    Matrix4x4 offset{1.0f};
    float magazine = 0.0f;  // 1: the off hand is at the magazine
  };
  // Effects of clips that run together add up, and with none of them enabled the offset is the
  // identity, leaving the gun where its transform puts it.
  static ViewPose PoseOfGun(const Animation& anim) {
    ViewPose pose;
    const auto playing = [&](const char* name) -> const AnimationState* {
      const AnimationState* s = anim.GetState(name);
      return s && s->enabled ? s : nullptr;
    };
    Vector3 shift(0);
    float pitch = 0.0f, roll = 0.0f;
    if (const AnimationState* s = playing("fire")) {
      // The kick is full at the first moment and fades evenly: a quarter of the way through, 0.75
      // is left, which is 0.0375 metres back and 3.75 degrees up.
      const float k = 1.0f - std::clamp(s->normalizedTime(), 0.0f, 1.0f);
      shift.z -= 0.05f * k;
      pitch -= 5.0f * k;
    }
    if (const AnimationState* s = playing("reload")) {
      const float t = std::clamp(s->normalizedTime(), 0.0f, 1.0f);
      // A half sine, so the gun returns to rest by the end of the clip. At the middle it is 0.1
      // lower, pitched by 25 and rolled by 30 degrees.
      const float dip = std::sin(t * Mathf::PI);
      shift.y -= 0.1f * dip;
      pitch += 25.0f * dip;
      roll += 30.0f * dip;
      // The off hand starts to leave the fore-end once the dip passes 0.1875 and is fully at the
      // magazine from 0.8125 on, so it gets there before the gun is at its lowest.
      pose.magazine = std::clamp(dip * 1.6f - 0.3f, 0.0f, 1.0f);
    }
    if (const AnimationState* s = playing("ready"))
      shift.y -= 0.3f * (1.0f - std::clamp(s->normalizedTime(), 0.0f, 1.0f));
    if (const AnimationState* s = playing("hide"))
      shift.y -= 0.3f * std::clamp(s->normalizedTime(), 0.0f, 1.0f);
    pose.offset =
        glm::translate(Matrix4x4(1.0f), shift) * glm::mat4_cast(Quat::Euler(pitch, 0.0f, roll));
    return pose;
  }

  // The player's hands on the drawn weapon (an animated gun model carried under a camera):
  // sleeves from below the view to the grip and the fore-end (or the magazine, mid-reload).
  void AddViewArms(const GameObject* gun, const MeshRenderer* model, const Matrix4x4& gunWorld,
                   const ViewPose& pose, const Transform* eye) {
    // The hand points come from the gun's posed matrix and the shoulders from the camera, so the
    // arms bend as the gun kicks or dips while the shoulders stay fixed to the view.
    const Matrix4x4& eyeWorld = eye->localToWorldMatrix();
    const float len = model->size.z;
    // On a gun shorter than 0.35 the off hand goes back beside the grip, as there is no fore-end
    // to reach for.
    const bool pistol = len < 0.35f;
    const Vector3 grip(gunWorld * Vector4(0, -model->size.y * 0.5f, -len * 0.3f, 1));
    // The off hand wraps the fore-end from the side, where the view sees it past the gun.
    const Vector3 foreEnd(gunWorld * Vector4(-model->size.x * 0.7f, -model->size.y * 0.3f,
                                             pistol ? -len * 0.25f : len * 0.3f, 1));
    const Vector3 magazine(gunWorld * Vector4(-0.02f, -model->size.y * 1.6f, 0.03f, 1));
    const Vector3 fore = glm::mix(foreEnd, magazine, pose.magazine);
    const Color sleeve(0.24f, 0.27f, 0.2f), skin(0.82f, 0.66f, 0.52f);
    const int layer = gun->layer;
    // Limb insists on bounds to widen. These are thrown away, so the view arms never show up in
    // DrawnBounds.
    SceneRenderer::FigureBounds unused{gun, Vector3(0), Vector3(0)};
    for (const auto& [shoulderLocal, hand] : {std::pair{Vector3(0.38f, -0.55f, 0.0f), grip},
                                              std::pair{Vector3(-0.2f, -0.6f, 0.05f), fore}}) {
      const Vector3 shoulder(eyeWorld * Vector4(shoulderLocal, 1));
      const Vector3 down(eyeWorld * Vector4(0, -1, 0, 0));
      // A w of 0 turns the vector with the camera without moving it, so the elbows drop towards
      // the bottom of the view.
      const Vector3 elbow = Joint(shoulder, hand, 0.32f, 0.3f, down);
      // Both ends are already in world space, hence the identity matrix.
      Limb(Matrix4x4(1.0f), shoulder, elbow, 0.09f, sleeve, layer, unused);
      Limb(Matrix4x4(1.0f), elbow, hand, 0.075f, sleeve, layer, unused);
      draws.push_back({glm::scale(glm::translate(Matrix4x4(1.0f), hand), Vector3(0.07f)), skin,
                       Color::black, kSphere, false, layer});
    }
  }

  // Every live particle as a small glowing ball (flashes, sparks) or a soft see-through puff
  // (smoke): view-free, so one gather serves every camera.
  void AddParticles(ParticleSystem* ps, int layer) {
    const Color tint = ps->material.color * ps->startColor;
    // A particle system counts as glowing if its material emits at all or if its tint is a bright
    // yellow or orange; otherwise it is treated as smoke.
    const bool glow =
        ps->material.emissionColor.r + ps->material.emissionColor.g + ps->material.emissionColor.b >
            0.0f ||
        (tint.r > 0.8f && tint.g > 0.5f && tint.b < 0.6f);
    for (const Particle& p : ps->particles()) {
      // Written as a negation so that a NaN size is skipped along with zero and negative ones.
      if (!(p.size > 0.0f)) continue;
      const float life = p.startLifetime > 0.0f ? p.remainingLifetime / p.startLifetime : 1.0f;
      Color c = tint * p.color;
      // A puff with a quarter of its life left has 0.15 of its alpha and 1.75 times its size. A
      // glowing particle fades by life alone and keeps its size.
      c.a *= std::clamp(life, 0.0f, 1.0f) * (glow ? 1.0f : 0.6f);
      // Smoke spreads as it thins out.
      const float size = p.size * (glow ? 1.0f : 1.0f + (1.0f - life));
      const Matrix4x4 m = glm::scale(glm::translate(Matrix4x4(1.0f), p.position), Vector3(size));
      if (!Finite(m)) continue;
      Draw d{m, c, glow ? c : Color::black, kSphere, true, layer};
      d.unlit = glow;
      draws.push_back(d);
    }
  }

  // A trail as a line through its points, fading from its start colour to its end colour.
  void AddTrail(const TrailRenderer* t) {
    const int n = t->positionCount();
    // A single point makes no segment, and it would also make the fraction below divide by zero.
    if (n < 2) return;
    for (int i = 0; i + 1 < n; ++i) {
      // Lines are drawn as separate pairs, so an inner point is stored twice, once for each
      // segment it belongs to.
      for (int k : {i, i + 1}) {
        const Vector3 p = t->GetPosition(k);
        const float f = static_cast<float>(k) / static_cast<float>(n - 1);
        // Points run oldest first; the newest end is the trail's start.
        const Color col = Color::Lerp(t->endColor, t->startColor, f);
        lines.insert(lines.end(), {p.x, p.y, p.z, col.r, col.g, col.b, col.a});
      }
    }
  }

  void AddLines(LineRenderer* l, const Matrix4x4& world) {
    const auto& points = l->GetPositions();
    const std::size_t n = points.size();
    if (n < 2) return;
    // A loop has one segment more, closed by the modulo below: with 4 points the last one runs
    // from 3 back to 0, and its colour runs from the end colour back to the start.
    const std::size_t segments = l->loop ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
      for (std::size_t k : {i, (i + 1) % n}) {
        Vector3 p = points[k];
        if (!l->useWorldSpace) p = Vector3(world * Vector4(p, 1.0f));
        const float t = static_cast<float>(k) / static_cast<float>(n - 1);
        const Color col = Color::Lerp(l->startColor, l->endColor, t) * l->material.color;
        lines.insert(lines.end(), {p.x, p.y, p.z, col.r, col.g, col.b, col.a});
      }
    }
  }

  // A capsule for a body (a capsule collider, a character controller) that shows nothing else.
  template <class HoldsCamera>
  void AddBareBody(Component* c, GameObject* go, const Matrix4x4& world,
                   const HoldsCamera& holdsCamera) {
    float radius = 0, tall = 0;
    Vector3 center{0};
    // 1 means upright along Y; a character controller leaves it so.
    int direction = 1;
    if (auto* cap = ComponentAs<CapsuleCollider>(c)) {
      if (!cap->enabled || cap->isTrigger) return;
      radius = cap->radius;
      tall = cap->height;
      center = cap->center;
      direction = cap->direction;
    } else if (auto* cc = ComponentAs<CharacterController>(c)) {
      if (!cc->enabled) return;
      radius = cc->radius;
      tall = cc->height;
      center = cc->center;
    } else {
      return;
    }
    // Anything with a mesh in itself or its children already has a look. A body that holds a
    // camera is skipped as well, because the view would sit inside the capsule.
    if (radius <= 0 || go->GetComponentInChildren<MeshRenderer>() || holdsCamera(go)) return;
    Matrix4x4 m = glm::translate(world, center) * glm::mat4_cast(AxisTurn(direction));
    if (!Finite(m)) return;
    AddCapsule(m, radius * 2.0f, std::max(tall, radius * 2.0f), Color(0.36f, 0.40f, 0.27f),
               go->layer);
  }
};

// Defined here, not in the class, because destroying the owned Gl requires its full definition.
SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() = default;

namespace {
// Returns 0 after logging the driver's message; callers must check for it before attaching.
GLuint Compile(GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error("window: the scene shader does not compile: ", log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// The vertex array remembers the buffer and layout, so drawing needs only the array bound and the
// count. Attribute 2 is deliberately not enabled, which lets the constant colour apply.
Mesh Upload(const MeshData& data) {
  Mesh m;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(Vertex)), data.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, n)));
  glBindVertexArray(0);
  m.count = static_cast<GLsizei>(data.size());
  return m;
}
}  // namespace

// Everything is built in a local object that moves into gl_ only at the end, so a failure never
// leaves a partly set up renderer in use. The GL context must be current before the call.
bool SceneRenderer::Init() {
  auto gl = std::make_unique<Gl>();
  GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
  if (!vs || !fs) return false;
  gl->program = glCreateProgram();
  glAttachShader(gl->program, vs);
  glAttachShader(gl->program, fs);
  glLinkProgram(gl->program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(gl->program, GL_LINK_STATUS, &ok);
  if (!ok) {
    Log::Error("window: the scene shader does not link");
    return false;
  }
  const auto u = [&](const char* name) { return glGetUniformLocation(gl->program, name); };
  gl->uViewProj = u("uViewProj");
  gl->uModel = u("uModel");
  gl->uNormalMat = u("uNormalMat");
  gl->uColor = u("uColor");
  gl->uEmission = u("uEmission");
  gl->uToLight = u("uToLight");
  gl->uLightColor = u("uLightColor");
  gl->uAmbient = u("uAmbient");
  gl->uFogColor = u("uFogColor");
  gl->uFogDensity = u("uFogDensity");
  gl->uEye = u("uEye");
  gl->uUnlit = u("uUnlit");
  gl->uPattern = u("uPattern");
  gl->uShadowMap = u("uShadowMap");
  gl->uLightViewProj = u("uLightViewProj");
  gl->uShadows = u("uShadows");
  // Returns nothing, because a failure here costs only the shadows and Init still succeeds.
  gl->InitShadows();

  gl->meshes[kCube] = Upload(Cube());
  gl->meshes[kSphere] = Upload(Sphere());
  gl->meshes[kCylinder] = Upload(Cylinder(true));
  gl->meshes[kPlane] = Upload(Plane());
  gl->meshes[kQuad] = Upload(QuadMesh());
  gl->meshes[kTube] = Upload(Cylinder(false));
  gl->meshes[kHemisphere] = Upload(Hemisphere());

  glGenVertexArrays(1, &gl->lineVao);
  glGenBuffers(1, &gl->lineVbo);
  glBindVertexArray(gl->lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, gl->lineVbo);
  // Each line vertex is seven floats: position at byte 0 and colour at byte 12, with a stride of
  // 28. Normals are not supplied, as lines are drawn unlit and without a pattern.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float),
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  gl_ = std::move(gl);
  return true;
}

// What there is to draw this frame, gathered once for every camera: primitives, capsules for
// bodies that have nothing else to show, lines, and the first directional light.
void SceneRenderer::Gather(Runtime& runtime, const std::vector<Camera*>& cameras,
                           const Settings& settings) {
  Gl& g = *gl_;
  g.draws.clear();
  g.lines.clear();
  g.figures.clear();
  const float now = Time::time();
  // The default sun, kept when the loop finds no enabled directional light.
  g.toLight = Vec3::Normalize({0.35f, 0.85f, -0.4f});
  g.lightColor = {1.0f, 0.97f, 0.9f};
  bool haveLight = false;
  // Finds the camera a gun is carried under; a mesh with an Animation below a camera is treated as
  // the player's own weapon.
  const auto underCamera = [&](const GameObject* go) -> const Transform* {
    for (const Camera* cam : cameras)
      if (go->transform()->IsChildOf(cam->transform())) return cam->transform();
    return nullptr;
  };
  // Looks the other way: true when a camera sits on the object or somewhere beneath it.
  const auto holdsCamera = [&](const GameObject* go) {
    for (const Camera* cam : cameras) {
      const Transform* t = cam->transform();
      if (t == go->transform() || t->IsChildOf(go->transform())) return true;
    }
    return false;
  };
  for (GameObject* go : runtime.objects()) {
    if (go->destroyPending() || !go->activeInHierarchy()) continue;
    const Matrix4x4& world = go->transform()->localToWorldMatrix();
    for (const auto& component : go->components()) {
      Component* c = component.get();
      if (c->destroyPending()) continue;
      if (auto* r = ComponentAs<MeshRenderer>(c)) {
        if (!r->enabled) continue;
        const Animation* anim = go->GetComponent<Animation>();
        const Transform* eye = anim ? underCamera(go) : nullptr;
        if (!eye) {
          g.AddMesh(r, go, world);
          continue;
        }
        const Gl::ViewPose pose = Gl::PoseOfGun(*anim);
        const Matrix4x4 posed = world * pose.offset;
        // The model and the arms get the same posed matrix, so the hands stay on the gun as it
        // moves.
        g.AddMesh(r, go, posed);
        g.AddViewArms(go, r, posed, pose, eye);
      } else if (auto* l = ComponentAs<LineRenderer>(c)) {
        if (l->enabled) g.AddLines(l, world);
      } else if (auto* a = ComponentAs<Animator>(c)) {
        // A disabled animator is passed on too, because AddFigure reads that as a dead body.
        if (IsFigureBody(go->transform())) g.AddFigure(go, a, world, now);
      } else if (auto* ps = ComponentAs<ParticleSystem>(c)) {
        if (ps->enabled) g.AddParticles(ps, go->layer);
      } else if (auto* trail = ComponentAs<TrailRenderer>(c)) {
        if (trail->enabled) g.AddTrail(trail);
      } else if (auto* light = ComponentAs<Light>(c)) {
        // The first enabled directional light in object order wins and later ones are ignored.
        if (haveLight || !light->enabled || light->type != LightType::Directional) continue;
        haveLight = true;
        // The light shines along its forward axis, while the shaders want the direction back to
        // it.
        g.toLight = -Vec3::Normalize(go->transform()->forward());
        const float i = std::max(light->intensity, 0.0f);
        g.lightColor = Vector3(light->color.r, light->color.g, light->color.b) * i;
      } else if (settings.drawBareBodies) {
        g.AddBareBody(c, go, world, holdsCamera);
      }
    }
  }
  // Opaque first, then see-through ones over them.
  std::stable_partition(g.draws.begin(), g.draws.end(),
                        [](const Draw& d) { return !d.transparent; });
}

void SceneRenderer::Render(Runtime& runtime, int width, int height, const Settings& settings) {
  // Counts mesh draws over all cameras in this call; shadow casters and lines are not included.
  drawn_ = 0;
  glViewport(0, 0, width, height);
  glClearColor(settings.skyColor.x, settings.skyColor.y, settings.skyColor.z, 1.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The clear comes first, so without a successful Init the window still shows the sky colour.
  if (!gl_) return;
  Gl& g = *gl_;

  std::vector<Camera*>& cameras = g.cameras;
  // Cameras draw in the order this list gives them, each over the one before, after inactive ones
  // are dropped.
  Camera::AllCameras(cameras);
  std::erase_if(cameras, [](Camera* c) { return !c->isActiveAndEnabled(); });
  Gather(runtime, cameras, settings);

  const bool shadows = settings.shadows && g.shadowProgram != 0 && !cameras.empty();
  if (shadows) {
    // The square of ground the map covers lies mostly ahead of the eye.
    const Camera* eye = Camera::main() ? Camera::main() : cameras.front();
    const Transform* t = eye->transform();
    // Needed for the map to record anything: without the depth test GL writes no depth, and the
    // end of this function switches the test off each frame.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // The map's centre lies 15 metres ahead of the eye, 0.6 of its reach. With several cameras,
    // one map centred for the main camera serves them all.
    g.DrawShadows(t->position() + t->forward() * (kShadowReach * 0.6f));
    glViewport(0, 0, width, height);
  }

  glUseProgram(g.program);
  glActiveTexture(GL_TEXTURE1);
  // The shadow map lives on unit 1, matching the value given to uShadowMap, and unit 0 is made
  // active again straight after.
  glBindTexture(GL_TEXTURE_2D, shadows ? g.shadowTex : 0);
  glActiveTexture(GL_TEXTURE0);
  glUniform1i(g.uShadowMap, 1);
  glUniform1i(g.uShadows, shadows ? 1 : 0);
  glUniformMatrix4fv(g.uLightViewProj, 1, GL_FALSE, glm::value_ptr(g.lightViewProj));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Planes, quads and mirrored capsule caps show faces of either winding, so none may be culled.
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUniform3fv(g.uToLight, 1, glm::value_ptr(g.toLight));
  glUniform3fv(g.uLightColor, 1, glm::value_ptr(g.lightColor * 0.75f));
  // Ambient light follows the sky: a sky value of 0.5 gives 0.295, and a black sky still leaves
  // 0.12.
  const Vector3 ambient = settings.skyColor * 0.35f + Vector3(0.12f);
  glUniform3fv(g.uAmbient, 1, glm::value_ptr(ambient));
  glUniform3fv(g.uFogColor, 1, glm::value_ptr(settings.skyColor));
  glUniform1f(g.uFogDensity, settings.fogDensity);

  // A window of zero height would divide by zero, so it gets a square aspect.
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  bool first = true;
  for (Camera* cam : cameras) {
    DrawFrom(cam, aspect, first, settings);
    first = false;
  }
  glBindVertexArray(0);
  glUseProgram(0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
}

// One camera's view of what Gather found, over what the cameras before it drew.
void SceneRenderer::DrawFrom(Camera* cam, float aspect, bool first, const Settings& settings) {
  Gl& g = *gl_;
  // A camera drawn over another clears what its flags say; the first one always had a
  // clean frame.
  if (cam->clearFlags == CameraClearFlags::Skybox ||
      cam->clearFlags == CameraClearFlags::SolidColor) {
    const Vector3 sky = settings.skyColor;
    const Color& b = cam->backgroundColor;
    if (cam->clearFlags == CameraClearFlags::SolidColor) {
      glClearColor(b.r, b.g, b.b, 1.0f);
    } else {
      glClearColor(sky.x, sky.y, sky.z, 1.0f);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (!first && cam->clearFlags == CameraClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  float nearClip = cam->nearClipPlane, farClip = cam->farClipPlane;
  // The negated tests catch NaN as well as values out of range. A perspective matrix needs a near
  // plane above zero and a far plane beyond it.
  if (!(nearClip > 0.0f)) {
    g.Warn(cam, "camera '" + cam->gameObject()->path() + "' has a near clip of " +
                    std::to_string(nearClip) + "; drawing with 0.01");
    nearClip = 0.01f;
  }
  if (!(farClip > nearClip)) farClip = nearClip + 1000.0f;
  Matrix4x4 projection;
  if (cam->orthographic) {
    const float h = std::max(cam->orthographicSize, 1e-3f);
    // orthographicSize is half the height of the view; the width follows from the aspect.
    projection = glm::ortho(-h * aspect, h * aspect, -h, h, nearClip, farClip);
  } else {
    // The field of view is vertical, in degrees. The clamp keeps a large scale from reaching 180,
    // where the projection breaks down.
    const float fov = std::clamp(cam->fieldOfView * settings.fieldOfViewScale, 1.0f, 179.0f);
    projection = glm::perspective(fov * Mathf::Deg2Rad, aspect, nearClip, farClip);
  }
  // Our world looks down +Z; OpenGL's eye looks down -Z, so the view flips Z.
  Transform* eye = cam->transform();
  // Built from position and rotation alone, so a scaled parent does not distort the view.
  const Matrix4x4 eyeWorld =
      glm::translate(Matrix4x4(1.0f), eye->position()) * glm::mat4_cast(eye->rotation());
  const Matrix4x4 view = glm::scale(Matrix4x4(1.0f), {1, 1, -1}) * glm::inverse(eyeWorld);
  const Matrix4x4 viewProj = projection * view;
  const Vector3 eyePos = eye->position();
  glUniformMatrix4fv(g.uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(g.uEye, 1, glm::value_ptr(eyePos));
  glUniform1i(g.uUnlit, 0);
  glVertexAttrib4f(2, 1, 1, 1, 1);

  bool depthWrites = true;
  for (const Draw& d : g.draws) {
    // The layer picks one bit of the mask. Masking with 31 keeps the shift within the 32 bits of
    // the integer.
    if (((1u << (d.layer & 31)) & static_cast<unsigned>(cam->cullingMask)) == 0) continue;
    // See-through draws still test depth but do not write it, so one puff does not cut out another
    // behind it. One switch is enough because Gather placed the opaque draws first.
    if (d.transparent && depthWrites) {
      glDepthMask(GL_FALSE);
      depthWrites = false;
    }
    // The inverse transpose keeps normals at right angles to their surfaces under uneven scale, as
    // on a long flat wall.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(d.model)));
    glUniformMatrix4fv(g.uModel, 1, GL_FALSE, glm::value_ptr(d.model));
    glUniformMatrix3fv(g.uNormalMat, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4f(g.uColor, d.color.r, d.color.g, d.color.b, d.color.a);
    glUniform3f(g.uEmission, d.emission.r, d.emission.g, d.emission.b);
    glUniform1i(g.uPattern, d.pattern);
    glUniform1i(g.uUnlit, d.unlit ? 1 : 0);
    const Mesh& mesh = g.meshes[d.mesh];
    glBindVertexArray(mesh.vao);
    // Meshes carry no colour array, so this white stands in for aColor and uColor passes through
    // unchanged.
    glVertexAttrib4f(2, 1, 1, 1, 1);
    glDrawArrays(GL_TRIANGLES, 0, mesh.count);
    ++drawn_;
  }
  // Must be on again before the next camera, since glClear leaves the depth buffer untouched while
  // depth writes are off.
  glDepthMask(GL_TRUE);

  // Line points are already in world space, so the model matrix is the identity and the colour
  // comes from the vertices. The camera's culling mask is not applied to them.
  if (!g.lines.empty()) {
    const Matrix4x4 identity(1.0f);
    glUniformMatrix4fv(g.uModel, 1, GL_FALSE, glm::value_ptr(identity));
    glUniform4f(g.uColor, 1, 1, 1, 1);
    glUniform3f(g.uEmission, 0, 0, 0);
    glUniform1i(g.uUnlit, 1);
    glUniform1i(g.uPattern, kPlain);
    glBindVertexArray(g.lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.lineVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.lines.size() * sizeof(float)),
                 g.lines.data(), GL_STREAM_DRAW);
    // Seven floats make one vertex, so 28 floats are four vertices, or two segments.
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(g.lines.size() / 7));
  }
}

// Fills `out` with four bytes per pixel and the bottom row first, as OpenGL orders it. A size of
// zero or less yields an empty vector and no GL call.
void SceneRenderer::ReadPixels(int width, int height, std::vector<std::uint8_t>& out) {
  out.assign(static_cast<std::size_t>(std::max(width, 0)) *
                 static_cast<std::size_t>(std::max(height, 0)) * 4,
             0);
  if (out.empty()) return;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
}

// Accepts either the animated body or its direct parent, and answers from the figures of the last
// Render that gathered. It returns false for anything else and leaves the outputs untouched;
// either output may be null.
bool SceneRenderer::DrawnBounds(const GameObject* go, Vector3* min, Vector3* max) const {
  if (!gl_ || !go) return false;
  for (const FigureBounds& f : gl_->figures) {
    if (f.body != go && f.body->transform()->parent() != go->transform()) continue;
    if (min) *min = f.min;
    if (max) *max = f.max;
    return true;
  }
  return false;
}

std::string SceneRenderer::Describe() {
  const auto str = [](GLenum what) {
    // glGetString gives null when it fails, for instance without a context, and "?" takes its
    // place.
    const GLubyte* s = glGetString(what);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return str(GL_RENDERER) + ", OpenGL " + str(GL_VERSION);
}

}  // namespace engine
