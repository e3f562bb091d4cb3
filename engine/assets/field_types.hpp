#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/color.hpp"
#include "engine/storage/json.hpp"

namespace fl::assets {

// How a plain value is read from JSON. Each specialisation fills `out` and returns true, or leaves `out`
// alone and describes the mismatch in `problem` ("expected an integer, found string"). Game code may add its
// own.
template <class T>
struct FieldType;

template <>
struct FieldType<bool> {
  static bool Read(const json::Value& value, bool& out, std::string& problem);
};

// 32-bit, as stored in preferences and save data.
template <>
struct FieldType<int> {
  static bool Read(const json::Value& value, int& out, std::string& problem);
};

template <>
struct FieldType<float> {
  static bool Read(const json::Value& value, float& out, std::string& problem);
};

template <>
struct FieldType<double> {
  static bool Read(const json::Value& value, double& out, std::string& problem);
};

template <>
struct FieldType<std::string> {
  static bool Read(const json::Value& value, std::string& out, std::string& problem);
};

// Vectors are arrays of numbers: [x, y], [x, y, z], [x, y, z, w].
template <>
struct FieldType<glm::vec2> {
  static bool Read(const json::Value& value, glm::vec2& out, std::string& problem);
};

template <>
struct FieldType<glm::vec3> {
  static bool Read(const json::Value& value, glm::vec3& out, std::string& problem);
};

template <>
struct FieldType<glm::vec4> {
  static bool Read(const json::Value& value, glm::vec4& out, std::string& problem);
};

// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with channels in 0..1.
template <>
struct FieldType<Color> {
  static bool Read(const json::Value& value, Color& out, std::string& problem);
};

// "expected <what>, found <JSON type of value>"
std::string Expected(const char* what, const json::Value& value);

}  // namespace fl::assets
