#pragma once

// Records written to and read from JSON field by field, in declaration order.
//
// A record lists its fields with FL_JSON_FIELDS next to its definition, in the record's namespace:
//
//   struct InventoryItemData {
//     std::int32_t Count = 1;
//     std::int32_t ArchetypeId = 0;
//   };
//   FL_JSON_FIELDS(InventoryItemData, Count, ArchetypeId)
//
// When a JSON name differs from the member's name, write the function the macro would generate by hand:
//   constexpr auto JsonFields(const Record*) { return std::make_tuple(fl::json::Field("name",
//   &Record::member)); }
//
// Field types: std::int32_t, std::int64_t, float, double, bool, std::string, std::vector of a field type, and
// other records. Reading is strict about types and ranges (a 32-bit field rejects 2147483648 and 3.0) and
// throws ParseError naming the field ("Data[2].Count"); members missing from the text keep the record's
// defaults, and members the record does not know are ignored.
//
// Floats: nlohmann keeps every number as a double, so a float written as is shows its binary expansion
// (0.1f becomes 0.10000000149011612). A float field is written instead as the double nearest to the shortest
// text that reads back to the same float, so 0.1f is written "0.1", as a game engine's JSON utility does,
// and still reads back bit for bit. Whole values keep nlohmann's form "3.0".

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/storage/json.hpp"

namespace fl::json {

template <class Record, class Member>
struct Field {
  constexpr Field(std::string_view fieldName, Member Record::*fieldMember)
      : name(fieldName), member(fieldMember) {}
  std::string_view name;
  Member Record::*member;
};

template <class T>
concept JsonRecord = requires(const T* record) {
  JsonFields(record);
};

namespace detail {

[[noreturn]] void ThrowWrongValue(const std::string& path, std::string_view expected, const Value& found);
std::int64_t ReadInteger(const Value& in, const std::string& path, std::int64_t min, std::int64_t max,
                         std::string_view expected);
Value FloatToValue(float value, const std::string& path);
float FloatFromValue(const Value& in, const std::string& path);

template <class T>
struct Codec;

template <>
struct Codec<std::int32_t> {
  static Value Write(std::int32_t value, const std::string&) { return value; }
  static std::int32_t Read(const Value& in, const std::string& path) {
    return static_cast<std::int32_t>(ReadInteger(in, path, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max(),
                                                 "a 32-bit integer"));
  }
};

template <>
struct Codec<std::int64_t> {
  static Value Write(std::int64_t value, const std::string&) { return value; }
  static std::int64_t Read(const Value& in, const std::string& path) {
    return ReadInteger(in, path, std::numeric_limits<std::int64_t>::min(),
                       std::numeric_limits<std::int64_t>::max(), "a 64-bit integer");
  }
};

template <>
struct Codec<float> {
  static Value Write(float value, const std::string& path) { return FloatToValue(value, path); }
  static float Read(const Value& in, const std::string& path) { return FloatFromValue(in, path); }
};

template <>
struct Codec<double> {
  static Value Write(double value, const std::string& path);
  static double Read(const Value& in, const std::string& path);
};

template <>
struct Codec<bool> {
  static Value Write(bool value, const std::string&) { return value; }
  static bool Read(const Value& in, const std::string& path) {
    if (!in.is_boolean()) ThrowWrongValue(path, "true or false", in);
    return in.get<bool>();
  }
};

template <>
struct Codec<std::string> {
  static Value Write(const std::string& value, const std::string&) { return value; }
  static std::string Read(const Value& in, const std::string& path) {
    if (!in.is_string()) ThrowWrongValue(path, "a string", in);
    return in.get<std::string>();
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static Value Write(const std::vector<T>& values, const std::string& path) {
    Value out = Value::array();
    for (std::size_t i = 0; i < values.size(); ++i) {
      out.push_back(Codec<T>::Write(values[i], path + "[" + std::to_string(i) + "]"));
    }
    return out;
  }
  static std::vector<T> Read(const Value& in, const std::string& path) {
    if (!in.is_array()) ThrowWrongValue(path, "an array", in);
    std::vector<T> values;
    values.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
      values.push_back(Codec<T>::Read(in[i], path + "[" + std::to_string(i) + "]"));
    }
    return values;
  }
};

inline std::string MemberPath(const std::string& path, std::string_view name) {
  return path.empty() ? std::string(name) : path + "." + std::string(name);
}

template <JsonRecord Record>
struct Codec<Record> {
  static Value Write(const Record& record, const std::string& path) {
    Value out = Value::object();
    std::apply(
        [&](const auto&... fields) {
          ((out[std::string(fields.name)] =
                WriteMember(record.*fields.member, MemberPath(path, fields.name))),
           ...);
        },
        JsonFields(static_cast<const Record*>(nullptr)));
    return out;
  }

