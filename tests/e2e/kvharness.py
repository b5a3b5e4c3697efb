"""The world an end-to-end run happens in: an Xvfb display, a fresh Wine prefix made by
scripts/wine-prefix.sh, a folder of stand-in programs first on the search path, and the
driver sessions that act on programs in it.

One Environment serves a whole run; run_tests.py makes it and tests reach it through current().
"""

import json
import os
import queue
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path

from kvdriver import Driver, LineProcess

REPO = Path(__file__).resolve().parents[2]

# Where stand-in programs and their response files and call log live inside the prefix.
STAND_IN_DIR = r"C:\kvtools"
CALL_LOG = "kvtool-calls.jsonl"
SESSION_MANAGER_ENV = r"HKLM\System\CurrentControlSet\Control\Session Manager\Environment"
SYSTEM_PATH = (r"%SystemRoot%\system32;%SystemRoot%;%SystemRoot%\system32\wbem;"
               r"%SystemRoot%\system32\WindowsPowershell\v1.0")
# The programs of the Windows folders that tests stand in for. Wine is told once, when the
# prefix is made, to load each of them "native,builtin": our copy while a stand-in is there,
# Wine's own once its placeholder is back.
SYSTEM_STAND_INS = ("ipconfig", "regedit", "rundll32", "sc", "shutdown")
# Time limits of the harness's own calls, in seconds.
HELPER_LIMIT_S = 120
PREFIX_LIMIT_S = 15 * 60     # the whole of scripts/wine-prefix.sh, which bounds each of its calls

_current = None
_closing = False


def data_rows(name):
    """The rows of the table tests/data/<name> (UTF-8, a tab between fields, "#" lines comments),
    each a tuple of its fields."""
    text = (REPO / "tests" / "data" / name).read_text(encoding="utf-8")
    return [tuple(line.split("\t")) for line in text.splitlines() if line and not line.startswith("#")]


def wait_until(condition, timeout=30, interval=0.2):
    """Polls `condition` every `interval` seconds until it holds (True) or `timeout` seconds have
    gone by (False)."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(interval)
    return True


def host_adapter_addresses():
    """The physical addresses of the host's network interfaces (which Wine reports as the
    computer's adapters), loopback left out, in the order of their interface numbers, formatted
    as Windows formats them."""
    interfaces = []
    for device in Path("/sys/class/net").iterdir():
        try:
            if (device / "type").read_text().strip() == "772":  # loopback
                continue
            index = int((device / "ifindex").read_text())
            address = (device / "address").read_text().strip()
        except OSError:
            continue
        interfaces.append((index, address.upper().replace(":", "-")))
    return [address for _, address in sorted(interfaces)]


class SetUpError(AssertionError):
    """A call that makes or keeps the environment failed, or ran out of time, twice: once, and
    once more after the prefix's server had been restarted. The message names the call."""


def run_bounded(argv, env, timeout, restart, what=None, retry_failure=True):
    """Runs `argv` to its end within `timeout` seconds, its output captured. When it runs out of
    time (or ends with a non-zero exit code, with `retry_failure`) it and what it started are
    killed, `restart()` is called and it runs once more; a second fault raises SetUpError naming
    the call. With `restart` None there is no second run: the fault raises AssertionError naming
    the call. Returns the CompletedProcess (stdout and stderr as bytes)."""
    what = what or " ".join(map(str, argv))
    for attempt in ((1, 2) if restart is not None else (1,)):
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            # A session of its own, so that a call that hangs is ended with what it started, and
            # files rather than pipes, which a left-over child could keep open.
            process = subprocess.Popen([str(a) for a in argv], env=env, stdout=out, stderr=err,
                                       stdin=subprocess.DEVNULL, start_new_session=True)
            try:
                process.wait(timeout=timeout)
            except subprocess.TimeoutExpired:
                _kill_group(process)
                fault = f"timed out after {timeout:g} s"
            else:
                out.seek(0)
                err.seek(0)
                result = subprocess.CompletedProcess(process.args, process.returncode,
                                                     out.read(), err.read())
                if result.returncode == 0 or not retry_failure:
                    return result
                message = result.stderr.decode(errors="replace").strip()
                fault = f"failed (exit code {result.returncode})" + (f": {message}" if message else "")
        if restart is None:
            raise AssertionError(f"{what} {fault}")
        if attempt == 1:
            restart()
    raise SetUpError(f"set-up: {what} {fault}, the second time after the prefix's server was "
                     "restarted")


