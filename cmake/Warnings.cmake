# Applied to every target of the project (not to third-party code).
add_library(forgeline_options INTERFACE)
target_compile_options(forgeline_options INTERFACE -Wall -Wextra -Wpedantic)
# GCC 12 reports false -Wrestrict overlaps inside std::string at -O2 (GCC bug 105329); the warning says
# nothing about our code there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(forgeline_options INTERFACE -Wno-restrict)
endif()
if(FORGELINE_WERROR)
  target_compile_options(forgeline_options INTERFACE -Werror)
endif()
if(FORGELINE_SANITIZE)
  target_compile_options(forgeline_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                     -fno-sanitize-recover=undefined)
  target_link_options(forgeline_options INTERFACE -fsanitize=address,undefined)
endif()
