/*
 * Walks the shared objects loaded in the process and reopens those whose path looks like a
 * graphics driver, in AddressSanitizer builds; elsewhere the function is empty. Only libraries
 * already loaded at the time of the call are reached.
 */
#include "engine/platform/driver_pinning.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string_view>
#endif

namespace fl::platform {

#if defined(__SANITIZE_ADDRESS__)
namespace {

bool IsGraphicsDriver(std::string_view path) {
  for (std::string_view part : {"/dri/", "libEGL", "libGL", "mesa", "gallium", "libLLVM", "libd3d12"}) {
    if (path.find(part) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

void PinGraphicsDriverLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && IsGraphicsDriver(info->dlpi_name)) {
          // RTLD_NOLOAD only takes another reference to the loaded library; RTLD_NODELETE keeps it mapped.
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        // Zero lets the walk go on to the next library; another value would end it.
        return 0;
      },
      nullptr);
}
#else
void PinGraphicsDriverLibraries() {}
#endif

}  // namespace fl::platform
