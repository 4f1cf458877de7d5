#!/usr/bin/env bash
# Runs the simulator headless with no frame limit and has the desktop host press the menu's
# back button after a few frames: the press must reach the host's return call and end the
# program by itself, with exit 0.
# Usage: app_return.sh DRIVESIM
set -uo pipefail
drivesim=$1
log=$(mktemp)
data=$(mktemp -d)
trap 'rm -rf "$log" "$data"' EXIT
DRIVESIM_DATA_DIR=$data timeout 60 "$drivesim" --headless --return-after 5 >"$log" 2>&1
rc=$?
cat "$log"
if [ "$rc" -ne 0 ]; then
    echo "FAIL: drivesim exited with $rc"
    exit 1
fi
for line in 'Pressing the menu.s back button after frame 5' 'Back Button Pressed' \
            'handed control back to the host \(False\)'; do
    if ! grep -qE "$line" "$log"; then
        echo "FAIL: no line matching '$line'"
        exit 1
    fi
done
