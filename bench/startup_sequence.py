"""MainWindow's start-up sequence with the local lookup service, beside the sum of its parts
measured apart, under the same Wine.

    python3 bench/startup_sequence.py <windows build dir> [runs]

Starts the stand-in lookup service (tests/e2e/lookup_server.py) on 127.0.0.1, makes a fresh
prefix and puts kvbench_startup_sequence.exe (bench/startup_sequence_bench.cpp) with a korvane.ini
naming the service into a folder of it. That program runs OnMainWindowCreated, the whole
sequence, on the runtime of the benchmarks: MainWindow and its controls (and the tray icon with
them) in memory; the web, WMI, the adapter list and host name, the registry (the start-up program
list), the files and korvane.ini real.

The parts, each bare: the sequence's two pages as plain WinHTTP GETs (kvbench_bare_get.exe), the
14 WMI classes of the hardware tree as plain COM connections and enumerations with nothing read
(kvwmiprobe.exe --bare), and the adapter list twice (the sequence asks for it twice) through the
same GetAdaptersInfo call as the runtime. Each program runs `runs` rounds after a warm-up round,
twice over in turn, so that a drift of the machine falls on both sides. Prints the median of the
sequence, of each part and their sum, the ratio sequence / sum against the target (at most 1.10),
and where the sequence's time goes, part by part as the program makes it.

The adapter discovery the sequence starts runs on its worker thread, which the program does not
wait for; in the real program its devcon and ipconfig are processes of their own. Here the
processes capability is in memory, so the worker starts none and costs only its few registry
reads (in a fresh prefix it finds no candidate adapter and stops there), and the benchmark waits
for the worker only after the time of the sequence is taken.
"""

import statistics
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))
sys.path.insert(0, str(Path(__file__).resolve().parent))

import kvharness  # noqa: E402
from lookup_server import LookupServer  # noqa: E402
from lookup import program_folder  # noqa: E402
from sysinfo import KEY_CLASSES, run  # noqa: E402

TARGET = 1.10


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build/win").resolve()
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    program = {}   # column name -> milliseconds, a round each
    fetches = []   # medians of the two bare GETs, in seconds, a turn each
    wmi = []       # milliseconds of the 14 bare WMI queries, a round each
    server = LookupServer()
    try:
        with kvharness.Environment(build, build / "bench-run") as env:
            folder = program_folder(env, server, "kvbench-startup",
                                    ("kvbench_startup_sequence.exe", "kvbench_bare_get.exe"))
            for _ in range(2):
                header, *rows = run(env, folder / "kvbench_startup_sequence.exe", runs)
                for row in rows:
                    for name, ms in zip(header.split(), row.split()):
                        program.setdefault(name, []).append(float(ms))
                fetches.append(float(run(env, folder / "kvbench_bare_get.exe", "127.0.0.1",
                                         server.port, runs)[0].split()[1]))
                wmi += [sum(float(x) for x in line.split())
                        for line in run(env, env.program("kvwmiprobe.exe"), "--bare", runs,
                                        *KEY_CLASSES)]
    finally:
        server.close()

    median = {name: statistics.median(values) for name, values in program.items()}
    parts = [("the two pages (plain WinHTTP GETs)", 1000.0 * statistics.mean(fetches)),
             ("the 14 WMI classes (plain COM, nothing read)", statistics.median(wmi)),
             ("the adapter list x2 (GetAdaptersInfo)", median["adapters_bare"])]
    total = sum(ms for _, ms in parts)
    sequence = median["sequence"]
    ratio = sequence / total

    print(f"{'median of ' + str(len(program['sequence'])) + ' rounds':<50} {'ms':>9}")
    print(f"{'start-up sequence (OnMainWindowCreated)':<50} {sequence:9.2f}")
    for label, ms in parts:
        print(f"{'  ' + label:<50} {ms:9.2f}")
    print(f"{'  sum of the parts':<50} {total:9.2f}")
    print(f"{'ratio sequence / sum (target <= 1.10)':<50} {ratio:9.3f}  "
          f"{'met' if ratio <= TARGET else 'NOT met'}")
    print()
    print("where the sequence's time goes, each step as the program makes it")
    steps = [("the two pages through the web capability", "web"),
             ("the two reads of korvane.ini for their addresses", "settings"),
             ("the 14 hardware queries (QueryHardwareTrait)", "wmi"),
             ("  of which the classes unread, same capability", "wmi_unread"),
             ("the adapter list x2 through the network capability", "adapters"),
             ("the start-up program list (registry)", "startup_items"),
             ("the IP profile list (ipconfig.ini)", "profile_list"),
             ("the host name", "host_name")]
    for label, name in steps:
        print(f"{'  ' + label:<50} {median[name]:9.2f}")
    counted = sum(median[name] for _, name in steps if name != "wmi_unread")
    print(f"{'  the rest (texts, boxes, tree, tray, worker start)':<50} {sequence - counted:9.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
