#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/asset_ref.hpp"
#include "engine/storage/json.hpp"

namespace fl::assets {

// How a field's value is written out for prints and dumps, the way content says it: numbers, text, asset
// names, null for a missing value. Each specialisation has `static json::Value Write(const T&)`; game code
// may add its own. A type without one is read from content but never written.
template <class T, class = void>
struct FieldWrite {};

template <class T>
inline constexpr bool kIsWritable = requires(const T& value) {
  FieldWrite<T>::Write(value);
};

// The shortest number that reads back as the same float: 1.6, not 1.600000023841858.
json::Value WriteNumber(float value);

// An asset that knows its asset name, as Name() or as `name`.
template <class Asset>
concept NamedAsset = requires(const Asset& asset) {
  asset.Name();
}
|| requires(const Asset& asset) {
  { asset.name } -> std::convertible_to<std::string>;
};

template <NamedAsset Asset>
std::string AssetName(const Asset& asset) {
  if constexpr (requires { asset.Name(); }) {
    return std::string(asset.Name());
  } else {
    return asset.name;
  }
}

template <>
struct FieldWrite<bool> {
  static json::Value Write(bool value) { return value; }
};

template <>
struct FieldWrite<int> {
  static json::Value Write(int value) { return value; }
};

template <>
struct FieldWrite<float> {
  static json::Value Write(float value) { return WriteNumber(value); }
};

template <>
struct FieldWrite<double> {
  static json::Value Write(double value) { return value; }
};

template <>
struct FieldWrite<std::string> {
  static json::Value Write(const std::string& value) { return value; }
};

// Missing is null, which keeps a missing list apart from an empty one.
template <class T>
struct FieldWrite<std::optional<T>, std::enable_if_t<kIsWritable<T>>> {
  static json::Value Write(const std::optional<T>& value) {
    return value ? FieldWrite<T>::Write(*value) : json::Value(nullptr);
  }
};

template <class T>
struct FieldWrite<std::vector<T>, std::enable_if_t<kIsWritable<T>>> {
  static json::Value Write(const std::vector<T>& values) {
    json::Value list = json::Value::array();
    for (const T& value : values) list.push_back(FieldWrite<T>::Write(value));
    return list;
  }
};

template <class T>
struct FieldWrite<AssetRef<T>> {
  static json::Value Write(const AssetRef<T>& ref) {
    return ref ? json::Value(ref.Name()) : json::Value(nullptr);
  }
};

// A pointer to an asset: the asset's name, or null.
template <NamedAsset T>
struct FieldWrite<const T*> {
  static json::Value Write(const T* asset) {
    return asset ? json::Value(AssetName(*asset)) : json::Value(nullptr);
  }
};

}  // namespace fl::assets
