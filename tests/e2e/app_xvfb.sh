#!/usr/bin/env bash
# Runs the real simulator in a window under Xvfb for a few hundred frames and checks that it
# neither crashes nor logs an error, and that its screenshot is a picture (not one colour). It
# runs on a data directory of its own, with CONFIG as its Config.txt when one is given ("-" for
# none); further arguments go to drivesim.
# Usage: app_xvfb.sh DRIVESIM IMAGE_CHECK SCREENSHOT.png [FRAMES [CONFIG [ARGS...]]]
set -uo pipefail
drivesim=$1 check=$2 shot=$3 frames=${4:-300} config=${5:--}
shift $(( $# < 5 ? $# : 5 ))
here=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$(dirname "$shot")"
rm -f "$shot"
log=$(mktemp)
data=$(mktemp -d)
trap 'rm -rf "$log" "$data"' EXIT
[ "$config" != "-" ] && cp "$config" "$data/Config.txt"
DRIVESIM_DATA_DIR=$data "$here/tools/xvfb.sh" "$drivesim" --frames "$frames" --screenshot "$shot" "$@" >"$log" 2>&1
rc=$?
cat "$log"
[ "$rc" -eq 77 ] && exit 77
if [ "$rc" -ne 0 ]; then
    echo "FAIL: drivesim exited with $rc"
    exit 1
fi
if grep -qE '^\[error\]|ERROR: (Address|Leak)Sanitizer|runtime error:' "$log"; then
    echo "FAIL: drivesim logged an error"
    exit 1
fi
"$check" "$shot" || { echo "FAIL: the screenshot is blank"; exit 1; }
# A settings file asking for portrait must turn the window.
if [ "$config" != "-" ] && grep -q '^isPortrait=True' "$config"; then
    size=$(sed -n 's/^Screenshot \([0-9]*x[0-9]*\) written.*/\1/p' "$log")
    if [ "${size%x*}" -ge "${size#*x}" ]; then
        echo "FAIL: the screenshot is $size, not portrait"
        exit 1
    fi
fi
echo "screenshot kept at $shot"
