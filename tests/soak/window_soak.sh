#!/usr/bin/env bash
# Soaks the real window: drivesim under a virtual X server, driven by random mouse and key
# input (window_input.py) for SECONDS, then every input let go and the window closed (SIGTERM,
# the window's own quit path). Fails on an abort or any other bad exit, an exit before the
# soak's end, a sanitizer report, an "[error]" line, anything still held at exit ("Held at
# exit: ..." other than none), a resident size more than 10 % above the one after the first
# minute that is still growing in the last minute, or an input driver that did not finish. The
# log, the RSS samples and the settings written stay in OUTDIR.
#   window_soak.sh DRIVESIM SECONDS OUTDIR [SEED] [DRIVESIM ARGS...]
# Exit 77 (skipped) when xvfb-run, xdotool or python3 is missing.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = --inside ]; then
    # Under the X server: start the program, drive it, close it.
    shift
    bin=$1 seconds=$2 out=$3 seed=$4
    shift 4
    "$bin" "$@" >"$out/app.log" 2>&1 &
    app=$!
    wid=
    for _ in $(seq 1 150); do
        wid=$(xdotool search --pid "$app" 2>/dev/null | head -1)
        [ -n "$wid" ] && break
        sleep 0.2
    done
    if [ -z "$wid" ]; then
        echo "no window appeared within 30 s" >"$out/driver.log"
        kill -9 "$app" 2>/dev/null
        wait "$app"
        echo $? >"$out/exit"
        exit 0
    fi
    python3 "$here/window_input.py" "$wid" "$app" "$seconds" "$seed" "$out/rss.log" \
        >"$out/driver.log" 2>&1
    sleep "$SETTLE_SECONDS"  # the last releases reach the game before the window closes
    kill -TERM "$app" 2>/dev/null
    for _ in $(seq 1 300); do
        kill -0 "$app" 2>/dev/null || break
        sleep 0.2
    done
    if kill -0 "$app" 2>/dev/null; then
        echo "did not close within 60 s of SIGTERM" >>"$out/driver.log"
        kill -9 "$app"
    fi
    wait "$app"
    echo $? >"$out/exit"
    exit 0
fi

bin=${1:?usage: window_soak.sh DRIVESIM SECONDS OUTDIR [SEED] [ARGS...]}
seconds=${2:?seconds}
out=${3:?outdir}
seed=${4:-1}
shift $(( $# < 4 ? $# : 4 ))
for tool in xvfb-run xdotool python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "window soak: $tool is not installed: skipped"
        exit 77
    fi
done

# The resident size after this many seconds is the reference; later samples may exceed it by
# at most growth_percent (a leak of a few kilobytes a frame shows within minutes, while caches,
# the glyph atlas and the scenes visited have settled after the first minute). Content loaded
# on first use (a voice clip, a portrait layout) steps the size up once and then holds it; a
# leak is still growing at the end, so growth past the limit fails only while the last minute
# still adds more than settled_percent.
baseline_at=60
growth_percent=10
settled_percent=2
export SETTLE_SECONDS=2

rm -rf "$out"
mkdir -p "$out/data"
bin=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")
export SDL_AUDIODRIVER=dummy DRIVESIM_DATA_DIR="$out/data"
echo "== window soak: $seconds s of random input, seed $seed, $(basename "$bin") $*"
xvfb-run -a -s '-screen 0 1920x1080x24' "$0" --inside "$bin" "$seconds" "$out" "$seed" "$@"

problems=()
status=$(cat "$out/exit" 2>/dev/null || echo none)
cat "$out/driver.log" 2>/dev/null | sed 's/^/    /'
[ "$status" = 0 ] || problems+=("the program ended with status $status")
grep -q '^window_input: [0-9]* actions' "$out/driver.log" ||
    problems+=("the input driver did not finish (see $out/driver.log)")
grep -q 'the program is gone' "$out/driver.log" && problems+=("the program ended before the soak")
grep -q 'no window appeared\|did not close' "$out/driver.log" && problems+=("$(grep -h 'no window\|did not close' "$out/driver.log")")
sanitizer=$(grep -a -c -E 'AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:' "$out/app.log")
[ "$sanitizer" -eq 0 ] || problems+=("$sanitizer sanitizer lines")
errors=$(grep -a -c '^\[error\]' "$out/app.log")
[ "$errors" -eq 0 ] || problems+=("$errors [error] lines, the first: $(grep -a -m1 '^\[error\]' "$out/app.log")")
held=$(grep -a '^Held at exit: ' "$out/app.log" | tail -1)
if [ -z "$held" ]; then
    [ "$status" = 0 ] && problems+=("no \"Held at exit\" line")
elif [ "$held" != "Held at exit: none" ]; then
    problems+=("a stuck press: $held")
fi
if [ "$seconds" -ge $(( baseline_at * 3 / 2 )) ] && [ -s "$out/rss.log" ]; then
    rss=$(awk -v at="$baseline_at" -v pct="$growth_percent" -v settled="$settled_percent" '
        { t[NR] = $1; kb[NR] = $2 }
        $1 >= at && !base { base = $2 }
        base && $2 > top { top = $2 }
        END {
            if (!base) { print "none"; exit }
            # The largest size up to a minute before the end, against the last sample.
            for (i = 1; i <= NR; i++) if (t[i] <= t[NR] - 60 && kb[i] > before) before = kb[i]
            still = before && kb[NR] > before * (100 + settled) / 100
            printf "%d %d %d %d %d\n", base, top, (top > base * (100 + pct) / 100) && still, before, kb[NR]
        }' "$out/rss.log")
    read -r base top grew before last <<<"$rss"
    echo "    resident size after ${baseline_at} s: ${base} kB, largest later: ${top:-?} kB;" \
         "a minute before the end: ${before:-?} kB, at the end: ${last:-?} kB"
    [ "${grew:-0}" = 1 ] && problems+=("the resident size grew from $base kB to $top kB (over $growth_percent %) and was still growing in the last minute ($before kB to $last kB)")
fi
grep -a '^\[warning\]' "$out/app.log" | sort | uniq -c | sort -rn | head -3 | sed 's/^/    warning: /'

if [ ${#problems[@]} -gt 0 ]; then
    printf 'FAIL window soak: %s\n' "${problems[@]}"
    echo "    the log is $out/app.log; the same input again: SOAK_SEED=$seed"
    echo "soak: 0 passed, 1 failed"
    exit 1
fi
echo "soak: 1 passed, 0 failed"
