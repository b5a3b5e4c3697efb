"""The junk cleanup under Wine beside "cmd /c del" on the same files.

    python3 bench/junk_cleanup.py <windows build dir>

Copies kvbench_junk.exe (bench/junk_cleanup_bench.cpp) into C:\\kvbench of a fresh prefix and runs
it there; it prints, for 100, 1000 and 10000 files that four patterns of filelist.edb match, the
median time of CleanJunkFiles and of "cmd /c del" with the same four patterns (its start
included), their ratio, the time per file (constant when the time grows linearly), then the
same search and removals without the test of each removed name's existence, and the search
alone.
"""

import shutil
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))

import kvharness  # noqa: E402


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build/win").resolve()
    with kvharness.Environment(build, build / "bench-run") as env:
        folder = env.unix_path(r"C:\kvbench")
        folder.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(env.program("kvbench_junk.exe"), folder / "kvbench_junk.exe")
        result = subprocess.run(["wine", r"C:\kvbench\kvbench_junk.exe"], env=env.env,
                                capture_output=True, timeout=3600)
        sys.stdout.write(result.stdout.decode("utf-8", errors="replace"))
        sys.stderr.write(result.stderr.decode("utf-8", errors="replace")[-2000:])
        return result.returncode


if __name__ == "__main__":
    sys.exit(main())
