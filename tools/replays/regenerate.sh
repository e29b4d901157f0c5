#!/usr/bin/env bash
# Records the replays checked in under tests/replays/ again, with the autopilot, and
# verifies them. Run it when play changes on purpose (a stage, an enemy, a weapon, a
# rule of the match): the replay test then fails until they are recorded again.
#
#   tools/replays/regenerate.sh [BUILD_DIR]      (default: build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-"$root/build"}
game="$build/game/quorvex"
[ -x "$game" ] || { echo "regenerate: no game at $game (build it first)" >&2; exit 2; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out="$root/tests/replays"
mkdir -p "$out"

# NAME FLAGS...: 30 seconds of a match, flown by the autopilot with seed 1.
record() {
    local name=$1
    shift
    "$game" --headless --autoplay --seed 1 --frames 1800 --data-dir "$data/$name" \
        --record-replay "$out/$name.replay" "$@" >/dev/null 2>"$data/$name.log" ||
        { cat "$data/$name.log" >&2; exit 1; }
}
record stage3-hard --stage 3 --mode 1
record endless --endless
record boss2-normal --boss boss2

for f in "$out"/*.replay; do "$game" --verify-replay "$f"; done
