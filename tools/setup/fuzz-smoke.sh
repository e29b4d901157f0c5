#!/bin/bash
# Runs every libFuzzer harness of a fuzz build for a bounded time over its seed corpus and
# fails on any crash, leak, timeout, out-of-memory or sanitizer finding.
#
#   bash tools/setup/fuzz-smoke.sh BUILD_DIR [SECONDS]
#
# BUILD_DIR is a clang build configured with -DQUORVEX_BUILD_FUZZ=ON (and the sanitizers);
# SECONDS is each harness's time (default 60). Seeds are gathered afresh from assets/ (and,
# for the formats that have no files there, written by the harness itself); what a run
# finds goes to BUILD_DIR/fuzz-run/<harness>/ (corpus/, crash-*/leak-*/timeout-* files, log).
# QUORVEX_FUZZ_PARALLEL=N runs N harnesses at once (default 1). QUORVEX_FUZZ_KEEP_GOING=1
# (for long runs) fuzzes in a child process that is restarted after each finding, so one
# run collects every crash it can find; the run still fails if it found any. Headless: no
# display, no sound card.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 BUILD_DIR [SECONDS]" >&2
    exit 2
fi
build="$(cd "$1" && pwd)"
seconds="${2:-60}"
parallel="${QUORVEX_FUZZ_PARALLEL:-1}"
bins="$build/fuzz"
run="$build/fuzz-run"

# Harness -> where its seeds come from: "FOLDER:PATTERN ..." under assets/, or "generated".
declare -A SEEDS=(
    [fuzz_record]="generated"
    [fuzz_template]="templates:*.json Data:*.json"
    [fuzz_stage]="stages:*.json paths:*.json"
    [fuzz_skeleton]="skeletons:*.json"
    [fuzz_svg]="art:*.svg"
    [fuzz_script]="generated"
    [fuzz_server_request]="generated"
    [fuzz_window_state]="generated"
    [fuzz_art_cache]="generated"
    [fuzz_replay]="generated"
)

# Extra AddressSanitizer options of one harness. The SVG reader's system libraries have no
# frame pointers, so only the slow unwinder sees the library frames that lsan.supp names.
declare -A ASAN_EXTRA=(
    [fuzz_svg]=":fast_unwind_on_malloc=0"
)

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tools/setup/lsan.supp:print_suppressions=0}"
export QUORVEX_LOG=error

gather() {
    local name="$1" dir="$2"
    rm -rf "$dir"
    mkdir -p "$dir"
    if [ "${SEEDS[$name]}" = generated ]; then
        QUORVEX_FUZZ_WRITE_SEEDS="$dir" "$bins/$name" > /dev/null 2>&1
        return
    fi
    local spec folder pattern file
    for spec in ${SEEDS[$name]}; do
        folder="${spec%%:*}"
        pattern="${spec#*:}"
        while IFS= read -r -d '' file; do
            # Flattened names: files of the same name in different folders stay apart.
            cp "$file" "$dir/$(echo "${file#"$root/assets/"}" | tr '/' '_')"
        done < <(find "$root/assets/$folder" -type f -name "$pattern" -print0)
    done
}

fuzz_one() {
    local name="$1" out="$run/$1"
    rm -rf "$out/artifacts" "$out/tmp"
    mkdir -p "$out/corpus" "$out/artifacts" "$out/tmp"
    gather "$name" "$out/seeds"
    local flags=()
    [ -f "$root/fuzz/dict/$name.dict" ] && flags+=("-dict=$root/fuzz/dict/$name.dict")
    [ "${QUORVEX_FUZZ_KEEP_GOING:-0}" = 1 ] && flags+=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
    local rc=0
    # The corpus of earlier runs (corpus/) is kept and grows; the seeds are read each time.
    TMPDIR="$out/tmp" ASAN_OPTIONS="$ASAN_OPTIONS${ASAN_EXTRA[$name]:-}" "$bins/$name" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=2048 \
        -timeout=10 -print_final_stats=1 -artifact_prefix="$out/artifacts/" "${flags[@]}" \
        "$out/corpus" "$out/seeds" > "$out/log" 2>&1 || rc=$?
    local found execs cov
    found="$(find "$out/artifacts" -type f | wc -l)"
    execs="$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$out/log" | grep -oE '[0-9]+$' || true)"
    # A forked run prints no final stats; its last status line counts the executions.
    [ -n "$execs" ] || execs="$(grep -oE '^#[0-9]+' "$out/log" | tail -1 | tr -d '#' || true)"
    cov="$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$out/log" | tail -1 || true)"
    local stats="${execs:-?} executions, ${cov:-no coverage line}"
    if [ "$rc" -ne 0 ] || [ "$found" -gt 0 ]; then
        echo "FAIL $name (exit $rc, $found findings in $out/artifacts; $stats)" > "$out/result"
    else
        echo "ok   $name ($stats)" > "$out/result"
    fi
}

names=()
for name in "${!SEEDS[@]}"; do
    if [ ! -x "$bins/$name" ]; then
        echo "missing $bins/$name: configure with -DQUORVEX_BUILD_FUZZ=ON and build" >&2
        exit 2
    fi
    names+=("$name")
done
mapfile -t names < <(printf '%s\n' "${names[@]}" | sort)
mkdir -p "$run"

echo "fuzzing ${#names[@]} harnesses for ${seconds}s each, $parallel at a time"
running=0
for name in "${names[@]}"; do
    fuzz_one "$name" &
    running=$((running + 1))
    if [ "$running" -ge "$parallel" ]; then
        wait -n || true
        running=$((running - 1))
    fi
done
wait

passed=0
failed=0
for name in "${names[@]}"; do
    result="$(cat "$run/$name/result" 2>/dev/null || echo "FAIL $name (no result)")"
    echo "$result"
    if [[ "$result" == ok* ]]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "---- last lines of $run/$name/log"
        tail -n 40 "$run/$name/log" 2>/dev/null || true
        echo "----"
    fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
