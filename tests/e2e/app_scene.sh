#!/usr/bin/env bash
# Opens one scene by name, headless, for 200 frames: the program must end with exit 0 and log
# no error.
# Usage: app_scene.sh DRIVESIM SCENE
set -uo pipefail
drivesim=$1 scene=$2
log=$(mktemp)
trap 'rm -f "$log"' EXIT
timeout 120 "$drivesim" --headless --scene "$scene" --frames 200 >"$log" 2>&1
rc=$?
tail -n 20 "$log"
if [ "$rc" -ne 0 ]; then
    echo "FAIL: drivesim --scene $scene exited with $rc"
    exit 1
fi
if grep -qE '^\[error\]|ERROR: (Address|Leak)Sanitizer|runtime error:' "$log"; then
    echo "FAIL: drivesim --scene $scene logged an error"
    exit 1
fi
