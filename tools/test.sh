#!/bin/bash
# Set-up command 2: installs what is needed, checks the formatting, builds, and runs the
# whole test suite; then runs it again in the sanitizer build with the fuzzers
# (tools/setup/sanitize.sh), where any finding fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/setup/install-deps.sh"
bash "$root/tools/setup/check-format.sh"
bash "$root/tools/setup/build.sh"
ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)"
bash "$root/tools/setup/sanitize.sh"
