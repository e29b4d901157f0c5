#!/bin/bash
# Configures and builds everything (game, tools, generated content, tests, benchmarks)
# into build/, or into the folder named first; further arguments go to CMake's configure
# step. tools/setup/sanitize.sh uses it for the sanitizer build:
#   bash tools/setup/build.sh build-asan -DQUORVEX_SANITIZE=ON ...
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
dir="$root/${1:-build}"
shift $(($# > 0 ? 1 : 0))
cmake -S "$root" -B "$dir" -G Ninja -DQUORVEX_WERROR=ON "$@" > /dev/null
cmake --build "$dir" -j "$(nproc)"
