"""Saving one IP profile into an ipconfig.ini of 10, 100 and 1,000 profiles, and listing them,
through the real profile files under Wine.

    python3 bench/profiles.py <windows build dir> [runs]

Runs kvbench_profiles.exe (bench/profiles_bench.cpp) once per size, each in its own process so
that its peak working set is its own, and prints per size: the file's bytes, the median seconds
of a save under a new name and under an existing name, of a relist, the peak working set before
and after the timed runs, and the relist time per profile. The goal is linear growth: a save costs
six whole-file rewrites (each a new file beside the old, flushed, then moved over it), so its
fixed cost under Wine dominates up to 1,000 profiles; the relist grows with the file.
"""

import shutil
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))

import kvharness  # noqa: E402


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build/win").resolve()
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 21
    rows = []
    with kvharness.Environment(build, build / "bench-run") as env:
        folder = env.unix_path(r"C:\kvbench-profiles")
        folder.mkdir(parents=True, exist_ok=True)
        exe = folder / "kvbench_profiles.exe"
        shutil.copyfile(env.program("kvbench_profiles.exe"), exe)
        for n in (10, 100, 1000):
            result = subprocess.run(["wine", str(exe), str(n), str(runs)], env=env.env,
                                    capture_output=True, timeout=1800)
            if result.returncode != 0:
                sys.stderr.write(result.stderr.decode("utf-8", errors="replace")[-2000:])
                return 1
            rows.append(result.stdout.decode("ascii").split())
    print(f"{'profiles':>8} {'file KB':>8} {'save new ms':>12} {'save old ms':>12} {'relist ms':>10}"
          f" {'peak MB before':>15} {'peak MB after':>14} {'relist us/profile':>18}")
    for n, size, new, old, relist, before, after in rows:
        n = int(n)
        kb = int(size) / 1024
        print(f"{n:>8} {kb:>8.1f} {float(new) * 1e3:>12.3f} {float(old) * 1e3:>12.3f}"
              f" {float(relist) * 1e3:>10.3f} {int(before) / 2**20:>15.1f} {int(after) / 2**20:>14.1f}"
              f" {float(relist) * 1e6 / n:>18.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
