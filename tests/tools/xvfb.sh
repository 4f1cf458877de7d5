#!/usr/bin/env bash
# Runs a command under a virtual X server; exit 77 (skipped) when xvfb-run is not installed.
set -euo pipefail
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed: skipped"
    exit 77
fi
exec xvfb-run -a -s '-screen 0 1280x720x24' "$@"
