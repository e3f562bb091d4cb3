#pragma once

#include <string_view>

namespace fl {

class Object;

// The object at `path` (object names joined by "/", inactive objects included) below `from`; `from` itself
// for "". nullptr when some name on the way has no child of that name.
Object* FindBelow(Object& from, std::string_view path);

}  // namespace fl
