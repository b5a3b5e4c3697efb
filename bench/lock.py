"""The lock under Wine: allocations of the lock screen's timer handlers per tick, and the lock's
keyboard hook beside an empty low-level hook.

    python3 bench/lock.py <windows build dir>

Runs kvbench_lock.exe (bench/lock_bench.cpp) in a fresh prefix on a display of its own and prints
its figures: the allocations of OnClipTimer and KeepLockScreenOnTop over 1,000 ticks each
(target: 0), the time per key event (SendInput to the hook's answer) of the lock's hook and of an
empty hook, for a key passed and for a key swallowed, their ratio, and the procedure's own time.
"""

import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))

import kvharness  # noqa: E402


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build/win").resolve()
    with kvharness.Environment(build, build / "bench-run") as env:
        result = subprocess.run(["wine", str(env.program("kvbench_lock.exe"))], env=env.env,
                                capture_output=True, timeout=600)
        sys.stdout.write(result.stdout.decode("utf-8", errors="replace"))
        sys.stderr.write(result.stderr.decode("utf-8", errors="replace")[-2000:])
        return result.returncode


if __name__ == "__main__":
    sys.exit(main())
