#!/usr/bin/env bash
# Runs the simulator headless with no frame limit while the game hands control back to the
# host after a few frames: the program must end by itself, with exit 0, through that call.
# Usage: app_return.sh DRIVESIM
set -uo pipefail
drivesim=$1
log=$(mktemp)
trap 'rm -f "$log"' EXIT
timeout 60 "$drivesim" --headless --return-after 5 >"$log" 2>&1
rc=$?
cat "$log"
if [ "$rc" -ne 0 ]; then
    echo "FAIL: drivesim exited with $rc"
    exit 1
fi
if ! grep -q 'handed control back to the host' "$log"; then
    echo "FAIL: drivesim ended without the return call"
    exit 1
fi
