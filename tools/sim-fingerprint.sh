#!/usr/bin/env bash
# The balance runner's lines over a fixed set of matches: campaign stages across the
# campaign in every mode at the expected levels, endless runs and boss practices. Two
# builds play alike exactly when their outputs are the same byte for byte, so a change
# meant to make the simulation faster, not different, is checked by
#
#   tools/sim-fingerprint.sh build/game/quorvex > before.jsonl   # on the old build
#   tools/sim-fingerprint.sh build/game/quorvex > after.jsonl    # on the new one
#   cmp before.jsonl after.jsonl
#
# QUORVEX_SIM_JOBS sets how many runs go at once (default 4). The lines come out in
# the order of the set, whatever finishes first.
set -euo pipefail

quorvex=${1:-build/game/quorvex}
jobs=${QUORVEX_SIM_JOBS:-4}
if [[ ! -x $quorvex ]]; then
    echo "usage: $0 [PATH/TO/quorvex]   ($quorvex is not a program)" >&2
    exit 2
fi

runs=()
for stage in 1 5 12 25 38 50; do
    runs+=("--stages $stage --modes 0-2 --seeds 1-3 --levels expected")
done
runs+=("--endless --seeds 1-3 --levels 0")
runs+=("--endless --seeds 1-2 --levels 10 --max-time 300")
runs+=("--boss boss2 --modes 0-2 --seeds 1-2 --levels 10")
runs+=("--boss boss9 --modes 2 --seeds 1 --levels 40")

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for i in "${!runs[@]}"; do
    while (($(jobs -rp | wc -l) >= jobs)); do wait -n; done
    # shellcheck disable=SC2086  # the run's flags are words
    "$quorvex" sim ${runs[$i]} >"$out/$i.jsonl" 2>"$out/$i.err" || echo "status $? for: sim ${runs[$i]}" >"$out/$i.fail" &
done
wait
status=0
for i in "${!runs[@]}"; do
    echo "# sim ${runs[$i]}"
    cat "$out/$i.jsonl"
    if [[ -e $out/$i.fail ]]; then
        cat "$out/$i.fail" "$out/$i.err" >&2
        status=1
    fi
done
exit $status