  static Record Read(const Value& in, const std::string& path) {
    if (!in.is_object()) ThrowWrongValue(path.empty() ? std::string("record") : path, "an object", in);
    Record record{};
    std::apply(
        [&](const auto&... fields) { (ReadMember(in, record.*fields.member, path, fields.name), ...); },
        JsonFields(static_cast<const Record*>(nullptr)));
    return record;
  }

 private:
  template <class Member>
  static Value WriteMember(const Member& value, const std::string& path) {
    return Codec<Member>::Write(value, path);
  }

  template <class Member>
  static void ReadMember(const Value& in, Member& target, const std::string& path, std::string_view name) {
    const auto found = in.find(std::string(name));
    if (found != in.end()) target = Codec<Member>::Read(*found, MemberPath(path, name));
  }
};

}  // namespace detail

template <JsonRecord Record>
Value ToJson(const Record& record) {
  return detail::Codec<Record>::Write(record, "");
}

template <JsonRecord Record>
Record FromJson(const Value& value) {
  return detail::Codec<Record>::Read(value, "");
}

// The record's compact text, as stored.
template <JsonRecord Record>
std::string ToText(const Record& record) {
  return Compact(ToJson(record));
}

template <JsonRecord Record>
Record FromText(std::string_view text) {
  return FromJson<Record>(Parse(text));
}

}  // namespace fl::json

#define FL_JSON_FIELD_(Type, member) ::fl::json::Field(#member, &Type::member)
#define FL_JSON_FIELDS_1_(T, a) FL_JSON_FIELD_(T, a)
#define FL_JSON_FIELDS_2_(T, a, ...) FL_JSON_FIELD_(T, a), FL_JSON_FIELDS_1_(T, __VA_ARGS__)
#define FL_JSON_FIELDS_3_(T, a, ...) FL_JSON_FIELD_(T, a), FL_JSON_FIELDS_2_(T, __VA_ARGS__)
#define FL_JSON_FIELDS_4_(T, a, ...) FL_JSON_FIELD_(T, a), FL_JSON_FIELDS_3_(T, __VA_ARGS__)
#define FL_JSON_FIELDS_5_(T, a, ...) FL_JSON_FIELD_(T, a), FL_JSON_FIELDS_4_(T, __VA_ARGS__)
#define FL_JSON_FIELDS_6_(T, a, ...) FL_JSON_FIELD_(T, a), FL_JSON_FIELDS_5_(T, __VA_ARGS__)
#define FL_JSON_FIELDS_7_(T, a, ...) FL_JSON_FIELD_(T, a), FL_JSON_FIELDS_6_(T, __VA_ARGS__)
#define FL_JSON_FIELDS_8_(T, a, ...) FL_JSON_FIELD_(T, a), FL_JSON_FIELDS_7_(T, __VA_ARGS__)
#define FL_JSON_FIELDS_9_(T, a, ...) FL_JSON_FIELD_(T, a), FL_JSON_FIELDS_8_(T, __VA_ARGS__)
#define FL_JSON_FIELDS_10_(T, a, ...) FL_JSON_FIELD_(T, a), FL_JSON_FIELDS_9_(T, __VA_ARGS__)
#define FL_JSON_FIELDS_11_(T, a, ...) FL_JSON_FIELD_(T, a), FL_JSON_FIELDS_10_(T, __VA_ARGS__)
#define FL_JSON_FIELDS_12_(T, a, ...) FL_JSON_FIELD_(T, a), FL_JSON_FIELDS_11_(T, __VA_ARGS__)
#define FL_JSON_PICK_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, name, ...) name

// Lists up to 12 members of Type, in the order they are written; the JSON names are the member names.
#define FL_JSON_FIELDS(Type, ...)                                                                      \
  [[maybe_unused]] constexpr auto JsonFields(const Type*) {                                            \
    return std::make_tuple(FL_JSON_PICK_(                                                              \
        __VA_ARGS__, FL_JSON_FIELDS_12_, FL_JSON_FIELDS_11_, FL_JSON_FIELDS_10_, FL_JSON_FIELDS_9_,    \
        FL_JSON_FIELDS_8_, FL_JSON_FIELDS_7_, FL_JSON_FIELDS_6_, FL_JSON_FIELDS_5_, FL_JSON_FIELDS_4_, \
        FL_JSON_FIELDS_3_, FL_JSON_FIELDS_2_, FL_JSON_FIELDS_1_, unused)(Type, __VA_ARGS__));          \
  }
