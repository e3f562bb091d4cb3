#pragma once

namespace fl::platform {

// In sanitizer builds, keeps the GL driver libraries loaded until exit. The leak checker runs at exit; if a
// driver has been unloaded by then its leaks show as "<unknown module>" and the suppressions for the driver
// cannot match them. Does nothing in other builds.
void PinGraphicsDriverLibraries();

}  // namespace fl::platform
