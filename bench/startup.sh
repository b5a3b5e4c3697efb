#!/usr/bin/env bash
# Start-up time (until the window is shown, and until it answers a message) and peak working set
# of korvane.exe under Wine, beside the smallest window program built the same way
# (kvminimal.exe) and Wine's notepad: medians of N runs and ratios to the smallest program. Run
# by hand; prints a table.
#   bench/startup.sh [windows build dir (build/win)] [runs (9)]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/../scripts/ensure-packages.sh"
exec python3 -B "$here/startup.py" "${1:-$here/../build/win}" "${2:-9}"
