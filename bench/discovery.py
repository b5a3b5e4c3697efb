"""Adapter discovery under Wine beside the command runs it makes.

    python3 bench/discovery.py <windows build dir>

Runs kvbench_discovery.exe (bench/discovery_bench.cpp) in a fresh prefix with the stand-in devcon
first on the search path, and prints its table: the median time of a discovery over 1, 4 and 16
candidates, the median time of the same devcon find and ipconfig runs made bare, their ratio
(target: at most 1.2) and the time per candidate (target: about constant).
"""

import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))

import kvharness  # noqa: E402

DEVCON_FIND = "PCI\\VEN_8086&DEV_100E\\3&1: Bench Adapter\r\n1 matching device(s) found.\r\n"


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build/win").resolve()
    with kvharness.Environment(build, build / "bench-run") as env:
        env.stand_in("devcon", DEVCON_FIND)
        result = subprocess.run(["wine", str(env.program("kvbench_discovery.exe"))], env=env.env,
                                capture_output=True, timeout=1800)
        sys.stdout.write(result.stdout.decode("utf-8", errors="replace"))
        sys.stderr.write(result.stderr.decode("utf-8", errors="replace")[-2000:])
        return result.returncode


if __name__ == "__main__":
    sys.exit(main())
