#!/usr/bin/env bash
# The scene names the desktop host knows: --help lists each development scene with its keys,
# and an unknown --scene name lists every scene and ends the program with exit 2.
# Usage: app_scene_list.sh DRIVESIM SCENE...
set -uo pipefail
drivesim=$1
shift
log=$(mktemp)
trap 'rm -f "$log"' EXIT
fail=0
timeout 60 "$drivesim" --help >"$log" 2>&1
rc=$?
cat "$log"
[ "$rc" -eq 0 ] || { echo "FAIL: --help exited with $rc"; fail=1; }
for scene in "$@"; do
    grep -qE "^  $scene " "$log" || { echo "FAIL: --help does not list $scene"; fail=1; }
done
grep -q -- '--dev' "$log" || { echo "FAIL: --help does not name --dev"; fail=1; }

timeout 60 "$drivesim" --headless --frames 2 --scene NoSuchScene >"$log" 2>&1
rc=$?
cat "$log"
[ "$rc" -eq 2 ] || { echo "FAIL: an unknown scene exited with $rc, not 2"; fail=1; }
for scene in Main "$@"; do
    grep -qE "the scenes are:.* $scene( |$)" "$log" || { echo "FAIL: $scene is not listed"; fail=1; }
done
exit $fail
