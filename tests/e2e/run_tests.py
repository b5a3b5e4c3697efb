"""Runs the end-to-end tests (tests/e2e/test_*.py) in one fresh environment.

    python3 tests/e2e/run_tests.py <windows build dir> [--run-dir DIR] [-k PATTERN]...

Exits non-zero when a test fails or the environment cannot be made; the last line is
"N passed, N failed". The prefix is a new folder in the run directory (<build>/e2e-run, or
--run-dir, or KV_E2E_RUN_DIR), so runs beside each other each have their own. KV_E2E_KEEP=1
keeps the Wine prefix for a look.
"""

import argparse
import os
import signal
import sys
import time
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import kvharness  # noqa: E402

RUN_TIMEOUT_S = 45 * 60


class _Timeout(KeyboardInterrupt):
    """Stops the run as an interrupt does: unittest records other exceptions and goes on."""


# Stops that came while the environment was being taken down.
_deferred_stops = []


def _stop(stop):
    # Stopped while the environment is taken down, the run stops once it is down: else its
    # display and prefix would be left behind.
    if kvharness.closing():
        _deferred_stops.append(stop)
        return
    raise stop


def _on_alarm(signum, frame):
    _stop(_Timeout(f"the end-to-end run took more than {RUN_TIMEOUT_S} s"))


def _on_term(signum, frame):
    _stop(KeyboardInterrupt("interrupted"))


def _id_of(test):
    """A test's id, even when the test class hides id() (a class attribute named "id")."""
    try:
        if isinstance(test, unittest.TestCase):
            return unittest.TestCase.id(test)
        return str(test.id())
    except Exception:  # noqa: BLE001 - an id is only for the count
        return repr(test)


def _guarded(report):
    """A fault in reporting one test (a test that breaks what the printer calls) is shown and
    counted as that test's failure; the run goes on."""

    def guarded(self, test, *args):
        try:
            report(self, test, *args)
        except Exception as fault:  # noqa: BLE001
            self.failed_ids.add(_id_of(test))
            self.stream.write(f"\ne2e: reporting {_id_of(test)} failed: {fault!r}\n")
    return guarded


class _Result(unittest.TextTestResult):
    """Also keeps the ids of the failed tests: a test counts once however many of its subtests
    failed, and a class whose set-up failed counts as one."""

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.failed_ids = set()
        self._started = time.monotonic()

    @_guarded
    def addFailure(self, test, err):
        self.failed_ids.add(_id_of(test))
        super().addFailure(test, err)

    @_guarded
    def addError(self, test, err):
        self.failed_ids.add(_id_of(test))
        super().addError(test, err)

    @_guarded
    def addSubTest(self, test, subtest, err):
        if err is not None:
            self.failed_ids.add(_id_of(test))
        super().addSubTest(test, subtest, err)

    @_guarded
    def addUnexpectedSuccess(self, test):
        self.failed_ids.add(_id_of(test))
        super().addUnexpectedSuccess(test)

    def _exc_info_to_string(self, err, test):
        # A call of the harness that failed is reported as that call, not as a traceback.
        if err[0] is not None and issubclass(err[0], kvharness.SetUpError):
            return f"{err[1]}\n"
        return super()._exc_info_to_string(err, test)

    @_guarded
    def startTest(self, test):
        self._started = time.monotonic()
        super().startTest(test)

    @_guarded
    def addSuccess(self, test):
        super().addSuccess(test)
        self.stream.write(f"  ({time.monotonic() - self._started:.1f} s)\n")

    def printErrors(self):
        try:
            super().printErrors()
        except Exception as fault:  # noqa: BLE001
            self.stream.write(f"\ne2e: printing the failures failed: {fault!r}\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir")
    parser.add_argument("-k", dest="patterns", action="append", default=[],
                        help="run only the tests whose name holds this")
    parser.add_argument("--run-dir", default=os.environ.get("KV_E2E_RUN_DIR"),
                        help="where the prefix is made (default <build dir>/e2e-run)")
    args = parser.parse_args()

    signal.signal(signal.SIGALRM, _on_alarm)
    signal.signal(signal.SIGTERM, _on_term)
    signal.signal(signal.SIGINT, _on_term)
    signal.alarm(RUN_TIMEOUT_S)

    loader = unittest.TestLoader()
    if args.patterns:
        loader.testNamePatterns = [f"*{p}*" for p in args.patterns]
    suite = loader.discover(str(HERE), pattern="test_*.py", top_level_dir=str(HERE))

    build_dir = Path(args.build_dir)
    started = time.monotonic()
    try:
        run_dir = Path(args.run_dir) if args.run_dir else build_dir / "e2e-run"
        with kvharness.Environment(build_dir, run_dir) as env:
            print(f"e2e: Wine prefix {env.prefix} and display {env.display} ready in "
                  f"{time.monotonic() - started:.1f} s", flush=True)
            runner = unittest.TextTestRunner(stream=sys.stdout, verbosity=2, resultclass=_Result)
            result = runner.run(suite)
    except (_Timeout, KeyboardInterrupt) as stop:
        print(f"e2e: stopped: {stop or 'interrupted'}", flush=True)
        return 1
    except kvharness.SetUpError as fault:
        print(f"e2e: the environment could not be made: {fault}", flush=True)
        return 1
    if _deferred_stops:
        print(f"e2e: stopped: {_deferred_stops[0]}", flush=True)
        return 1
    failed = len(result.failed_ids)
    passed = max(result.testsRun - len(result.skipped) - failed, 0)
    print(f"e2e: {time.monotonic() - started:.1f} s in all")
    print(f"{passed} passed, {failed} failed" + (f", {len(result.skipped)} skipped"
                                                 if result.skipped else ""))
    return 0 if failed == 0 and result.testsRun > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
