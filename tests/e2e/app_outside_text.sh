#!/usr/bin/env bash
# Text from outside (the launch string, an unknown option) must not forge or break log lines:
# every output line stays valid UTF-8 and none of the forged "[error]" lines appears.
# Usage: app_outside_text.sh DRIVESIM
set -uo pipefail
drivesim=$1
log=$(mktemp)
trap 'rm -f "$log"' EXIT
fail=0
check() {
    if grep -q '^\[error\] forged' "$log"; then
        echo "FAIL ($1): a forged line reached the log"; fail=1
    fi
    if ! iconv -f UTF-8 -t UTF-8 "$log" >/dev/null 2>&1; then
        echo "FAIL ($1): the log is not UTF-8"; fail=1
    fi
    cat "$log"
}
timeout 60 "$drivesim" --headless --frames 2 --launch $'u|id|3|a\n[error] forged\xff' >"$log" 2>&1
check launch
timeout 60 "$drivesim" $'--x\n[error] forged\xfe' >"$log" 2>&1
check option
exit $fail
