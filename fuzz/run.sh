#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build: first each saved input once (the seed corpus and
# every past fault under regressions/), then fresh inputs for a bounded time. A crash, a hang
# (one input over FUZZ_TIMEOUT seconds), a sanitizer report or a failed check fails the run;
# the input that did it stays in BUILD/fuzz-runs/<target>/ with the target's log.
#   fuzz/run.sh BUILD [TARGET...]
# FUZZ_SECONDS (default 30) bounds each target's fresh run, 0 only replays; FUZZ_JOBS
# (default half the cores) targets run at once, each on one core.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: fuzz/run.sh BUILD [TARGET...]}" && pwd)
shift
seconds=${FUZZ_SECONDS:-30}
timeout=${FUZZ_TIMEOUT:-2}
cores=$(nproc)
jobs=${FUZZ_JOBS:-$(( cores / 2 > 0 ? cores / 2 : 1 ))}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_AUDIODRIVER=dummy

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for bin in "$build"/fuzz/fuzz_*; do
        [ -x "$bin" ] && targets+=("$(basename "$bin" | sed 's/^fuzz_//')")
    done
fi
if [ ${#targets[@]} -eq 0 ]; then
    echo "fuzz: no targets in $build/fuzz" >&2
    exit 1
fi

# One target: replay, then fuzz. Prints one summary line; exit 1 on a finding.
run_one() {
    local name=$1 bin="$build/fuzz/fuzz_$1" work="$build/fuzz-runs/$1"
    local seeds="$here/corpus/$1" regressions="$here/regressions/$1" dict="$here/dict/$1.dict"
    rm -rf "$work"
    mkdir -p "$work/corpus"
    local args=(-timeout="$timeout" -rss_limit_mb=2048 -artifact_prefix="$work/")
    [ -f "$dict" ] && args+=(-dict="$dict")
    local saved=()
    for dir in "$seeds" "$regressions"; do
        [ -d "$dir" ] && while IFS= read -r -d '' f; do saved+=("$f"); done \
            < <(find "$dir" -type f -print0 | sort -z)
    done
    if [ ${#saved[@]} -gt 0 ] && ! "$bin" "${args[@]}" "${saved[@]}" >"$work/replay.log" 2>&1; then
        echo "FAIL $name: a saved input fails (see $work/replay.log)"
        grep -a -m3 -E 'ERROR|fuzz check failed|runtime error|Running:' "$work/replay.log" | sed 's/^/    /'
        return 1
    fi
    if [ "$seconds" -le 0 ]; then
        echo "ok   $name: ${#saved[@]} saved inputs replayed"
        return 0
    fi
    local dirs=("$work/corpus" "$seeds")
    [ -d "$regressions" ] && dirs+=("$regressions")
    "$bin" "${args[@]}" -max_total_time="$seconds" -print_final_stats=1 "${dirs[@]}" \
        >"$work/fuzz.log" 2>&1
    local rc=$?
    local runs rate
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/fuzz.log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/fuzz.log" | tail -1)
    if [ $rc -ne 0 ]; then
        echo "FAIL $name: a fresh input fails after ${runs:-?} inputs (see $work/fuzz.log)"
        ls "$work" | grep -E '^(crash|timeout|leak|oom|slow-unit)-' | sed "s|^|    $work/|"
        grep -a -m3 -E 'ERROR|fuzz check failed|runtime error' "$work/fuzz.log" | sed 's/^/    /'
        return 1
    fi
    echo "ok   $name: ${#saved[@]} saved inputs replayed, ${runs:-?} fresh in ${seconds} s (${rate:-?}/s)"
}
export -f run_one
export here build seconds timeout

echo "== fuzzing ${#targets[@]} targets, ${seconds} s each, $jobs at once"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$1"' _ {} \
    | tee "$build/fuzz-runs.log"
failed=$(grep -c '^FAIL' "$build/fuzz-runs.log")
echo "fuzz: $(( ${#targets[@]} - failed )) passed, $failed failed"
[ "$failed" -eq 0 ]
