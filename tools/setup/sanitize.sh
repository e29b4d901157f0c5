#!/bin/bash
# The sanitizer pass of the test command: builds everything with clang 14 under
# AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ (benchmarks left out,
# the libFuzzer harnesses in), runs the whole suite there, then runs each fuzzer for a
# bounded time (tools/setup/fuzz-smoke.sh; QUORVEX_FUZZ_SECONDS, default 60). The first
# finding ends its program with a report, so any use after free, overflow, undefined
# behaviour, leak or fuzzer crash fails the run.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"

# Set before the build too: the build runs our own sanitized tools (the sound synthesiser,
# the test discovery), and a finding there fails it just the same.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Only leaks inside system libraries are suppressed, never ours (see the file).
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer

bash "$here/build.sh" build-asan -DCMAKE_CXX_COMPILER=clang++-14 -DQUORVEX_SANITIZE=ON -DQUORVEX_BUILD_BENCH=OFF \
    -DQUORVEX_BUILD_FUZZ=ON
ctest --test-dir "$root/build-asan" --output-on-failure -j "$(nproc)"
QUORVEX_FUZZ_PARALLEL="$(nproc)" bash "$here/fuzz-smoke.sh" "$root/build-asan" "${QUORVEX_FUZZ_SECONDS:-60}"
