#pragma once

namespace fl {

// What kind of damage a hit deals; processors and damage labels tell them apart.
enum class DamageType : int {
  Default = 0,
  Fire = 1,
  Frost = 2,
  Electric = 3,
};

}  // namespace fl
