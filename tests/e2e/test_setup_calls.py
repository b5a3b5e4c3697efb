"""The harness's own calls (Wine's reg, wineboot, wineserver, the prefix script) have time limits:
one that hangs or fails is ended with what it started, made once more after the prefix's server
has been restarted, and a second fault is one error that names the call. Fake commands stand in
for Wine here."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

import kvharness

# Hangs (sleeps long) or fails (exit code 3) for as many calls as `faults` says, then prints "ok".
# With a pid file it first starts a child that sleeps as long and writes the child's pid there.
FLAKY = textwrap.dedent("""\
    import os, subprocess, sys, time
    count_file, faults, kind = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    calls = int(open(count_file).read()) if os.path.exists(count_file) else 0
    open(count_file, "w").write(str(calls + 1))
    if calls < faults:
        if len(sys.argv) > 4:
            child = subprocess.Popen([sys.executable, "-c", "import time; time.sleep(120)"])
            open(sys.argv[4], "w").write(str(child.pid))
        if kind == "hang":
            time.sleep(120)
        sys.stderr.write("no server\\n")
        sys.exit(3)
    print("ok")
""")


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    # A child that was killed but not yet reaped by its (killed) parent counts as gone.
    try:
        return Path(f"/proc/{pid}/stat").read_text().split(") ")[-1][0] != "Z"
    except FileNotFoundError:
        return False


class BoundedCallTest(unittest.TestCase):
    def setUp(self):
        self.dir = Path(tempfile.mkdtemp(prefix="kvsetup-"))
        self.addCleanup(subprocess.run, ["rm", "-rf", str(self.dir)])
        (self.dir / "flaky.py").write_text(FLAKY)
        self.restarts = []

    def call(self, faults, kind, retry_failure=True, pid_file=None):
        argv = [sys.executable, self.dir / "flaky.py", self.dir / "count", faults, kind]
        if pid_file:
            argv.append(pid_file)
        return kvharness.run_bounded(argv, dict(os.environ), 1.5,
                                     lambda: self.restarts.append("restart"),
                                     what="wine reg add X", retry_failure=retry_failure)

    def calls(self):
        return int((self.dir / "count").read_text())

    def test_a_call_that_faults_once_is_made_again_after_a_restart(self):
        for kind in ("hang", "fail"):
            with self.subTest(kind):
                (self.dir / "count").unlink(missing_ok=True)
                self.restarts.clear()
                result = self.call(1, kind)
                self.assertEqual((result.returncode, result.stdout), (0, b"ok\n"))
                self.assertEqual((self.calls(), self.restarts), (2, ["restart"]))

    def test_a_call_that_faults_twice_is_one_error_naming_it(self):
        cases = [("hang", "set-up: wine reg add X timed out after 1.5 s, the second time after "
                          "the prefix's server was restarted"),
                 ("fail", "set-up: wine reg add X failed (exit code 3): no server, the second "
                          "time after the prefix's server was restarted")]
        for kind, message in cases:
            with self.subTest(kind):
                (self.dir / "count").unlink(missing_ok=True)
                self.restarts.clear()
                with self.assertRaises(kvharness.SetUpError) as raised:
                    self.call(2, kind)
                self.assertEqual(str(raised.exception), message)
                self.assertEqual((self.calls(), self.restarts), (2, ["restart"]))

    def test_without_a_restart_a_hang_is_the_callers_failure(self):
        argv = [sys.executable, self.dir / "flaky.py", self.dir / "count", 1, "hang"]
        with self.assertRaises(AssertionError) as raised:
            kvharness.run_bounded(argv, dict(os.environ), 1.5, None, what="wine kvwmilimit.exe")
        self.assertNotIsInstance(raised.exception, kvharness.SetUpError)
        self.assertEqual(str(raised.exception), "wine kvwmilimit.exe timed out after 1.5 s")
        self.assertEqual(self.calls(), 1)

    def test_a_failure_is_the_callers_when_only_hangs_are_retried(self):
        result = self.call(1, "fail", retry_failure=False)
        self.assertEqual((result.returncode, result.stderr), (3, b"no server\n"))
        self.assertEqual((self.calls(), self.restarts), (1, []))

    def test_what_a_hung_call_started_is_ended_with_it(self):
        pid_file = self.dir / "child.pid"
        self.call(1, "hang", pid_file=pid_file)
        child = int(pid_file.read_text())
        self.addCleanup(lambda: alive(child) and os.kill(child, 9))
        self.assertTrue(kvharness.wait_until(lambda: not alive(child), timeout=10),
                        "the hung call's child still runs")


# Stand-ins for Wine's programs for scripts/wine-prefix.sh: each logs its words; `wine reg import`
# copies the file it imports beside the log, and hangs for as many calls as import-hangs says.
FAKE_WINE = textwrap.dedent("""\
    #!/usr/bin/env bash
    echo "$(basename "$0") $*" >>"$KV_FAKE_DIR/calls"
    if [[ "$(basename "$0")" == wine && "$1 $2" == "reg import" ]]; then
      unix="${3#Z:}"; cp "${unix//\\\\//}" "$KV_FAKE_DIR/imported.reg"
      n=$(cat "$KV_FAKE_DIR/import-hangs"); echo $((n - 1)) >"$KV_FAKE_DIR/import-hangs"
      if (( n > 0 )); then sleep 120; fi
    fi
    exit 0