def _kill_group(process):
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    process.wait()


def closing():
    """Whether an environment is being taken down (a stop then waits until it is down)."""
    return _closing


def current():
    if _current is None:
        raise RuntimeError("no end-to-end environment: run the tests through run_tests.py")
    return _current


class Prefix:
    """What every prefix of a run offers: its paths, program folders in it, and the stand-ins'
    answers and call log in its C:\\kvtools (found through KVTOOL_DIR)."""

    def unix_path(self, windows_path):
        """C:\\x\\y inside the prefix, Z:\\x as the host's /x."""
        drive, _, rest = windows_path.partition(":")
        rest = rest.lstrip("\\").replace("\\", "/")
        if drive.upper() == "Z":
            return Path("/") / rest
        return self.prefix / f"drive_{drive.lower()}" / rest

    def program_folder(self, name):
        """A new folder C:\\<name> in the prefix holding a copy of korvane.exe, for tests of the
        files the program keeps beside itself: (the program's Windows path, the folder's unix
        path)."""
        folder = self.unix_path("C:\\" + name)
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
        shutil.copyfile(self.korvane, folder / "korvane.exe")
        return "C:\\" + name + "\\korvane.exe", folder

    def stand_in_beside(self, folder, name, output=b"", exit_code=0):
        """The scripted tool as `name`.exe in the unix folder `folder` (where a program started
        from there, or cmd in it, finds it first), answering as set_stand_in_answer says."""
        self.unix_path(STAND_IN_DIR).mkdir(parents=True, exist_ok=True)
        shutil.copyfile(self.program("kvtool.exe"), Path(folder) / f"{name}.exe")
        self.set_stand_in_answer(name, output, exit_code)

    def set_stand_in_answer(self, name, output=b"", exit_code=0, hang_ms=0):
        """What the stand-in `name` prints and ends with; with `hang_ms` it first waits that long
        (a tool that hangs)."""
        folder = self.unix_path(STAND_IN_DIR)
        if isinstance(output, str):
            output = output.encode("gbk")
        (folder / f"{name}.out").write_bytes(output)
        (folder / f"{name}.exit").write_text(str(exit_code))
        sleep = folder / f"{name}.sleep"
        if hang_ms:
            sleep.write_text(str(hang_ms))
        else:
            sleep.unlink(missing_ok=True)

    def tool_calls(self, name=None):
        """The stand-ins' calls in order: dicts {name, args, cmdline, cwd}."""
        log = self.unix_path(STAND_IN_DIR) / CALL_LOG
        if not log.exists():
            return []
        calls = [json.loads(line) for line in log.read_text(encoding="utf-8").splitlines() if line]
        return [c for c in calls if name is None or c["name"] == name.lower()]

    def clear_tool_calls(self):
        (self.unix_path(STAND_IN_DIR) / CALL_LOG).unlink(missing_ok=True)


