#!/usr/bin/env bash
# Runs the real simulator in a window under Xvfb for a few hundred frames and checks that it
# neither crashes nor logs an error, and that its screenshot is a picture (not one colour).
# Usage: app_xvfb.sh DRIVESIM IMAGE_CHECK SCREENSHOT.png [FRAMES]
set -uo pipefail
drivesim=$1 check=$2 shot=$3 frames=${4:-300}
here=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$(dirname "$shot")"
rm -f "$shot"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$here/tools/xvfb.sh" "$drivesim" --frames "$frames" --screenshot "$shot" >"$log" 2>&1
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
echo "screenshot kept at $shot"
