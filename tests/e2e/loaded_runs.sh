#!/usr/bin/env bash
# The end-to-end suite on a loaded machine: RUNS runs of the whole suite one after another,
# while a second copy of the suite runs beside them over and over (its own prefix folder and
# Xvfb display) and HOGS processes keep a processor busy each.
#   tests/e2e/loaded_runs.sh <windows build dir> [RUNS (3)] [HOGS (12)] [-k PATTERN]...
# Prints each run's time and last line ("N passed, N failed"); exits non-zero when one of the
# RUNS failed. The logs are in <build dir>/e2e-loaded/: run-N.log, and beside.log for the copy
# beside them (whose results are only load, not counted).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [[ $# -lt 1 || ! -d "$1" ]]; then
  echo "usage: $0 <windows build dir> [RUNS] [HOGS] [-k PATTERN]..." >&2
  exit 2
fi
build="$(cd "$1" && pwd)"
shift
runs=3 hogs=12
if [[ $# -gt 0 && "$1" != -* ]]; then runs=$1; shift; fi
if [[ $# -gt 0 && "$1" != -* ]]; then hogs=$1; shift; fi
logs="$build/e2e-loaded"
mkdir -p "$logs"

"$here/../../scripts/ensure-packages.sh"

started=()
stop_all() {
  local pid
  for pid in "${started[@]}"; do
    kill -TERM -- "-$pid" 2>/dev/null || true
  done
  # Until every process of each group has ended (the copy beside takes its environment down
  # first), two minutes at most.
  for pid in "${started[@]}"; do
    for ((tries = 0; tries < 600; tries++)); do
      kill -0 -- "-$pid" 2>/dev/null || break
      sleep 0.2
    done
  done
}
trap stop_all EXIT

for ((i = 0; i < hogs; i++)); do
  setsid bash -c 'while :; do :; done' &
  started+=("$!")
done

# The copy beside: the same suite, again and again, with its prefix in a folder of its own.
setsid bash -c 'while :; do python3 -B "$0/run_tests.py" "$1" --run-dir "$1/e2e-run-beside" "${@:2}"; done' \
  "$here" "$build" "$@" >"$logs/beside.log" 2>&1 &
started+=("$!")

echo "loaded runs: $runs runs of the suite beside a second copy and $hogs processor hogs"
failed=0
for ((run = 1; run <= runs; run++)); do
  begin=$(date +%s)
  status=0
  python3 -B "$here/run_tests.py" "$build" --run-dir "$build/e2e-run-loaded" "$@" \
    >"$logs/run-$run.log" 2>&1 || status=$?
  last="$(tail -n 1 "$logs/run-$run.log")"
  echo "run $run: $(($(date +%s) - begin)) s, exit code $status: $last"
  [[ $status -eq 0 ]] || failed=1
done
echo "the copy beside finished $(grep -c ' passed, ' "$logs/beside.log" || true) runs meanwhile (see $logs/beside.log)"
exit $failed
