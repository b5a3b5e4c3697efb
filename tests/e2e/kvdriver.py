"""The Python side of kvdriver.exe: one driver process a session, one command a call.

Every method sends one command line and returns the answer's value (decoded JSON) or raises
DriverError with the driver's message. Selectors are "main", a control id (int) or a handle
string "0x..." as info() and find() give them. Times are milliseconds, as the driver takes them.
See README.md for the commands.
"""

import json
import time
import queue
import subprocess
import threading

# How much longer than the driver's own wait a call may take before the driver counts as hung.
_GRACE_S = 30
_DEFAULT_WAIT_MS = 10000


class DriverError(AssertionError):
    """A command the driver could not carry out (a test failure, not an error of the test)."""


class LineProcess:
    """A program of the prefix spoken to a line at a time: its standard output's lines arrive in
    _lines (bytes; None once it has ended); close() ends its standard input and so the program."""

    def __init__(self, env, *argv):
        self._process = subprocess.Popen(["wine", *map(str, argv)], env=env, stdin=subprocess.PIPE,
                                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self._lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self._process.stdout:
            self._lines.put(line)
        self._lines.put(None)

    def close(self):
        if self._process.poll() is None:
            try:
                self._process.stdin.close()
                self._process.wait(timeout=15)
            except (OSError, subprocess.TimeoutExpired):
                self._process.kill()
                self._process.wait()


class Driver(LineProcess):
    def __init__(self, env, exe):
        super().__init__(env, exe)

    def call(self, *words, wait_ms=_DEFAULT_WAIT_MS):
        line = " ".join(json.dumps(str(w), ensure_ascii=False) for w in words) + "\n"
        try:
            self._process.stdin.write(line.encode("utf-8"))
            self._process.stdin.flush()
        except (BrokenPipeError, ValueError):
            raise DriverError(f"the driver has ended; cannot send {words[0]}")
        try:
            answer = self._lines.get(timeout=wait_ms / 1000 + _GRACE_S)
        except queue.Empty:
            self.close()
            raise DriverError(f"the driver gave no answer to {line.strip()}")
        if answer is None:
            raise DriverError(f"the driver ended while answering {line.strip()}")
        reply = json.loads(answer.decode("utf-8"))
        if not reply["ok"]:
            raise DriverError(f"{line.strip()}: {reply['error']}")
        return reply["value"]

    # --- The program's process and windows ---------------------------------------------------

    def start(self, exe, *args):
        """Starts a program (a unix or Windows path) in its own folder; returns its pid."""
        self._note_program(exe)
        return self.call("start", exe, *args)["pid"]

    def _note_program(self, exe):
        # korvane's window is only ready for a test once its start-up has ended (wait_started).
        self._korvane = str(exe).lower().endswith("korvane.exe")
        self._started = False

    def start_to(self, output, exe, *args):
        """Starts a program as start() does, with its standard output going to the file `output`
        (a unix or Windows path; created or emptied); returns its pid."""
        self._note_program(exe)
        return self.call("start-to", output, exe, *args)["pid"]

    def wait_window(self, caption, timeout_ms=_DEFAULT_WAIT_MS, start_up=True):
        """Waits for the started program's visible top-level window with this caption and makes
        it the main window; returns its info. For korvane.exe's main window, the first time, also
        waits until its start-up has ended (unless `start_up` is false: a start-up that a test
        holds up)."""
        info = self.call("wait-window", caption, timeout_ms, wait_ms=timeout_ms)
        if (start_up and getattr(self, "_korvane", False) and caption == "KorvaneV3.0"
                and not self._started):
            self.wait_started()
            self._started = True
        return info

    def attach(self, caption, timeout_ms=_DEFAULT_WAIT_MS):
        return self.call("attach", caption, timeout_ms, wait_ms=timeout_ms)

    def windows(self, hidden_too=False):
        return self.call("windows", *(["all"] if hidden_too else []))

    def wait_exit(self, timeout_ms=_DEFAULT_WAIT_MS):
        return self.call("wait-exit", timeout_ms, wait_ms=timeout_ms)["exitCode"]

    def kill(self):
        return self.call("kill")

    def close_window(self, sel=None):
        """WM_CLOSE to the window (the main one by default), as its close button sends."""
        return self.call("close") if sel is None else self.call("close", sel)

    def acp(self):
        return self.call("acp")

    def threads(self):
        """The number of threads the started program has now."""
        return self.call("threads")

    # --- Reading ---------------------------------------------------------------------------------

    def info(self, sel):
        return self.call("info", sel)

    def controls(self, sel="main"):
        return self.call("controls", sel)

    def find(self, cls="*", text="*", within="main"):
        return self.call("find", cls, text, within)

    def text(self, sel):
        return self.call("text", sel)

    def wait_text(self, sel, text, timeout_ms=_DEFAULT_WAIT_MS):
        return self.call("wait-text", sel, text, timeout_ms, wait_ms=timeout_ms)

    def items(self, sel):
        return self.call("items", sel)

    def listview(self, sel):
        return self.call("listview", sel)

    def header(self, sel):
        return self.call("header", sel)

    def tree(self, sel):
        return self.call("tree", sel)

    def ip(self, sel):
        return self.call("ip", sel)

    def progress(self, sel):
        return self.call("progress", sel)

    def menu(self, timeout_ms=_DEFAULT_WAIT_MS):
        return self.call("menu", timeout_ms, wait_ms=timeout_ms)

    # --- Acting as a user: each answers {"done": bool, "msgbox": info or None} ---------------

    def click(self, sel, wait_ms=5000):
        return self.call("click", sel, wait_ms, wait_ms=wait_ms)

    def mouse_click(self, x, y):
        """A left click at that point of the screen, made as the mouse makes it (SendInput)."""
        return self.call("mouse-click", x, y)

    def command(self, sel, wait_ms=5000):
        return self.call("command", sel, wait_ms, wait_ms=wait_ms)

    def menu_command(self, item_id, wait_ms=5000):
        return self.call("menu-command", item_id, wait_ms, wait_ms=wait_ms)

    def settext(self, sel, text, wait_ms=5000):
        return self.call("settext", sel, text, wait_ms, wait_ms=wait_ms)

    def type(self, sel, text, wait_ms=5000):
        return self.call("type", sel, text, wait_ms, wait_ms=wait_ms)

    def setenv(self, name, value):
        """Sets an environment variable of the driver, which the programs it starts after this
        inherit."""
        return self.call("setenv", name, value)

    def post_key(self, sel, key):
        """Posts a key (a virtual-key code) to a control, as typed input arrives: through the
        program's message loop. Returns at once; read the effect with wait_text."""
        return self.call("post-key", sel, key)

    def post_mouse(self, sel, x, y, keys=0):
        """Posts a left-button press and release at (x, y) of the window's client area, with the
        MK_ bits `keys` besides MK_LBUTTON. Returns at once."""
        return self.call("post-mouse", sel, x, y, keys)

    def setip(self, sel, address):
        return self.call("setip", sel, address)

    def select(self, sel, index, wait_ms=5000):
        return self.call("select", sel, index, wait_ms, wait_ms=wait_ms)

    def select_text(self, sel, text, wait_ms=5000):
        return self.call("select-text", sel, text, wait_ms, wait_ms=wait_ms)

    # --- Message boxes -----------------------------------------------------------------------

    def msgbox(self, timeout_ms=_DEFAULT_WAIT_MS):
        """Waits for a message box of the program; {hwnd, title, text, buttons:[{id, text}]}."""
        return self.call("msgbox", timeout_ms, wait_ms=timeout_ms)

    def no_msgbox(self, ms=500):
        """Fails when a message box is open or opens within `ms`."""
        return self.call("no-msgbox", ms, wait_ms=ms)

    def answer(self, button, timeout_ms=_DEFAULT_WAIT_MS):
        """Clicks ok/cancel/yes/no/... (or a button id) in the message box; returns its info."""
        return self.call("answer", button, timeout_ms, wait_ms=timeout_ms)

    # --- The registry (GBK bytes through the ANSI functions) and other programs ----------------

    def reg_set(self, key, name, type_, *data):
        return self.call("reg-set", key, name, type_, *data)

    def reg_get(self, key, name):
        """{type, hex, text | items | number}, or None when the value is missing."""
        return self.call("reg-get", key, name)

    def reg_del(self, key, name=None):
        return self.call("reg-del", key, *([] if name is None else [name]))

    def reg_keys(self, key):
        return self.call("reg-keys", key)

    def reg_values(self, key):
        return self.call("reg-values", key)

    def setenv(self, name, value):
        """Sets a variable of the driver's environment, which the programs it starts inherit."""
        return self.call("setenv", name, value)
    def key_watch(self):
        return self.call("key-watch")

    def send_keys(self, keys, settle_ms=300):
        """Presses and releases each virtual key through SendInput: {seen: the keys that went on
        past the program's hooks to the driver's own (key_watch first), down: the keys the
        system took as pressed (a key a hook swallows is not)}."""
        return self.call("send-keys", settle_ms, *keys)

    def send_chord(self, held, key, settle_ms=300):
        """Presses `key` through SendInput while `held` is held down."""
        return self.call("send-chord", settle_ms, held, key)

    def probe_window(self, cls, caption):
        """A visible window of the driver's own, of the class given, that logs the keys it gets."""
        return self.call("probe-window", cls, caption)

    def keys_to_probe(self, hwnd, keys, timeout_ms=10000):
        """The probe window made the foreground window with the focus, the keys pressed and
        released, then a marker Q: {got: the keys the window received, rounds}; a round in which
        the window lost the focus before the marker is tried again."""
        return self.call("keys-to-probe", hwnd, timeout_ms, *keys, wait_ms=timeout_ms + 5000)

    def probe_keys(self):
        """[[hwnd, key], ...]: the keys the probe windows received since the last look."""
        return self.call("probe-keys")

    def clip_cursor(self):
        return self.call("clip-cursor")

    def cursor(self):
        return self.call("cursor")

    def set_cursor(self, x, y):
        return self.call("set-cursor", x, y)

    def mouse_button(self, state):
        return self.call("mouse-button", state)

    def layer(self, sel):
        return self.call("layer", sel)

    def colours(self, x, y, width, height):
        """{colour (0x00BBGGRR): pixels} of the screen's rectangle."""
        return {c: n for c, n in self.call("colours", x, y, width, height)}

    def focus(self):
        return self.call("focus")

    def window_at(self, x, y):
        return self.call("window-at", x, y)

    def raise_window(self, sel, x, y, timeout_ms=5000):
        return self.call("raise", sel, x, y, timeout_ms, wait_ms=timeout_ms)

    def run(self, command_line, timeout_ms=_DEFAULT_WAIT_MS):
        """Runs a command line to its end as a program starts one (CreateProcess, the search
        path); {exitCode, stdout (decoded from the OEM code page), stdoutHex}."""
        return self.call("run", command_line, timeout_ms, wait_ms=timeout_ms)

    def show_window(self, sel, mode, wait_ms=5000):
        return self.call("show-window", sel, mode, wait_ms)

    def send(self, sel, message, wparam, lparam, wait_ms=5000):
        return self.call("send", sel, message, wparam, lparam, wait_ms)

    def tray_icon(self, hwnd, icon_id=1, delete=False):
        return self.call("tray-icon", hwnd, icon_id, *(["delete"] if delete else []))

    def message_id(self, name):
        return self.call("message-id", name)

    def tray_window(self):
        """The hidden window of korvane's notification-area icon once the icon is there, else None."""
        for w in self.windows(hidden_too=True):
            if w["class"] == "KorvaneTrayWindow" and self.tray_icon(w["hwnd"]):
                return w["hwnd"]
        return None

    def wait_started(self, timeout_s=60):
        """Waits until korvane's start-up has ended: the sequence's last step has put up the
        notification-area icon and the discovery worker it started has filled the adapter box
        (组合框1, id 1004). Gives the icon's window."""
        deadline = time.monotonic() + timeout_s
        while time.monotonic() < deadline:
            tray = self.tray_window()
            # The worker selects item 0 once it has listed the adapters, then shows its settings.
            adapters = self.items("1004")
            if tray is not None and adapters["items"] and adapters["selected"] == 0:
                time.sleep(0.5)
                return tray
            time.sleep(0.2)
        raise DriverError(f"korvane's start-up did not end within {timeout_s} s")
