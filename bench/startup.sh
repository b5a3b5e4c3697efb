#!/usr/bin/env bash
# Start-up time (until the window is shown, and until it answers a message) and peak working set
# of korvane.exe under Wine, beside its floor (kvfloor.exe: the same window made plainly), the
# smallest window program (kvminimal.exe) and Wine's notepad: medians of N runs and ratios. Run
# by hand; prints a table.
#   bench/startup.sh [windows build dir (build/win)] [runs (9)]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/../scripts/ensure-packages.sh"
exec python3 -B "$here/startup.py" "${1:-$here/../build/win}" "${2:-9}"
