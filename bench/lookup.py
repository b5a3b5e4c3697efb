"""The program's IP lookup beside bare WinHTTP GETs of the same pages, under the same Wine.

    python3 bench/lookup.py <windows build dir> [runs]

Starts the stand-in lookup service (tests/e2e/lookup_server.py) on 127.0.0.1, puts
kvbench_lookup.exe (bench/lookup_bench.cpp) with a korvane.ini naming it, and kvbench_bare_get.exe
(bench/bare_http_get.cpp), into a fresh prefix, and prints the median seconds of one lookup
(LookupIpInfo: the lookup page), of the own-address page followed by the lookup page, and of the
runtime's web fetch alone, for the program and bare, and their ratio (target: at most 1.2).
"""

import shutil
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))

import kvharness  # noqa: E402
from lookup_server import LookupServer  # noqa: E402


def program_folder(env, server, name, programs):
    """A new folder C:\\<name> of the prefix holding copies of the build's `programs` and a
    korvane.ini naming the lookup service `server`; its unix path."""
    folder = env.unix_path("C:\\" + name)
    folder.mkdir(parents=True, exist_ok=True)
    for program in programs:
        shutil.copyfile(env.program(program), folder / program)
    (folder / "korvane.ini").write_bytes(f"[lookup]\r\nhost={server.host}\r\n".encode("gbk"))
    return folder


def run(env, exe, *args):
    result = subprocess.run(["wine", str(exe), *map(str, args)], env=env.env, capture_output=True,
                            timeout=1800)
    if result.returncode != 0:
        sys.stderr.write(result.stderr.decode("utf-8", errors="replace")[-2000:])
        raise SystemExit(f"{exe.name} failed ({result.returncode})")
    return [float(x) for x in result.stdout.split()]


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build/win").resolve()
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    server = LookupServer()
    try:
        with kvharness.Environment(build, build / "bench-run") as env:
            folder = program_folder(env, server, "kvbench-lookup",
                                    ("kvbench_lookup.exe", "kvbench_bare_get.exe"))
            program = run(env, folder / "kvbench_lookup.exe", runs)
            bare = run(env, folder / "kvbench_bare_get.exe", "127.0.0.1", server.port, runs)
    finally:
        server.close()
    print(f"{'median of ' + str(runs):<34} {'program s':>10} {'bare s':>10} {'ratio':>7}")
    for label, p, b in (("lookup page (LookupIpInfo)", program[0], bare[0]),
                        ("own-address page + lookup page", program[1], bare[1]),
                        ("lookup page, web fetch alone", program[2], bare[0])):
        print(f"{label:<34} {p:>10.4f} {b:>10.4f} {p / b:>7.2f}")
    print(f"{'the host read from korvane.ini':<34} {program[3]:>10.4f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
