#include "engine/core/math.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace fl::math {

namespace {

// Below this length a vector is treated as having no direction.
constexpr float kMinDirectionLength = 1e-5f;
// The smallest smoothing time SmoothDamp accepts, so it never divides by zero.
constexpr float kMinSmoothTime = 1e-4f;
// Past this |sin(pitch)| the pitch is straight up or down and yaw and roll turn about the same axis.
constexpr float kGimbalSin = 0.99999f;

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.f);
  if (wrapped < 0.f) wrapped += 360.f;
  return wrapped >= 360.f ? 0.f : wrapped;
}

}  // namespace

float Clamp(float value, float min, float max) {
  return value < min ? min : (value > max ? max : value);
}

int Clamp(int value, int min, int max) {
  return value < min ? min : (value > max ? max : value);
}

float Clamp01(float value) {
  return Clamp(value, 0.f, 1.f);
}

float Lerp(float a, float b, float t) {
  return LerpUnclamped(a, b, Clamp01(t));
}

float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value) {
  return a == b ? 0.f : Clamp01((value - a) / (b - a));
}

float Repeat(float t, float length) {
  if (length <= 0.f) return 0.f;
  return Clamp(t - std::floor(t / length) * length, 0.f, length);
}

float PingPong(float t, float length) {
  if (length <= 0.f) return 0.f;
  return length - std::fabs(Repeat(t, length * 2.f) - length);
}

bool Approximately(float a, float b) {
  const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), FLT_EPSILON * 8.f);
  return std::fabs(b - a) < tolerance;
}

bool Approximately(const Vector3& a, const Vector3& b) {
  return Approximately(a.x, b.x) && Approximately(a.y, b.y) && Approximately(a.z, b.z);
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 toTarget = target - current;
  const float distance = glm::length(toTarget);
  if (distance <= maxDistanceDelta || distance == 0.f) return target;
  return current + toTarget / distance * maxDistanceDelta;
}

// The exponential decay of a critically damped spring, with exp() replaced by a cheap rational fit that is
// accurate for the step sizes of a frame.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  if (deltaTime <= 0.f) return current;
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  const float reachableTarget = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = reachableTarget + (change + temp) * decay;
  // Never overshoot the real target.
  if ((target - current > 0.f) == (output > target)) {
    output = target;
    velocity = 0.f;
  }
  return output;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
  if (deltaTime <= 0.f) return current;
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  Vector3 change = current - target;
  const float changeLength = glm::length(change);
  if (changeLength > maxChange) change *= maxChange / changeLength;
  const Vector3 reachableTarget = current - change;
  const Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  Vector3 output = reachableTarget + (change + temp) * decay;
  if (glm::dot(target - current, output - target) > 0.f) {
    output = target;
    velocity = Vector3(0.f);
  }
  return output;
}

float Distance(const Vector3& a, const Vector3& b) {
  return glm::length(b - a);
}

Vector3 Normalize(const Vector3& v) {
  const float length = glm::length(v);
  return length > kMinDirectionLength ? v / length : Vector3(0.f);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  const float lengthSquared = glm::dot(planeNormal, planeNormal);
  if (lengthSquared < FLT_EPSILON) return v;
  return v - planeNormal * (glm::dot(v, planeNormal) / lengthSquared);
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
  return LerpUnclamped(a, b, Clamp01(t));
}

Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  return a + (b - a) * t;
}

Quaternion Identity() {
  return Quaternion(1.f, 0.f, 0.f, 0.f);
}

Quaternion FromEuler(const Vector3& degrees) {
  return AngleAxis(degrees.y, Up()) * AngleAxis(degrees.x, Right()) * AngleAxis(degrees.z, Forward());
}

// With R = Ry * Rx * Rz: R[1][2] = -sin(x), R[1][0] / R[1][1] give z, R[0][2] / R[2][2] give y.
Vector3 ToEuler(const Quaternion& rotation) {
  const Quaternion q = glm::normalize(rotation);
  const float r12 = 2.f * (q.y * q.z - q.w * q.x);
  const float sinPitch = Clamp(-r12, -1.f, 1.f);
  float pitch = 0.f;
  float yaw = 0.f;
  float roll = 0.f;
  if (std::fabs(sinPitch) < kGimbalSin) {
    pitch = std::asin(sinPitch);
    yaw = std::atan2(2.f * (q.x * q.z + q.w * q.y), 1.f - 2.f * (q.x * q.x + q.y * q.y));
    roll = std::atan2(2.f * (q.x * q.y + q.w * q.z), 1.f - 2.f * (q.x * q.x + q.z * q.z));
  } else {
    // Straight up or down: only yaw combined with roll is defined, so all of it goes to yaw.
    pitch = std::copysign(glm::half_pi<float>(), sinPitch);
    yaw = std::atan2(-2.f * (q.x * q.z - q.w * q.y), 1.f - 2.f * (q.y * q.y + q.z * q.z));
  }
  return {WrapDegrees(glm::degrees(pitch)), WrapDegrees(glm::degrees(yaw)), WrapDegrees(glm::degrees(roll))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = Normalize(forward);
  if (f == Vector3(0.f)) return Identity();
  Vector3 right = Normalize(glm::cross(up, f));
  if (right == Vector3(0.f)) {
    // Up is parallel to forward. Looking straight up or down, pretend up leans the way a pitched head's
    // up would, so that right stays the world's right.
    const Vector3 fallbackUp = std::fabs(f.y) < 0.9f ? Up() : (f.y > 0.f ? -Forward() : Forward());
    right = Normalize(glm::cross(fallbackUp, f));
  }
  const Vector3 trueUp = glm::cross(f, right);
  return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 unit = Normalize(axis);
  if (unit == Vector3(0.f)) return Identity();
  return glm::angleAxis(glm::radians(degrees), unit);
}

float Angle(const Quaternion& a, const Quaternion& b) {
  const float dot = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
  return glm::degrees(2.f * std::acos(dot));
}

}  // namespace fl::math
