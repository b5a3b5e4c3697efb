"""The measuring behind bench/startup.sh: kvlaunch.exe starts each program, times it from
CreateProcess to its first visible window and to that window's first answer to a message (the
window painted and the program taking input; QueryPerformanceCounter) and reads its peak
working set once it has settled; the programs take turns, after one run each to warm up. The
target is on the first figure, what the user waits for to see the window."""

import json
import statistics
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))

import kvharness  # noqa: E402

TARGET_RATIO = 1.3


def launch_all(env, programs, runs):
    """Every start's figures, in the order kvlaunch made them."""
    result = env.wine(env.program("kvlaunch.exe"), runs, *programs, timeout=60 + 30 * runs * len(programs))
    return [json.loads(line) for line in result.stdout.decode().splitlines() if line.startswith("{")]


def main(build_dir, runs):
    build_dir = Path(build_dir)
    with kvharness.Environment(build_dir, build_dir / "bench-run") as env:
        programs = [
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

    base_ms, base_answer_ms, base_mb = medians["kvminimal.exe"]
    print(f"\nstart-up under Wine, median of {runs} runs (after one to warm up)\n")
    print(f"{'program':<16}{'start ms':>10}{'x minimal':>11}{'answers ms':>12}{'x minimal':>11}"
          f"{'peak WS MiB':>13}{'x minimal':>11}{'start ms min..max':>20}")
    for name, (ms, answer_ms, mb) in medians.items():
        spread = [s["startMs"] for s in samples[name]]
        print(f"{name:<16}{ms:>10.1f}{ms / base_ms:>11.2f}{answer_ms:>12.1f}"
              f"{answer_ms / base_answer_ms:>11.2f}{mb:>13.1f}{mb / base_mb:>11.2f}"
              f"{f'{min(spread):.0f}..{max(spread):.0f}':>20}")
    ratio = medians["korvane.exe"][0] / base_ms
    verdict = "met" if ratio <= TARGET_RATIO else "NOT met"
    print(f"\ntarget: korvane.exe starts within {TARGET_RATIO}x the minimal program: "
          f"{ratio:.2f}x, {verdict}")


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]))
