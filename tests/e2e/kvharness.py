"""The world an end-to-end run happens in: an Xvfb display, a fresh Wine prefix made by
scripts/wine-prefix.sh, a folder of stand-in programs first on the search path, and the
driver sessions that act on programs in it.

One Environment serves a whole run; run_tests.py makes it and tests reach it through current().
"""

import json
import os
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path

from kvdriver import Driver

REPO = Path(__file__).resolve().parents[2]

# Where stand-in programs and their response files and call log live inside the prefix.
STAND_IN_DIR = r"C:\kvtools"
CALL_LOG = "kvtool-calls.jsonl"
SESSION_MANAGER_ENV = r"HKLM\System\CurrentControlSet\Control\Session Manager\Environment"
SYSTEM_PATH = (r"%SystemRoot%\system32;%SystemRoot%;%SystemRoot%\system32\wbem;"
               r"%SystemRoot%\system32\WindowsPowershell\v1.0")

_current = None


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
        script = REPO / "scripts" / "wine-prefix.sh"
        result = subprocess.run(["bash", str(script), str(self.prefix)], env=self.env,
                                capture_output=True, text=True, timeout=300)
        if result.returncode != 0:
            raise RuntimeError(f"{script} failed:\n{result.stdout}{result.stderr}")

    def _make_stand_in_folder(self):
        self.unix_path(STAND_IN_DIR).mkdir(parents=True, exist_ok=True)
        # First on the system PATH, so that a bare name (cmd /c devcon, CreateProcess "devcon")
        # finds the stand-in. Processes read it when they start from outside Wine: before any
        # driver is started.
        self.wine("reg", "add", SESSION_MANAGER_ENV, "/v", "PATH", "/t", "REG_EXPAND_SZ",
                  "/d", STAND_IN_DIR + ";" + SYSTEM_PATH, "/f")
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=120)

    def close(self):
        global _current
        for driver in self._drivers:
            driver.close()
        self._drivers.clear()
        if self.env is not None:
            subprocess.run(["wineserver", "-k"], env=self.env, timeout=60,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            subprocess.run(["wineserver", "-w"], env=self.env, timeout=60,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if self._xvfb is not None:
            os.killpg(self._xvfb.pid, signal.SIGTERM)
            try:
                self._xvfb.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(self._xvfb.pid, signal.SIGKILL)
            self._xvfb = None
        if self.prefix is not None and not os.environ.get("KV_E2E_KEEP"):
            shutil.rmtree(self.prefix, ignore_errors=True)
        _current = None

    # --- Running things in the prefix ---------------------------------------------------------

    def wine(self, *args, timeout=120, check=True):
        """Runs a program of the prefix (`reg`, `cmd`, a .exe path) to its end."""
        result = subprocess.run(["wine", *map(str, args)], env=self.env, capture_output=True,
                                timeout=timeout)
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
        replaced = False
        for system_copy in self._system_copies(name):
            if system_copy.exists():
                original = system_copy.with_name(system_copy.name + ".kvorig")
                if not original.exists():
                    shutil.copyfile(system_copy, original)
                shutil.copyfile(tool, system_copy)
                replaced = True
        if replaced:
            self.wine("reg", "add", r"HKCU\Software\Wine\DllOverrides", "/v", f"{name}.exe",
                      "/t", "REG_SZ", "/d", "native", "/f")
        self.set_stand_in_answer(name, output, exit_code, hang_ms)

    def remove_stand_in(self, name):
        """Puts Wine's own program `name` back where stand_in replaced it, and takes the stand-in
        off the search path; a name that has no stand-in is left as it is."""
        (self.unix_path(STAND_IN_DIR) / f"{name}.exe").unlink(missing_ok=True)
        restored = False
        for system_copy in self._system_copies(name):
            original = system_copy.with_name(system_copy.name + ".kvorig")
            if original.exists():
                shutil.copyfile(original, system_copy)
                original.unlink()
                restored = True
        if restored:
            self.wine("reg", "delete", r"HKCU\Software\Wine\DllOverrides", "/v", f"{name}.exe",
                      "/f")

    def _system_copies(self, name):
        # A bare name is found in system32, then in the Windows folder, before PATH.
        return [self.unix_path(r"C:\windows\system32") / f"{name}.exe",
                self.unix_path(r"C:\windows") / f"{name}.exe"]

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
        script = REPO / "scripts" / "wine-prefix.sh"
        result = subprocess.run(["bash", str(script), str(self.prefix)], env=self.env,
                                capture_output=True, text=True, timeout=300)
        if result.returncode != 0:
            self.close()
            raise RuntimeError(f"{script} failed:\n{result.stdout}{result.stderr}")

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
        subprocess.run(["wineserver", "-k"], env=self.env, timeout=60,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=60,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not os.environ.get("KV_E2E_KEEP"):
            shutil.rmtree(self.prefix, ignore_errors=True)
