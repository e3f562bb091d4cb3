# Applied to every target of the project (not to third-party code).
add_library(forgeline_options INTERFACE)
target_compile_options(forgeline_options INTERFACE -Wall -Wextra -Wpedantic)
if(FORGELINE_WERROR)
  target_compile_options(forgeline_options INTERFACE -Werror)
endif()
if(FORGELINE_SANITIZE)
  target_compile_options(forgeline_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                     -fno-sanitize-recover=undefined)
  target_link_options(forgeline_options INTERFACE -fsanitize=address,undefined)
endif()
