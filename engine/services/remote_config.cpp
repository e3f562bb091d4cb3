/*
 * Converts one remote configuration delivery between JSON text and RemoteConfig. Parse checks the
 * shape from the outside in and throws at the first mismatch, so a caller gets a complete config
 * or an exception. ToText writes the same members back, but with the values as text: a number that
 * arrived unquoted leaves quoted.
 */
#include "engine/services/remote_config.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace fl {

RemoteConfig RemoteConfig::Parse(std::string_view text) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    // Syntax errors, and numbers beyond double range (reported by nlohmann as out of range).
    throw std::runtime_error(std::string("remote configuration is not valid JSON: ") + error.what());
  }
  if (!root.is_object()) throw std::runtime_error("remote configuration must be a JSON object");
  RemoteConfig config;
  // A missing member keeps its empty default, while a present one of another type, null included,
  // throws.
  auto readText = [&](const char* member, std::string& into) {
    if (!root.contains(member)) return;
    if (!root[member].is_string())
      throw std::runtime_error(std::string("remote configuration: ") + member + " must be text");
    into = root[member].get<std::string>();
  };
  readText("abTestId", config.abTestId);
  readText("abVariantId", config.abVariantId);
  if (root.contains("values")) {
    const auto& values = root["values"];
    if (!values.is_object()) throw std::runtime_error("remote configuration: values must be an object");
    for (const auto& [key, value] : values.items()) {
      if (value.is_string()) {
        config.values[key] = value.get<std::string>();
      } else if (value.is_number() || value.is_boolean()) {
        // The JSON spelling becomes the text: 3 is kept as "3", true as "true".
        config.values[key] = value.dump();
      } else {
        throw std::runtime_error("remote configuration: values." + key + " must be text or a number");
      }
    }
  }
  return config;
}

std::string RemoteConfig::ToText() const {
  // The ordered type keeps the members in the order they are assigned here.
  nlohmann::ordered_json root;
  root["abTestId"] = abTestId;
  root["abVariantId"] = abVariantId;
  root["values"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values) root["values"][key] = value;
  return root.dump();
}

}  // namespace fl
