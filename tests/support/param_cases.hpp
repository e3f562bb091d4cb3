#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

// Readable names and printouts for tables of parameterised cases, so ctest lists each case by what it tries
// and a failure shows the case's fields rather than its bytes:
//
//   struct ClampCase {
//     const char* name;
//     float written;
//     float stored;
//   };
//   void PrintTo(const ClampCase& c, std::ostream* os) {
//     PrintFields(os, "name", c.name, "written", c.written, "stored", c.stored);
//   }
//   INSTANTIATE_TEST_SUITE_P(Values, ClampTest, testing::Values(...), fl::test::ByName{});
namespace fl::test {

// Turns a description into a GoogleTest name part, which may hold only letters, digits and '_': the words
// are joined in camelCase, marks that mean something are spelled out ('-' "Minus", '.' "Point", '#' "Hash",
// '{' "LBrace", ...) and any other mark separates words: "seed -42" -> "seedMinus42", "1.5" -> "1Point5",
// "{0:F2}" -> "lBrace0ColonF2RBrace". An empty text is named "empty".
std::string TestNamePart(std::string_view text);

// Name generator for tables whose cases carry a `name` field.
struct ByName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return TestNamePart(info.param.name);
  }
};

namespace detail {
inline void PrintFieldsFrom(std::ostream&) {}

template <class Value, class... Rest>
void PrintFieldsFrom(std::ostream& os, std::string_view label, const Value& value, const Rest&... rest) {
  os << label << ": " << ::testing::PrintToString(value);
  if constexpr (sizeof...(rest) > 0) os << ", ";
  PrintFieldsFrom(os, rest...);
}
}  // namespace detail

// Prints label/value pairs as "{label: value, ...}", each value as GoogleTest prints it (strings quoted and
// escaped, so a printout never spans lines). For a case's PrintTo; callable fields are left out.
template <class... LabelsAndValues>
void PrintFields(std::ostream* os, const LabelsAndValues&... labelsAndValues) {
  static_assert(sizeof...(labelsAndValues) % 2 == 0, "PrintFields takes label, value pairs");
  *os << '{';
  detail::PrintFieldsFrom(*os, labelsAndValues...);
  *os << '}';
}

}  // namespace fl::test

// Vectors print their components, found by GoogleTest through the glm namespace.
namespace glm {
inline void PrintTo(const vec2& v, std::ostream* os) {
  *os << '(' << v.x << ", " << v.y << ')';
}
inline void PrintTo(const vec3& v, std::ostream* os) {
  *os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
}  // namespace glm
