#pragma once
// Vector, quaternion and scalar helpers with the engine's conventions:
// Y up, Z forward, X right; angles in degrees; Euler angles applied Z, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.401298e-45f;
inline constexpr float Infinity = __builtin_huge_valf();

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
float DeltaAngle(float current, float target);  // shortest signed difference, degrees
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
float Sign(float f);  // 1 for zero and positive values
bool Approximately(float a, float b);
// Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4.
float Round(float f);
int RoundToInt(float f);
int FloorToInt(float f);
int CeilToInt(float f);
// Smooth 2D noise in about [0, 1].
float PerlinNoise(float x, float y);
}  // namespace Mathf

namespace Vec3 {
inline const Vector3 zero{0, 0, 0};
inline const Vector3 one{1, 1, 1};
inline const Vector3 up{0, 1, 0};
inline const Vector3 down{0, -1, 0};
inline const Vector3 forward{0, 0, 1};
inline const Vector3 back{0, 0, -1};
inline const Vector3 right{1, 0, 0};
inline const Vector3 left{-1, 0, 0};

float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
// Vectors of length 0.00001 or less normalise to zero instead of blowing up.
Vector3 Normalize(const Vector3& v);
float Distance(const Vector3& a, const Vector3& b);
float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
float Angle(const Vector3& from, const Vector3& to);  // unsigned, degrees
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 Reflect(const Vector3& direction, const Vector3& normal);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 Scale(const Vector3& a, const Vector3& b);
}  // namespace Vec3

namespace Quat {
inline const Quaternion identity{1, 0, 0, 0};

// Rotation by z degrees about Z, then x about X, then y about Y.
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
// Euler angles (degrees, each in [0, 360)) that Euler() turns back into q.
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward (Z) is `forward` and whose up is as close to `up` as it can be.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);   // t clamped, normalised
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Inverse(const Quaternion& q);
float Angle(const Quaternion& a, const Quaternion& b);  // degrees
}  // namespace Quat

}  // namespace engine