class Environment(Prefix):
    def __init__(self, build_dir, run_dir):
        self.build_dir = Path(build_dir).resolve()
        self.tools_dir = self.build_dir / "e2e"
        self.run_dir = Path(run_dir).resolve()   # each run's prefix is a new folder in it
        self.prefix = None
        self.env = None
        self._xvfb = None
        self._drivers = []

    # --- Programs of the build ---------------------------------------------------------------

    def program(self, name):
        """The built program `name` (korvane.exe, kvtestwin.exe, ...) as a unix path."""
        for candidate in (self.build_dir / name, self.tools_dir / name):
            if candidate.exists():
                return candidate
        raise FileNotFoundError(f"{name} is not in {self.build_dir} (build all targets first)")

    @property
    def korvane(self):
        return self.program("korvane.exe")

    # --- Set-up and clean-up -----------------------------------------------------------------

    def __enter__(self):
        global _current
        try:
            self._start_display()
            self._make_prefix()
            self._make_stand_in_folder()
        except BaseException:
            self.close()
            raise
        _current = self
        return self

    def __exit__(self, *exc):
        self.close()

    def _start_display(self):
        read_end, write_end = os.pipe()
        self._xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 30
        with os.fdopen(read_end, "rb", buffering=0) as pipe:
            while not number.endswith(b"\n") and time.monotonic() < deadline:
                chunk = pipe.read(16)
                if not chunk:
                    break
                number += chunk
        if not number.strip():
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number.decode().strip()

    def _make_prefix(self):
        self.run_dir.mkdir(parents=True, exist_ok=True)
        self.prefix = Path(tempfile.mkdtemp(prefix="prefix-", dir=self.run_dir))
        self.env = dict(os.environ)
        # The same environment scripts/wine-prefix.sh makes the prefix with.
        self.env.update({
            "WINEPREFIX": str(self.prefix), "WINEARCH": "win64",
            "LANG": "zh_CN.UTF-8", "LC_ALL": "zh_CN.UTF-8", "WINEDEBUG": "-all",
            "WINEDLLOVERRIDES": "mscoree,mshtml=d", "DISPLAY": self.display,
            "KVTOOL_DIR": STAND_IN_DIR,
        })
        settings = self.run_dir / (self.prefix.name + ".reg")
        settings.write_text(stand_in_settings(), encoding="utf-8")
        try:
            make_prefix(self.prefix, self.env, settings)
        finally:
            settings.unlink(missing_ok=True)

    def _make_stand_in_folder(self):
        self.unix_path(STAND_IN_DIR).mkdir(parents=True, exist_ok=True)

    def restart_server(self):
        """Ends the prefix's server and every program in it; the next Wine call starts it again."""
        restart_server(self.env)

    def close(self):
        global _current, _closing
        _closing = True
        try:
            self._take_down()
        finally:
            _closing = False
            if _current is self:
                _current = None

    def _take_down(self):
        for driver in self._drivers:
            driver.close()
        self._drivers.clear()
        if self.env is not None:
            restart_server(self.env)
        if self._xvfb is not None:
            os.killpg(self._xvfb.pid, signal.SIGTERM)
            try:
                self._xvfb.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(self._xvfb.pid, signal.SIGKILL)
            self._xvfb = None
        if self.prefix is not None and not os.environ.get("KV_E2E_KEEP"):
            shutil.rmtree(self.prefix, ignore_errors=True)

    # --- Running things in the prefix ---------------------------------------------------------

    def wine(self, *args, timeout=HELPER_LIMIT_S, check=True):
        """Runs a program of the prefix (`reg`, `cmd`, a .exe path) to its end. One that runs out
        of time while no driver session or tray window is open is run once more after the
        prefix's server has been restarted (a second time raises SetUpError); with one open, the
        restart would end it too, so the timeout is the test's failure (AssertionError)."""
        live = any(p._process.poll() is None for p in self._drivers)
        result = run_bounded(["wine", *args], self.env, timeout,
                             None if live else self.restart_server,
                             what="wine " + " ".join(map(str, args)), retry_failure=False)
        if check and result.returncode != 0:
            raise RuntimeError(f"wine {' '.join(map(str, args))} failed ({result.returncode}):\n"
                               f"{result.stderr.decode(errors='replace')}")
        return result

    def other_prefix(self, lang):
        """A second fresh prefix on this display whose locale is `lang` (made as the first, by
        scripts/wine-prefix.sh, without stand-ins); close() ends it."""
        return OtherPrefix(self, lang)

    def driver(self):
        """A new driver session; ended with the environment at the latest."""
        driver = Driver(self.env, self.program("kvdriver.exe"))
        self._drivers.append(driver)
        return driver

    def tray_window(self, visible=False):
        """A stand-in for the taskbar (kvtraywnd.exe) that logs what the shell sends it; start it
        before the program whose icon it is to see. close() ends it, the environment at the
        latest."""
        tray = TrayWindow(self, visible)
        self._drivers.append(tray)
        return tray

    def screenshot(self, path):
        path = Path(path)
        path.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(["import", "-window", "root", str(path)], env=self.env, check=True,
                       timeout=60)
        return path

    # --- Stand-in programs ---------------------------------------------------------------------

    def stand_in(self, name, output=b"", exit_code=0, hang_ms=0):
        """Puts the scripted tool in place of the program `name` (devcon, shutdown, ...): it logs
        each call (see tool_calls), prints `output` (bytes, or text written as GBK) and ends with
        `exit_code`, `hang_ms` after it started. A name Windows has in system32 or in the Windows
        folder is replaced there too (with a DLL override so that Wine loads our file, not its
        own), as those folders come before PATH when a program starts another by its bare name.
        Never stand in for a program of Wine's that is running (explorer): put a stand-in beside
        the program instead, where it is found first."""
        folder = self.unix_path(STAND_IN_DIR)
        tool = self.program("kvtool.exe")
        shutil.copyfile(tool, folder / f"{name}.exe")
        for system_copy in self._system_copies(name):
            if system_copy.exists():
                if name.lower() not in SYSTEM_STAND_INS:
                    raise ValueError(f"{name}.exe is one of Windows's programs: add it to "
                                     "kvharness.SYSTEM_STAND_INS")
                original = system_copy.with_name(system_copy.name + ".kvorig")
                if not original.exists():
                    shutil.copyfile(system_copy, original)
                shutil.copyfile(tool, system_copy)
        self.set_stand_in_answer(name, output, exit_code, hang_ms)

    def remove_stand_in(self, name):
        """Puts Wine's own program `name` back where stand_in replaced it, and takes the stand-in
        off the search path; a name that has no stand-in is left as it is."""
        (self.unix_path(STAND_IN_DIR) / f"{name}.exe").unlink(missing_ok=True)
        for system_copy in self._system_copies(name):
            original = system_copy.with_name(system_copy.name + ".kvorig")
            if original.exists():
                shutil.copyfile(original, system_copy)
                original.unlink()

    def _system_copies(self, name):
        # A bare name is found in system32, then in the Windows folder, before PATH.
        return [self.unix_path(r"C:\windows\system32") / f"{name}.exe",
                self.unix_path(r"C:\windows") / f"{name}.exe"]


