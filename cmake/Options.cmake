# Every build-time switch of the project, with its default.
option(QUORVEX_BUILD_TESTS "Build the GoogleTest suites" ON)
option(QUORVEX_BUILD_BENCH "Build the Google Benchmark programs" ON)
option(QUORVEX_BUILD_FUZZ "Build the libFuzzer harnesses (clang only)" OFF)
option(QUORVEX_WERROR "Treat compiler warnings as errors" OFF)
option(QUORVEX_SANITIZE "Build and link every target with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  # Optimised, with assertions kept: the tests rely on them and benchmarks need -O2.
  set(CMAKE_BUILD_TYPE "RelWithAsserts" CACHE STRING "Build type" FORCE)
endif()
set(CMAKE_CXX_FLAGS_RELWITHASSERTS "-O2 -g1" CACHE STRING "Optimised with assertions")

# The sanitizer build (tools/setup/sanitize.sh makes it with clang): every object and
# every link of ours carries ASan and UBSan, and the first finding ends the program, so
# a finding can never pass as a green test. Set for the whole project, so no target is
# left out, not even the build's own content tools.
if(QUORVEX_SANITIZE)
  set(QUORVEX_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${QUORVEX_SANITIZER_FLAGS})
  add_link_options(${QUORVEX_SANITIZER_FLAGS})
endif()

# Warnings for our own targets.
function(quorvex_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(QUORVEX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
