"""The measuring behind bench/startup.sh: kvlaunch.exe starts each program, times it from
CreateProcess to its first visible window and to that window's first answer to a message (the
window painted and the program taking input; QueryPerformanceCounter) and reads its peak
working set once it has settled; the programs take turns, after one run each to warm up.

The yardstick is kvfloor.exe (bench/floor_window.cpp): the same window with every control, made
plainly from the same layout data. The targets: korvane's time until the window is shown, its
time until the window answers and its peak working set, each within 1.1x the floor's (the
medians of one run). The smallest window program and Wine's notepad stand beside them, and
kvfloor_wmi.exe: the floor that then enumerates the hardware tree's 14 WMI classes with plain COM
calls, as korvane's start-up queries them. Wine runs WMI inside the calling process (Windows runs
it in its own service and provider hosts), so that row shows what Wine's WMI alone adds to a
process's working set; korvane's peak working set is also set beside it."""

import json
import statistics
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))

import kvharness  # noqa: E402

TARGET_RATIO = 1.1


def launch_all(env, programs, runs):
    """Every start's figures, in the order kvlaunch made them."""
    result = env.wine(env.program("kvlaunch.exe"), runs, *programs, timeout=60 + 30 * runs * len(programs))
    return [json.loads(line) for line in result.stdout.decode().splitlines() if line.startswith("{")]


def main(build_dir, runs):
    build_dir = Path(build_dir)
    with kvharness.Environment(build_dir, build_dir / "bench-run") as env:
        programs = [
            ("kvfloor.exe", str(env.program("kvfloor.exe"))),
            ("kvfloor_wmi.exe", str(env.program("kvfloor_wmi.exe"))),
            ("kvminimal.exe", str(env.program("kvminimal.exe"))),
            ("korvane.exe", str(env.korvane)),
            ("notepad (Wine)", r"C:\windows\system32\notepad.exe"),
        ]
        names = {program: name for name, program in programs}
        samples = {name: [] for name, _ in programs}
        for figures in launch_all(env, [program for _, program in programs], runs + 1):
            if figures["run"] > 0:
                samples[names[figures["program"]]].append(figures)
        medians = {name: (statistics.median(s["startMs"] for s in runs_),
                          statistics.median(s["answerMs"] for s in runs_),
                          statistics.median(s["peakWorkingSetKb"] for s in runs_) / 1024)
                   for name, runs_ in samples.items()}

    floor = medians["kvfloor.exe"]
    minimal_ms = medians["kvminimal.exe"][0]
    print(f"\nstart-up under Wine, median of {runs} runs (after one to warm up)\n")
    print(f"{'program':<16}{'shown ms':>10}{'x floor':>9}{'x minimal':>11}{'answers ms':>12}"
          f"{'x floor':>9}{'peak WS MiB':>13}{'x floor':>9}{'shown ms min..max':>20}")
    for name, (ms, answer_ms, mb) in medians.items():
        spread = [s["startMs"] for s in samples[name]]
        print(f"{name:<16}{ms:>10.1f}{ms / floor[0]:>9.2f}{ms / minimal_ms:>11.2f}{answer_ms:>12.1f}"
              f"{answer_ms / floor[1]:>9.2f}{mb:>13.1f}{mb / floor[2]:>9.2f}"
              f"{f'{min(spread):.0f}..{max(spread):.0f}':>20}")
    print()
    korvane = medians["korvane.exe"]
    for what, index in (("window shown", 0), ("window answers", 1), ("peak working set", 2)):
        ratio = korvane[index] / floor[index]
        verdict = "met" if ratio <= TARGET_RATIO else "NOT met"
        print(f"target: korvane.exe's {what} within {TARGET_RATIO}x the floor's: "
              f"{ratio:.2f}x, {verdict}")
    with_wmi = medians["kvfloor_wmi.exe"][2]
    print(f"korvane.exe's peak working set beside the floor with Wine's WMI: "
          f"{korvane[2] / with_wmi:.2f}x ({korvane[2]:.1f} MiB against {with_wmi:.1f} MiB)")

if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]))
