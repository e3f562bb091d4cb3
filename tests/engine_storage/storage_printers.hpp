#pragma once

#include <ostream>
#include <string>

#include "engine/storage/preference_store.hpp"
#include "tests/support/param_cases.hpp"

// How stored preferences print on failure; found by GoogleTest through the fl namespace.
namespace fl {

inline void PrintTo(const PreferenceEntry& e, std::ostream* os) {
  test::PrintFields(os, "key", e.key, "type", std::string(PreferenceTypeName(e.type)), "value", e.value);
}

}  // namespace fl
