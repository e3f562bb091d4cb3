#pragma once

// Scalar, vector and rotation helpers on glm.
//
// World axes: +X right, +Y up, +Z forward, a left-handed frame. Rotations follow the left-hand rule: a
// positive turn about +Y (yaw) takes forward (+Z) to right (+X), a positive turn about +X (pitch) tips
// forward down toward -Y, and a positive turn about +Z (roll) takes up (+Y) to left (-X). Angles in this
// interface are degrees.
//
// Euler angles (x = pitch, y = yaw, z = roll) are applied roll first, then pitch, then yaw:
// FromEuler(e) == AngleAxis(e.y, up) * AngleAxis(e.x, right) * AngleAxis(e.z, forward).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fl {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace math {

inline Vector3 Right() {
  return {1.f, 0.f, 0.f};
}
inline Vector3 Up() {
  return {0.f, 1.f, 0.f};
}
inline Vector3 Forward() {
  return {0.f, 0.f, 1.f};
}

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);

// Interpolates from a to b; t is clamped to [0, 1].
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
// Wraps t into [0, length).
float Repeat(float t, float length);
// Moves t back and forth between 0 and length.
float PingPong(float t, float length);

// Equality with a tolerance relative to the operands' size, never tighter than a few float epsilons.
bool Approximately(float a, float b);
bool Approximately(const Vector3& a, const Vector3& b);

// Steps current toward target by at most maxDelta without overshooting.
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);

// Critically damped approach of current toward target, reaching it in about smoothTime seconds. velocity
// carries the motion between calls; the speed is limited to maxSpeed. A deltaTime <= 0 changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime);

float Distance(const Vector3& a, const Vector3& b);
// The unit vector along v, or zero when v is too short to have a direction.
Vector3 Normalize(const Vector3& v);
// v without its component along planeNormal.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
// Per-axis interpolation; t is clamped to [0, 1].
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);

Quaternion Identity();
Quaternion FromEuler(const Vector3& degrees);
// Euler angles of a rotation, each in [0, 360). At straight up/down pitch the roll is reported as 0.
Vector3 ToEuler(const Quaternion& rotation);
// The rotation that turns +Z to forward with +Y as close to up as possible; identity for a zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up());
// A turn of degrees about axis; identity for a zero axis.
Quaternion AngleAxis(float degrees, const Vector3& axis);
// The angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);

}  // namespace math
}  // namespace fl