""")


class PrefixScriptTest(unittest.TestCase):
    def setUp(self):
        self.dir = Path(tempfile.mkdtemp(prefix="kvprefix-"))
        self.addCleanup(subprocess.run, ["rm", "-rf", str(self.dir)])
        bin_dir = self.dir / "bin"
        bin_dir.mkdir()
        for name in ("wine", "wineboot", "wineserver"):
            (bin_dir / name).write_text(FAKE_WINE)
            (bin_dir / name).chmod(0o755)
        self.extra = self.dir / "extra.reg"
        self.extra.write_text("[HKEY_CURRENT_USER\\Software\\甲]\n\"名\"=\"值\"\n", encoding="utf-8")
        self.env = dict(os.environ, PATH=f"{bin_dir}:{os.environ['PATH']}",
                        KV_FAKE_DIR=str(self.dir), KV_PREFIX_LIMIT_S="2")

    def make(self, import_hangs):
        (self.dir / "import-hangs").write_text(str(import_hangs))
        return subprocess.run(["bash", kvharness.REPO / "scripts" / "wine-prefix.sh",
                               self.dir / "prefix", self.extra], env=self.env,
                              capture_output=True, text=True, timeout=120)

    def calls(self):
        return [line.split(" Z:")[0] for line in (self.dir / "calls").read_text().splitlines()]

    def test_all_settings_are_one_import(self):
        result = self.make(0)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.calls(), ["wineboot -i", "wineserver -w", "wine reg import",
                                        "wineserver -w"])
        imported = (self.dir / "imported.reg").read_bytes().decode("utf-16")
        for line in ('"宋体"="WenQuanYi Micro Hei"', '"Decorated"="N"',
                     "[HKEY_CURRENT_USER\\Software\\甲]", '"名"="值"'):
            self.assertIn(line + "\r\n", imported)

    def test_an_import_that_hangs_once_is_made_again_after_a_restart(self):
        result = self.make(1)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.calls(), ["wineboot -i", "wineserver -w", "wine reg import",
                                        "wineserver -k", "wine reg import", "wineserver -w"])
        self.assertTrue((self.dir / "prefix" / "korvane-prefix.ok").exists())

    def test_an_import_that_hangs_twice_ends_the_set_up_naming_it(self):
        result = self.make(2)
        self.assertEqual(result.returncode, 1)
        self.assertRegex(result.stderr.strip(),
                         r"^set-up: wine reg import Z:\\.*korvane-prefix\.reg timed out after 2 s, "
                         r"the second time after the prefix's server was restarted$")
        self.assertFalse((self.dir / "prefix" / "korvane-prefix.ok").exists())
        # The harness reports it as that one line.
        with self.assertRaisesRegex(kvharness.SetUpError, r"^set-up: wine reg import .* 2 s"):
            (self.dir / "import-hangs").write_text("2")
            kvharness.make_prefix(self.dir / "prefix", self.env, self.extra)


if __name__ == "__main__":
    unittest.main()
