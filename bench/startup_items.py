"""Refreshing the start-up list under Wine beside a minimal program doing the same work.

    python3 bench/startup_items.py <windows build dir>

Runs kvbench_startup_items.exe (bench/startup_items_bench.cpp) in a fresh prefix on a virtual
display and prints its table: for 10, 100, 1000 and 2000 values in each Run key, the median time
of RefreshStartupItems on the real backend and of a minimal program that enumerates the same keys
with RegEnumValueA and fills a list view with the same rows, their ratio (target at 1000 values:
at most 1.3) and the time per row (how the time grows).
"""

import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))

import kvharness  # noqa: E402


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build/win").resolve()
    with kvharness.Environment(build, build / "bench-run") as env:
        result = subprocess.run(["wine", str(env.program("kvbench_startup_items.exe"))],
                                env=env.env, capture_output=True, timeout=1800)
        sys.stdout.write(result.stdout.decode("utf-8", errors="replace"))
        sys.stderr.write(result.stderr.decode("utf-8", errors="replace")[-2000:])
        return result.returncode


if __name__ == "__main__":
    sys.exit(main())
