#!/bin/bash
# Configures and builds everything into build/ (game, tools, generated content, tests, benchmarks).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cmake -S "$root" -B "$root/build" -G Ninja -DQUORVEX_WERROR=ON > /dev/null
cmake --build "$root/build" -j "$(nproc)"
