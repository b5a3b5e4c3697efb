#!/usr/bin/env bash
# The end-to-end tests: korvane.exe in a fresh Wine prefix on its own Xvfb display, driven from
# outside by kvdriver.exe as a user drives it.
#   tests/e2e/run.sh <windows build dir> [-k PATTERN]...
# The build dir holds korvane.exe and e2e/ (kvdriver.exe and the other test programs), built
# with all targets. Exits non-zero when a test fails; ends with "N passed, N failed".
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [[ $# -lt 1 || ! -d "$1" ]]; then
  echo "usage: $0 <windows build dir> [-k PATTERN]..." >&2
  exit 2
fi

# Wine, Xvfb, ImageMagick, the CJK font and the zh_CN.UTF-8 locale (quick when present).
"$here/../../scripts/ensure-packages.sh"

exec python3 -B "$here/run_tests.py" "$@"
