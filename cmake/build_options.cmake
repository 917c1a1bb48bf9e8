# Warnings and Debian's hardening (stack protection, checked string
# functions where the optimiser runs, a read-only relocation table bound at
# start-up) for every target of the project: one INTERFACE target that each
# library passes on to whoever links it, and that the few targets linking
# none of them take themselves.
add_library(regression_options INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(regression_options INTERFACE -Wall -Wextra -fstack-protector-strong -Wformat
                                                      -Werror=format-security)
  target_compile_definitions(regression_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  target_link_options(regression_options INTERFACE -Wl,-z,relro -Wl,-z,now)
endif()