class TrayWindow(LineProcess):
    """kvtraywnd.exe, a window of class Shell_TrayWnd that logs every message it gets and the
    notification-area requests among them, and clicks the last icon added as the taskbar does."""

    _count = 0

    def __init__(self, env, visible=False):
        TrayWindow._count += 1
        self.log = env.prefix / f"kvtraywnd-{TrayWindow._count}.jsonl"
        self.log.unlink(missing_ok=True)
        windows_log = "Z:" + str(self.log).replace("/", "\\")
        super().__init__(env.env, env.program("kvtraywnd.exe"), windows_log,
                         *(["visible"] if visible else []))
        ready = self._answer()
        if not ready.startswith("ready "):
            self.close()
            raise AssertionError(f"kvtraywnd did not start: {ready!r}")
        self.hwnd = ready.split()[1]

    def _answer(self, timeout=HELPER_LIMIT_S):
        try:
            line = self._lines.get(timeout=timeout)
        except queue.Empty:
            return "no answer"
        return "ended" if line is None else line.decode(errors="replace").strip()

    def messages(self):
        """Every message the window got so far, in order: dicts {message, wParam, lParam} and,
        for WM_COPYDATA, copyData {dwData, size, hex} and icon (see icon_requests)."""
        if not self.log.exists():
            return []
        text = self.log.read_text(encoding="utf-8")
        # The last line may be half written.
        return [json.loads(line) for line in text.split("\n")[:-1] if line]

    def icon_requests(self):
        """The notification-area requests so far: dicts {action (add, modify, delete, focus,
        version), hwnd, id, flags, callback, tip}."""
        return [m["icon"] for m in self.messages() if "icon" in m]

    def click(self, button):
        """A click of the left or right button on the last icon added."""
        self._process.stdin.write(f"click {button}\n".encode())
        self._process.stdin.flush()
        answer = self._answer()
        if answer != "clicked":
            raise AssertionError(f"kvtraywnd could not click the icon: {answer}")


