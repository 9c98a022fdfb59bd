/*
 * Implements the scalar, vector and quaternion helpers as free functions that keep no state
 * between calls. Angles enter and leave in degrees and become radians only around the trigonometry
 * and glm calls. The vector and quaternion parts reuse the scalar clamps and Vec3::Normalize,
 * whose zero result for tiny vectors is what the rotation builders test to fall back to identity.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace Mathf {

float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
int Clamp(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
float InverseLerp(float a, float b, float v) {
  // The range may run downwards: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75. Equal ends would
  // divide by zero, so they give 0.
  return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}

float MoveTowards(float current, float target, float maxDelta) {
  // Returning the target itself prevents overshoot and makes the arrival exact. A negative
  // maxDelta never passes this test and moves away from the target.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
  // floor, unlike truncation, brings negative input into range: Repeat(-30, 360) is -30 + 360 =
  // 330. The clamp catches rounding just outside the ends.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  // One period is up and back, hence twice the length: PingPong(5, 3) keeps t at 5 and returns 3 -
  // |5 - 3| = 1.
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
  // From 350 to 10 the raw -340 repeats to 20; from 10 to 350 the raw 340 becomes -20. Exactly
  // half a turn stays +180.
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  // Within reach the target comes back as given; otherwise the result is not wrapped. From 350
  // towards 10 by 5, delta is 20 and the result is 355.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

// The caller must keep velocity between calls, as each step reads it and writes it back.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed) {
  // Critically damped spring (the usual game-engine approximation).
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // Approximates e^-x. For x >= 0 it stays between 0 and 1, so a long frame damps more instead of
  // blowing up.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  // Limiting the distance limits the speed. The spring then pulls towards a nearer, shifted
  // target, while originalTo keeps the real one for the overshoot test.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Both sides agree when the output has reached or passed the real target; it then snaps there
  // and the velocity becomes 0.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = dt > 0 ? (output - originalTo) / dt : 0.0f;
  }
  return output;
}

float Sign(float f) {
  return f >= 0.0f ? 1.0f : -1.0f;
}

bool Approximately(float a, float b) {
  // The tolerance grows with the larger operand, about 0.001 at 1000. The tiny floor keeps it
  // above zero, so that 0 equals 0 under the strict comparison.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

// std::rint follows the current rounding mode, which is round-to-nearest-even by default.
float Round(float f) {
  return std::rint(f);
}
int RoundToInt(float f) {
  return static_cast<int>(std::rint(f));
}
int FloorToInt(float f) {
  // The floor matters for negatives: -0.5 gives -1, where a bare cast would give 0.
  return static_cast<int>(std::floor(f));
}
int CeilToInt(float f) {
  return static_cast<int>(std::ceil(f));
}

namespace {
// Ken Perlin's reference permutation.
constexpr unsigned char kPerm[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103,
    30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,
    197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174,
    20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231,
    83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143,
    54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196,
    135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124,
    123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,
    182, 189, 28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101,
    155, 167, 43,  172, 9,   129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185,
    112, 104, 218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,
    51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176,
    115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243,
    141, 128, 195, 78,  66,  215, 61,  156, 180};

int P(int i) {
  // The mask wraps any int, negatives included (-1 reads entry 255), so the noise repeats every
  // 256 units on each axis.
  return kPerm[i & 255];
}
float Fade(float t) {
  // Runs from 0 to 1 with zero first and second derivatives at both ends, which hides the seams
  // between noise cells.
  return t * t * t * (t * (t * 6 - 15) + 10);
}
float Grad(int hash, float x, float y) {
  // The low three bits pick one of eight directions, four diagonal and four along the axes; the
  // result is its dot product with the offset (x, y).
  switch (hash & 7) {
    case 0:
      return x + y;
    case 1:
      return -x + y;
    case 2:
      return x - y;
    case 3:
      return -x - y;
    case 4:
      return x;
    case 5:
      return -x;
    case 6:
      return y;
    default:
      return -y;
  }
}
}  // namespace

float PerlinNoise(float x, float y) {
  int xi = static_cast<int>(std::floor(x));
  int yi = static_cast<int>(std::floor(y));
  float xf = x - static_cast<float>(xi);
  float yf = y - static_cast<float>(yi);
  float u = Fade(xf), v = Fade(yf);
  // Hashes the four cell corners: the first letter is the x side, the second the y side.
  // Neighbouring cells hash a shared corner alike, which keeps the noise continuous.
  int aa = P(P(xi) + yi), ab = P(P(xi) + yi + 1);
  int ba = P(P(xi + 1) + yi), bb = P(P(xi + 1) + yi + 1);
  // Each offset is measured from its own corner, hence the -1 terms. At whole-number coordinates
  // the offset is zero, so the function returns exactly 0.5 there.
  float x1 = LerpUnclamped(Grad(aa, xf, yf), Grad(ba, xf - 1, yf), u);
  float x2 = LerpUnclamped(Grad(ab, xf, yf - 1), Grad(bb, xf - 1, yf - 1), u);
  float n = LerpUnclamped(x1, x2, v);  // about [-1, 1]
  return Clamp01((n + 1.0f) * 0.5f);
}

}  // namespace Mathf

namespace Vec3 {

float Magnitude(const Vector3& v) {
  return std::sqrt(SqrMagnitude(v));
}
float SqrMagnitude(const Vector3& v) {
  return v.x * v.x + v.y * v.y + v.z * v.z;
}

Vector3 Normalize(const Vector3& v) {
  float m = Magnitude(v);
  return m > 1e-5f ? v / m : zero;
}

float Distance(const Vector3& a, const Vector3& b) {
  return Magnitude(a - b);
}
float Dot(const Vector3& a, const Vector3& b) {
  return glm::dot(a, b);
}
Vector3 Cross(const Vector3& a, const Vector3& b) {
  return glm::cross(a, b);
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
  return a + (b - a) * Mathf::Clamp01(t);
}
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  return a + (b - a) * t;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float dist = Magnitude(d);
  // The zero test matters when maxDelta is negative, where equal points would otherwise divide 0
  // by 0.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}

Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
  t = Mathf::Clamp01(t);
  float ma = Magnitude(a), mb = Magnitude(b);
  // A vector this short has no usable direction to turn, so the blend is linear.
  if (ma < 1e-5f || mb < 1e-5f) return LerpUnclamped(a, b, t);
  Vector3 na = a / ma, nb = b / mb;
  float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(dot) * t;
  // Removing the part of nb along na leaves the perpendicular direction of the turn; na and rel
  // then span its plane.
  Vector3 rel = nb - na * dot;
  if (SqrMagnitude(rel) < 1e-12f) {
    // Parallel or opposite: pick any perpendicular axis for the turn.
    rel = std::fabs(na.x) < 0.9f ? Cross(na, right) : Cross(na, up);
  }
  rel = Normalize(rel);
  Vector3 dir = na * std::cos(theta) + rel * std::sin(theta);
  // Length is blended apart from direction: halfway between lengths 2 and 4 it is 3.
  return dir * Mathf::LerpUnclamped(ma, mb, t);
}

float Angle(const Vector3& from, const Vector3& to) {
  float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos would return NaN.
  float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(dot) * Mathf::Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float a = Angle(from, to);
  // The sign tells whether the turn runs with or against the axis: forward to right about up has
  // cross product up, so it is +90.
  float s = Mathf::Sign(Dot(axis, Cross(from, to)));
  return a * s;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& n) {
  float sq = SqrMagnitude(n);
  if (sq < Mathf::Epsilon) return v;
  // Dividing by the squared length means n need not be a unit vector.
  return v - n * (Dot(v, n) / sq);
}

Vector3 Project(const Vector3& v, const Vector3& n) {
  float sq = SqrMagnitude(n);
  if (sq < Mathf::Epsilon) return zero;
  return n * (Dot(v, n) / sq);
}

Vector3 Reflect(const Vector3& d, const Vector3& n) {
  // Expects a unit normal: (1, -1, 0) against up has dot -1 and becomes (1, 1, 0).
  return d - 2.0f * Dot(n, d) * n;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  float m = Magnitude(v);
  return m > maxLength ? v / m * maxLength : v;
}

Vector3 Scale(const Vector3& a, const Vector3& b) {
  return a * b;
}

}  // namespace Vec3

namespace Quat {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = Vec3::Normalize(axis);
  if (n == Vec3::zero) return identity;
  return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

Quaternion Euler(float x, float y, float z) {
  // The rightmost factor acts first. EulerAngles reads its matrix entries on the basis of this
  // exact order, so the two must change together.
  return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}

Quaternion Euler(const Vector3& d) {
  return Euler(d.x, d.y, d.z);
}

Vector3 EulerAngles(const Quaternion& qIn) {
  Quaternion q = glm::normalize(qIn);
  // Rotation matrix of Y * X * Z; read the angles back from its entries.
  glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]; the element r(1,2) of R = Ry Rx Rz is -sin(x).
  float sx = -m[2][1];
  sx = Mathf::Clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.99999f) {
    // With x within 90 degrees either way, cos(x) is not negative and cancels in both atan2 calls.
    // Near 90 degrees it vanishes and these entries carry no angle, hence the other branch.
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put the whole remaining turn into Y.
    z = 0.0f;
    y = std::atan2(-m[0][2], m[0][0]);
  }
  auto wrap = [](float rad) {
    float d = rad * Mathf::Rad2Deg;
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // Adding 360 to a tiny negative angle can round to exactly 360, which must become 0 to stay in
    // range.
    if (d >= 360.0f) d -= 360.0f;
    return d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Vec3::Normalize(forward);
  if (f == Vec3::zero) return identity;
  Vector3 r = Vec3::Cross(up, f);
  if (Vec3::SqrMagnitude(r) < 1e-12f) {
    // Looking straight along `up`: any right-hand side will do.
    r = Vec3::Cross(std::fabs(f.y) < 0.9f ? Vec3::up : Vec3::forward, f);
  }
  r = Vec3::Normalize(r);
  // f is kept exact and `up` only chooses the side, so u may lean away from `up`. The order of
  // both cross products gives right, up and forward for the default axes.
  Vector3 u = Vec3::Cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& bIn, float t) {
  t = Mathf::Clamp01(t);
  // q and -q are the same rotation; flipping one when the dot product is negative takes the
  // shorter way.
  Quaternion b = glm::dot(a, bIn) < 0.0f ? -bIn : bIn;
  return glm::normalize(Quaternion(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t,
                                   a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  float dot = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  // The absolute dot product treats q and -q alike, and the 2 is there because a quaternion stores
  // half the angle. Differences below about 0.16 degrees count as 0.
  return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  // Avoids dividing by zero and lands exactly on the target. Otherwise the step is a fraction: 30
  // of 90 degrees gives t = 1/3.
  if (angle == 0.0f) return to;
  return glm::normalize(glm::slerp(from, to, std::min(1.0f, maxDegreesDelta / angle)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = Vec3::Normalize(from), b = Vec3::Normalize(to);
  if (a == Vec3::zero || b == Vec3::zero) return identity;
  float d = Vec3::Dot(a, b);
  if (d < -0.999999f) {
    // Opposite directions: half a turn about any axis perpendicular to `from`.
    Vector3 axis = Vec3::Cross(Vec3::right, a);
    // The first cross product vanishes when `from` lies along X, so up is used instead.
    if (Vec3::SqrMagnitude(axis) < 1e-6f) axis = Vec3::Cross(Vec3::up, a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vec3::Cross(a, b);
  // s is twice the cosine of half the angle, so s / 2 is w and c / s is the axis times the sine of
  // the half angle. At 90 degrees d is 0 and w about 0.707. Near 180 degrees s approaches 0, which
  // is why that case returned earlier.
  float s = std::sqrt((1.0f + d) * 2.0f);
  return glm::normalize(Quaternion(s * 0.5f, c.x / s, c.y / s, c.z / s));
}

Quaternion Inverse(const Quaternion& q) {
  return glm::inverse(q);
}

}  // namespace Quat
}  // namespace engine
