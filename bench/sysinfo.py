"""The hardware tree's 14 WMI queries under Wine beside a minimal program's 14 bare ones.

    python3 bench/sysinfo.py <windows build dir> [rounds]

In a fresh prefix, runs kvbench_sysinfo.exe (bench/sysinfo_bench.cpp: QueryHardwareTrait for the
keys 1 to 14 through the real WMI capability, and the same classes through that capability with
no property read) and kvwmiprobe.exe --bare (the same 14 classes, one connection and one
enumeration of every instance each, nothing read), then --connect (the 14 connections alone),
each `rounds` times after a warm-up round, twice over in turn. Prints the median round of each,
the ratio of korvane's to the bare one (target: at most 1.1), and where the time goes: the
connections, the rest of WMI's work, the hand-off of each call to korvane's helper thread, and
the reading of the properties and the building of the replies.
"""

import statistics
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))

import kvharness  # noqa: E402

# The classes of the keys 1 to 14, in key order.
KEY_CLASSES = ["Win32_ComputerSystem", "Win32_baseboard", "Win32_Processor", "Win32_DiskDrive",
               "Win32_PhysicalMedia", "Win32_SoundDevice", "Win32_VideoController", "Win32_BIOS",
               "Win32_LogicalMemoryConfiguration", "Win32_NetworkAdapterConfiguration",
               "Win32_CDROMDrive", "Win32_OperatingSystem", "Win32_CacheMemory",
               "Win32_SystemSlot"]


def run(env, *args):
    result = subprocess.run(["wine", *map(str, args)], env=env.env, capture_output=True,
                            timeout=1800)
    if result.returncode != 0:
        sys.stderr.write(result.stderr.decode("utf-8", errors="replace")[-2000:])
        raise SystemExit(f"{args[0]} failed ({result.returncode})")
    return result.stdout.decode("utf-8", errors="replace").splitlines()


def table(lines):
    """Rows of 14 numbers, a round each."""
    return [[float(x) for x in line.split()] for line in lines]


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build/win").resolve()
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    ours, unread, bare, connect = [], [], [], []
    with kvharness.Environment(build, build / "bench-run") as env:
        # Two turns each, interleaved, so that a drift of the machine falls on both sides.
        for _ in range(2):
            lines = run(env, env.program("kvbench_sysinfo.exe"), rounds)
            ours += table(line[len("round"):] for line in lines if line.startswith("round"))
            unread += table(line[len("unread"):] for line in lines if line.startswith("unread"))
            bare += table(run(env, env.program("kvwmiprobe.exe"), "--bare", rounds, *KEY_CLASSES))
            connect += table(run(env, env.program("kvwmiprobe.exe"), "--connect", rounds,
                                 *KEY_CLASSES))
    total = lambda rows: statistics.median(sum(row) for row in rows)  # noqa: E731
    korvane, yardstick, connections = total(ours), total(bare), total(connect)

    print(f"{'14 queries, median of ' + str(len(ours)) + ' rounds':<44} {'ms':>9}")
    print(f"{'korvane (QueryHardwareTrait 1..14)':<44} {korvane:9.2f}")
    print(f"{'bare program (connect + enumerate)':<44} {yardstick:9.2f}")
    print(f"{'ratio (target <= 1.1)':<44} {korvane / yardstick:9.3f}")
    print()
    print("where the bare program's time goes")
    print(f"{'  the 14 connections':<44} {connections:9.2f}")
    print(f"{'  the 14 enumerations':<44} {yardstick - connections:9.2f}")
    # Two of Wine's classes take hundreds of milliseconds and vary by tens from round to round;
    # korvane's own part is measured on the other keys, where WMI's own work does not drown it.
    column = lambda rows, i: statistics.median(row[i] for row in rows)  # noqa: E731
    quick = [i for i in range(len(KEY_CLASSES)) if column(bare, i) < 50]
    own = lambda rows: sum(column(rows, i) for i in quick)  # noqa: E731
    print(f"korvane's own part, over the {len(quick)} keys whose bare query takes under 50 ms")
    print(f"{'  their bare queries':<44} {own(bare):9.2f}")
    print(f"{'  hand-off to the helper thread, waiting':<44} {own(unread) - own(bare):9.2f}")
    print(f"{'  properties read, replies built':<44} {own(ours) - own(unread):9.2f}")
    print()
    print(f"{'per key, median of one query':<40} {'korvane':>9} {'unread':>9} {'bare':>9} "
          f"{'connect':>9}")
    for i, class_name in enumerate(KEY_CLASSES):
        print(f"  {i + 1:>2} {class_name:<35} {column(ours, i):9.3f} {column(unread, i):9.3f} "
              f"{column(bare, i):9.3f} {column(connect, i):9.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
