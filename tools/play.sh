#!/bin/bash
# Set-up command 1: installs what is needed, builds, and runs the game.
# Extra arguments go to the game (for example --headless --frames 600).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/setup/install-deps.sh"
bash "$root/tools/setup/build.sh"
exec "$root/build/game/quorvex" "$@"
