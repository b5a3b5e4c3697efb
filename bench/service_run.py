"""The service run of 开始优化 under Wine beside the bare cost of the sc runs it makes.

    python3 bench/service_run.py [windows build dir (build/win)] [runs (5)]

In a fresh prefix with a stand-in sc first on the search path (it logs its command line and ends):

- the run's time: korvane.exe on the page 系统服务优化, from the click on 开始优化 until the closing
  message box shows, against the time kvbareruns.exe (bench/bare_runs.cpp, a minimal program)
  takes for 130 hidden, waited-for runs of the same stand-in; medians of `runs`, and their ratio
  (target: at most 1.1);
- the repaint between entries: with the stand-in taking 100 ms a call, screenshots of 列表框2 every
  half second of the run; the share of dark (text) pixels in the box must grow from shot to shot
  while the lines come in, which only happens when the window is repainted during the run.
"""

import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))

import kvharness  # noqa: E402
import layout_source  # noqa: E402

CAPTION = "KorvaneV3.0"
STEPS = 130
SERVICE_PAGE = 3


def dark_share(env, rect, folder, n):
    """The share of dark pixels inside rect (x, y, w, h) of the screen."""
    shot = Path(folder) / f"shot{n}.png"
    x, y, w, h = rect
    subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", str(shot)],
                   env=env.env, check=True, timeout=60)
    mean = subprocess.run(["convert", str(shot), "-colorspace", "Gray", "-threshold", "50%",
                           "-format", "%[fx:mean]", "info:"], capture_output=True, text=True,
                          check=True, timeout=60).stdout
    return 1.0 - float(mean)


def korvane_run(env, d, ids, screenshots=None):
    """One run: seconds from the click until the closing message; with `screenshots` a folder,
    also the dark shares of the list box during it."""
    env.clear_tool_calls()
    shares = []
    started = time.perf_counter()
    if screenshots is None:
        result = d.click(ids["按钮9"], wait_ms=600000)
        took = time.perf_counter() - started
        box = result["msgbox"]
    else:
        d.click(ids["按钮9"], wait_ms=100)
        rect = d.info(ids["列表框2"])["rect"]
        n = 0
        while len(env.tool_calls("sc")) < STEPS:
            shares.append(dark_share(env, rect, screenshots, n))
            n += 1
            time.sleep(0.5)
        box = d.msgbox(600000)
        took = time.perf_counter() - started
    calls = len(env.tool_calls("sc"))
    d.answer("ok")
    if calls != STEPS or box is None:
        raise RuntimeError(f"the run made {calls} sc calls; message {box}")
    return took, shares


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build/win").resolve()
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    layout = layout_source.load()
    ids = {name: layout.control(name).id for name in ("功能选择夹", "列表框2", "按钮9")}
    with kvharness.Environment(build, build / "bench-run") as env:
        env.stand_in("sc")
        d = env.driver()
        d.start(env.korvane)
        d.wait_window(CAPTION)
        d.select(ids["功能选择夹"], SERVICE_PAGE)
        def bare_run():
            result = subprocess.run(["wine", str(env.program("kvbareruns.exe")), str(STEPS), "sc",
                                     "config", "Alerter", "start=", "disabled"], env=env.env,
                                    capture_output=True, text=True, timeout=1800, check=True)
            return float(result.stdout.split()[-1])

        korvane_run(env, d, ids)  # warm: the stand-in, and the list box's first pages
        bare_run()
        # Taken in turns, so that the machine's other load falls on both alike.
        program, bare = [], []
        for _ in range(runs):
            program.append(korvane_run(env, d, ids)[0])
            bare.append(bare_run())

        env.set_stand_in_answer("sc", hang_ms=100)
        d.kill()
        d.start(env.korvane)
        d.wait_window(CAPTION)
        d.select(ids["功能选择夹"], SERVICE_PAGE)
        with tempfile.TemporaryDirectory() as folder:
            _, shares = korvane_run(env, d, ids, screenshots=folder)
        d.kill()
        d.close()

    run_s, bare_s = statistics.median(program), statistics.median(bare)
    print(f"{'':34} {'median s':>9}  runs")
    print(f"{'korvane: click to closing message':34} {run_s:9.3f}  " + " ".join(f"{t:.3f}" for t in program))
    print(f"{'kvbareruns: 130 bare sc runs':34} {bare_s:9.3f}  " + " ".join(f"{t:.3f}" for t in bare))
    print(f"ratio {run_s / bare_s:.3f} (target: at most 1.1)")
    growing = sum(1 for a, b in zip(shares, shares[1:]) if b > a + 1e-4)
    print("dark share of 列表框2 every 0.5 s of a slow run: " + " ".join(f"{s:.4f}" for s in shares))
    print(f"grew between {growing} of {max(len(shares) - 1, 0)} pairs of shots "
          f"({'repainted during the run' if growing >= 3 else 'NOT repainted during the run'})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
