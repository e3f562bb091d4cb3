#pragma once

#include <cstdint>

namespace fl {

// How a card shows its item's icon.
enum class IconType : std::int32_t { Undefined = 0, Half = 1, Full = 2 };

}  // namespace fl
