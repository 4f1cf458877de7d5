#!/usr/bin/env bash
# Runs a command under a virtual X server; exit 77 (skipped) when xvfb-run is not installed.
# Under LeakSanitizer the leak check at exit sometimes crashes in the sanitizer itself while it
# stops the GL driver's worker threads ("Tracer caught signal", "LeakSanitizer has encountered
# a fatal error"): that says nothing about the program, so such a run is tried again, at most
# twice. Leak reports and every other failure count at once.
set -uo pipefail
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed: skipped"
    exit 77
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for attempt in 1 2 3; do
    xvfb-run -a -s '-screen 0 1280x720x24' "$@" >"$log" 2>&1
    rc=$?
    cat "$log"
    if [ "$rc" -eq 0 ] || ! grep -q 'LeakSanitizer has encountered a fatal error' "$log" ||
        grep -q 'ERROR: LeakSanitizer: detected memory leaks' "$log"; then
        exit "$rc"
    fi
    echo "xvfb.sh: LeakSanitizer itself crashed at exit (attempt $attempt); running again"
done
exit "$rc"
