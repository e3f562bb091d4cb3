#pragma once

#include <string>
#include <typeinfo>

namespace fl {

// The type's name as written in code ("fl::EnemyStage"), for messages and logs.
std::string ReadableTypeName(const std::type_info& type);

}  // namespace fl