class OtherPrefix(Prefix):
    """A prefix beside the environment's own, with another locale: drivers and programs run in
    it as in the first."""

    def __init__(self, base, lang):
        self.base = base
        self.prefix = Path(tempfile.mkdtemp(prefix=f"prefix-{lang.split('.')[0]}-", dir=base.run_dir))
        self.env = dict(base.env)
        self.env.update({"WINEPREFIX": str(self.prefix), "LANG": lang, "LC_ALL": lang,
                         "KV_PREFIX_LANG": lang})
        self._drivers = []
        try:
            make_prefix(self.prefix, self.env)
        except BaseException:
            self.close()
            raise

    def program(self, name):
        return self.base.program(name)

    @property
    def korvane(self):
        return self.base.korvane

    def driver(self):
        driver = Driver(self.env, self.program("kvdriver.exe"))
        self._drivers.append(driver)
        return driver

    def close(self):
        for driver in self._drivers:
            driver.close()
        self._drivers.clear()
        restart_server(self.env)
        if not os.environ.get("KV_E2E_KEEP"):
            shutil.rmtree(self.prefix, ignore_errors=True)


def make_prefix(prefix, env, settings=None):
    """scripts/wine-prefix.sh for `prefix`, with the extra registry settings file when given."""
    script = REPO / "scripts" / "wine-prefix.sh"
    argv = ["bash", script, prefix] + ([settings] if settings else [])
    # The script makes each of its calls twice at most itself; a fault here is its own report.
    result = run_bounded(argv, env, PREFIX_LIMIT_S, lambda: restart_server(env),
                         what=f"scripts/wine-prefix.sh {prefix}", retry_failure=False)
    if result.returncode != 0:
        lines = result.stderr.decode(errors="replace").strip().splitlines()
        setup = [line for line in lines if line.startswith("set-up: ")]
        raise SetUpError(setup[-1] if setup else
                         f"set-up: scripts/wine-prefix.sh {prefix} failed "
                         f"(exit code {result.returncode}):\n" + "\n".join(lines[-20:]))


def stand_in_settings():
    """The registry settings the stand-ins need, as lines of a .reg file: C:\\kvtools first on the
    system PATH, so that a bare name (cmd /c devcon, CreateProcess "devcon") finds the stand-in
    (processes read it when they start from outside Wine, so it is written before any), and each
    program of SYSTEM_STAND_INS loaded from its file first."""
    path = (STAND_IN_DIR + ";" + SYSTEM_PATH).encode("utf-16-le") + b"\0\0"
    lines = ["[HKEY_LOCAL_MACHINE" + SESSION_MANAGER_ENV[len("HKLM"):] + "]",
             '"PATH"=hex(2):' + ",".join(f"{b:02x}" for b in path), "",
             r"[HKEY_CURRENT_USER\Software\Wine\DllOverrides]"]
    lines += [f'"{name}.exe"="native,builtin"' for name in SYSTEM_STAND_INS]
    return "\n".join(lines) + "\n"


def _wineserver(env, *args):
    return run_bounded(["wineserver", *args], env, HELPER_LIMIT_S, lambda: None,
                       retry_failure=False)


def restart_server(env):
    """Ends the server of env's prefix (and the programs in it) and waits until it is gone; the
    next Wine call starts a new one."""
    try:
        _wineserver(env, "-k")
        _wineserver(env, "-w")
    except SetUpError:
        pass   # the call that is retried tells whether the prefix came back
