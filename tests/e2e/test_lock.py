"""The computer lock on the real program: the settings window opened from 按钮57, its refusals,
a lock started with two options, the lock screen's measures under Wine (top-most, policy values,
swallowed keys, the cursor confined, the foreground fight), wrong and right passwords, and the
program ending during a lock."""

import time
import unittest

import kvdriver
import kvharness
from test_adapter_panel import DEVCON_FIND, seed_adapters

MAIN_CAPTION = "KorvaneV3.0"
SETTINGS_CAPTION = "计算机锁"
SCREEN_CAPTION = "计算机锁屏工具"
LOCK_BUTTON = 1069  # 按钮57 on MainWindow

# LockSettingsWindow
S_MESSAGE, S_PASSWORD, S_CONFIRM = 5103, 5105, 5107
S_LOCK, S_EXIT, S_OPTIONS, S_PANEL = 5108, 5109, 5110, 5111
S_OPTION = {k: 5112 + k for k in range(1, 7)}  # 选择框1..6
S_OK, S_ALL, S_CLEAR = 5119, 5120, 5121
# LockScreenWindow
L_MESSAGE, L_PANEL, L_LINE, L_ENTRY, L_UNLOCK, L_BACK = 5201, 5202, 5208, 5210, 5211, 5212

POLICY_SYSTEM = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Policies\System"
POLICY_EXPLORER = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer"
POLICIES = [(POLICY_SYSTEM, "DisableLockWorkstation"), (POLICY_SYSTEM, "DisableTaskMgr"),
            (POLICY_SYSTEM, "DisableChangePassword"), (POLICY_EXPLORER, "NoLogOff"),
            (POLICY_EXPLORER, "NoClose")]


class LockSession:
    """korvane.exe started, with helpers for the lock's windows."""

    def __init__(self, test, before_start=None, start_up=True):
        self.env = kvharness.current()
        self.d = self.env.driver()
        for key, name in POLICIES:
            self.d.reg_del(key, name)
        self.d.reg_set(POLICY_SYSTEM, "DisableTaskMgr", "REG_DWORD", "1")  # set before the lock
        if before_start is not None:
            before_start(self)
        self.d.start(self.env.korvane)
        self.main = self.d.wait_window(MAIN_CAPTION, start_up=start_up)
        test.addCleanup(self.end)

    def end(self):
        self.d.kill()
        self.d.close()

    def open_settings(self):
        self.d.click(LOCK_BUTTON, 1000)  # the handler waits in the modal window's loop
        return self.d.wait_window(SETTINGS_CAPTION)

    def lock(self, options=(2, 5)):
        """Opens the settings window from MainWindow (shown again through 显示窗口 after a
        lock) and starts a lock with "pw9"."""
        if not self.d.info(self.main["hwnd"])["visible"]:
            self.d.send(self.main["hwnd"], 0x0111, SHOW_WINDOW_ITEM, 0)
            self.main = self.d.wait_window(MAIN_CAPTION)
        self.settings = self.open_settings()
        self.d.settext(S_PASSWORD, "pw9")
        self.d.settext(S_CONFIRM, "pw9")
        self.d.click(S_OPTIONS)
        for k in options:
            self.d.click(S_OPTION[k])
        self.d.click(S_OK)
        self.d.click(S_LOCK, 1000)
        self.screen = self.d.wait_window(SCREEN_CAPTION)

    def gone(self, hwnd):
        try:
            self.d.info(hwnd)
            return False
        except kvdriver.DriverError as error:
            if "is gone" not in str(error):
                raise
            return True

    def wait_gone(self, hwnd, timeout_s=5):
        if not kvharness.wait_until(lambda: self.gone(hwnd), timeout_s, 0.05):
            raise AssertionError(f"window {hwnd} is still there")

    def show_panel(self):
        self.d.mouse_click(800, 470)  # the cursor is held to the panel's rectangle anyway
        if not kvharness.wait_until(lambda: self.d.info(L_PANEL)["visible"], 5, 0.05):
            raise AssertionError("the password panel did not show")
        entry = self.d.info(L_ENTRY)
        rect = entry["rect"]

        def focused():
            focus = self.d.focus()
            return focus is not None and focus["hwnd"] == entry["hwnd"]

        # Focus the entry. Wine hands the focus over asynchronously, above all just after another
        # program's window was in front: keys sent before it has arrived go elsewhere.
        deadline = time.monotonic() + 5
        while True:
            self.d.mouse_click(rect[0] + rect[2] // 2, rect[1] + rect[3] // 2)
            if kvharness.wait_until(focused, 1, 0.05):
                return
            if time.monotonic() > deadline:
                raise AssertionError(f"the password entry did not get the focus: {self.d.focus()}")

    def unlock(self):
        """Types the right password into the shown panel and waits for the lock screen to go."""
        self.d.send_keys([ord("P"), ord("W"), ord("9")])
        self.d.wait_text(L_ENTRY, "pw9")
        self.d.send_keys([VK_ENTER])
        self.wait_gone(self.screen["hwnd"])
        # The screen goes first; the policy values are restored and the cursor is freed just
        # after, freeing it last.
        if not kvharness.wait_until(lambda: self.d.clip_cursor()["free"], 5, 0.05):
            raise AssertionError("the cursor was not freed after the lock")

    def policies(self):
        values = []
        for key, name in POLICIES:
            value = self.d.reg_get(key, name)
            values.append(None if value is None else value.get("number"))
        return values


class LockSettingsWindowTest(unittest.TestCase):
    def setUp(self):
        self.s = LockSession(self)
        self.d = self.s.d

    def test_the_window_its_controls_and_painted_buttons(self):
        window = self.s.open_settings()
        self.assertEqual(window["rect"][2:], [372, 164])
        self.assertFalse(self.d.info(S_PANEL)["visible"])
        self.assertEqual(self.d.text(S_MESSAGE), "本机暂时锁定，请勿动，谢谢合作！")
        shot = self.s.env.screenshot(kvharness.REPO / "build" / "e2e-lock-settings.png")
        print(f"\ne2e: screenshot of the lock settings window in {shot}")

    def test_image_buttons_show_the_picture_of_their_state(self):
        self.s.open_settings()
        NORMAL_GROUND, OUTLINE, HOT_GROUND, PRESSED_GROUND = 0xDEDFDE, 0xC68200, 0x84CFFF, 0xC6D7DE
        RED, GREY_TEXT, WHITE, BLACK = 0x0000FF, 0x848284, 0xFFFFFF, 0x000000

        def colours(button):
            x, y, w, h = self.d.info(button)["rect"]
            return x, y, w, h, self.d.colours(x, y, w, h)

        def settle(button, ground):
            deadline = time.monotonic() + 5
            while True:
                found = colours(button)[4]
                if max(found, key=found.get) == ground or time.monotonic() > deadline:
                    return found
                time.sleep(0.05)

        self.d.set_cursor(5, 5)
        normal = settle(S_OPTIONS, NORMAL_GROUND)
        self.assertEqual(max(normal, key=normal.get), NORMAL_GROUND)
        self.assertIn(OUTLINE, normal)
        self.assertIn(RED, normal)
        self.assertNotIn(GREY_TEXT, normal)
        x, y, w, h, _ = colours(S_OPTIONS)
        self.d.set_cursor(x + w // 2, y + h // 2)  # the pointer over the button: hot
        hot = settle(S_OPTIONS, HOT_GROUND)
        self.assertEqual(max(hot, key=hot.get), HOT_GROUND)
        self.assertIn(WHITE, hot)
        self.assertIn(BLACK, hot)
        self.d.mouse_button("down")  # held down: pressed
        pressed = settle(S_OPTIONS, PRESSED_GROUND)
        self.assertEqual(max(pressed, key=pressed.get), PRESSED_GROUND)
        self.d.mouse_button("up")  # 选 项: the panel shows and the three buttons are disabled
        deadline = time.monotonic() + 5
        while not self.d.info(S_PANEL)["visible"] and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertFalse(self.d.info(S_LOCK)["enabled"])
        # The panel covers the middle of the buttons; their edges still show the disabled picture.
        self.d.set_cursor(5, 5)
        x, y, w, h = self.d.info(S_LOCK)["rect"]
        disabled = self.d.colours(x, y, 4, h)
        self.assertIn(NORMAL_GROUND, disabled)
        self.assertIn(OUTLINE, disabled)
        self.d.click(S_OK)
        self.assertTrue(self.d.info(S_LOCK)["enabled"])

    def test_refusals_keep_the_window_and_start_nothing(self):
        self.s.open_settings()
        for password, confirmation, message in [("", "x", "密码不可以为空！"),
                                                ("Secret", "secret", "密码和确认密码输入不一致！")]:
            with self.subTest(password=password, confirmation=confirmation):
                self.d.settext(S_PASSWORD, password)
                self.d.settext(S_CONFIRM, confirmation)
                result = self.d.click(S_LOCK)
                self.assertEqual(result["msgbox"]["text"], message)
                self.assertEqual(result["msgbox"]["title"], "提示")
                self.d.answer("ok")
                self.assertEqual([w["text"] for w in self.d.windows() if w["text"] == SCREEN_CAPTION], [])
        self.assertEqual(self.s.policies(), [None, 1, None, None, None])


VK_TAB, VK_ESC, VK_F4, VK_ALT, VK_CTRL, VK_LWIN, VK_RWIN, VK_ENTER = 9, 27, 0x73, 0x12, 0x11, 0x5B, 0x5C, 13
SYSTEM_KEYS = [VK_TAB, VK_ESC, VK_F4, VK_ALT, VK_LWIN, VK_RWIN]
SHOW_WINDOW_ITEM = 5101  # 菜单项_显示窗口
PANEL_RECT = [720, 432, 1048, 517]


class LockedSession(LockSession):
    """A lock started with the password "pw9" and the options 锁定计算机 and 注销计算机 (or
    those given)."""

    def __init__(self, test, options=(2, 5), before_start=None, start_up=True):
        super().__init__(test, before_start, start_up)
        self.d.key_watch()  # before the program's hooks, so that they see each key first
        self.lock(options)


class LockScreenTest(unittest.TestCase):
    def setUp(self):
        self.s = LockedSession(self)
        self.d = self.s.d

    def test_a_lock_from_start_to_the_right_password(self):
        d, s = self.d, self.s
        # The settings window is gone, MainWindow hidden; the lock screen covers the screen.
        self.assertTrue(s.gone(s.settings["hwnd"]))
        self.assertFalse(d.info(s.main["hwnd"])["visible"])
        self.assertEqual(s.screen["rect"], [0, 0, 1280, 1024])
        self.assertEqual(d.layer("main"), {"topmost": True, "layered": False, "alpha": 255})
        self.assertEqual(s.policies(), [1, None, None, 1, None])
        # The cursor is held to the panel's rectangle from the first tick of 时钟1.
        time.sleep(0.3)
        self.assertEqual(d.clip_cursor(), {"rect": PANEL_RECT, "free": False})
        self.assertEqual(d.set_cursor(10, 10), {"x": 720, "y": 432})

        s.show_panel()
        self.assertFalse(d.info(L_MESSAGE)["visible"])
        self.assertEqual(d.text(L_LINE), "本机暂时锁定，请勿动，谢谢合作！")
        shot = s.env.screenshot(kvharness.REPO / "build" / "e2e-lock-screen.png")
        print(f"\ne2e: screenshot of the lock screen in {shot}")
        # Letters and digits reach the password entry; the system keys after them do not reach
        # the window (Tab would move the focus on, so that the last letter would miss the entry).
        # The program's hook passes no key on to the hooks installed before it, the driver's.
        self.assertEqual(d.send_keys([ord("A"), ord("B"), ord("1")])["seen"], [])
        d.wait_text(L_ENTRY, "ab1")
        self.assertEqual(d.send_keys(SYSTEM_KEYS + [ord("C")])["seen"], [])
        d.wait_text(L_ENTRY, "ab1c")
        self.assertEqual(d.info(L_ENTRY)["hwnd"], d.focus()["hwnd"])
        d.send_keys([VK_ENTER])
        d.wait_text(L_LINE, "密码错误，请重新输入！")
        d.wait_text(L_ENTRY, "")
        self.assertEqual(s.policies(), [1, None, None, 1, None])
        self.assertFalse(d.clip_cursor()["free"])

        # Another program's window brought forward loses to the lock screen within 100 ms.
        other = self.s.env.driver()
        self.addCleanup(other.close)
        self.addCleanup(other.kill)
        other.start(self.s.env.program("kvtestwin.exe"))
        window = other.wait_window("KvTestWindow")
        x, y = window["rect"][0] + 50, window["rect"][1] + 50
        fight = other.raise_window("main", x, y)
        print(f"\ne2e: the lock screen was in front again after {fight['elapsedMs']} ms")
        self.assertLess(fight["elapsedMs"], 100, fight)
        self.assertFalse(fight["topmost"])
        self.assertEqual(d.window_at(x, y)["hwnd"], s.screen["hwnd"])

        # The right password ends the lock.
        s.show_panel()
        s.unlock()
        self.assertEqual(d.clip_cursor()["free"], True)
        self.assertEqual(s.policies(), [None, 1, None, None, None])
        # No hook holds the keys any more: they reach the driver's own hook and the system.
        self.assertEqual(d.send_keys(SYSTEM_KEYS), {"seen": SYSTEM_KEYS, "down": SYSTEM_KEYS})
        # MainWindow stays hidden until 显示窗口.
        time.sleep(0.3)
        self.assertFalse(d.info(s.main["hwnd"])["visible"])
        d.send(s.main["hwnd"], 0x0111, SHOW_WINDOW_ITEM, 0)
        self.assertTrue(d.info(s.main["hwnd"])["visible"])

    def test_the_program_ending_during_a_lock_restores_everything(self):
        d, s = self.d, self.s
        time.sleep(0.3)
        self.assertFalse(d.clip_cursor()["free"])
        d.close_window(s.main["hwnd"])  # MainWindow's end ends the program
        self.assertEqual(d.wait_exit(10000), 0)
        self.assertEqual(d.clip_cursor()["free"], True)
        self.assertEqual(s.policies(), [None, 1, None, None, None])
        self.assertEqual(d.send_keys(SYSTEM_KEYS), {"seen": SYSTEM_KEYS, "down": SYSTEM_KEYS})

    def test_the_lock_screen_closed_otherwise_restores_everything(self):
        d, s = self.d, self.s
        d.close_window("main")  # WM_CLOSE to the lock screen
        s.wait_gone(s.screen["hwnd"])
        self.assertEqual(d.clip_cursor()["free"], True)
        self.assertEqual(s.policies(), [None, 1, None, None, None])
        self.assertEqual(d.send_keys(SYSTEM_KEYS), {"seen": SYSTEM_KEYS, "down": SYSTEM_KEYS})


WM_ENDSESSION = 0x0016


class EveryEndLiftsTheLockTest(unittest.TestCase):
    """However the program ends during a lock: the five values as before it, the cursor free, the
    keys through."""

    def assert_lifted(self, s):
        self.assertTrue(kvharness.wait_until(lambda: s.d.clip_cursor()["free"], 5, 0.05),
                        s.d.clip_cursor())
        self.assertEqual(s.policies(), [None, 1, None, None, None])
        self.assertEqual(s.d.send_keys(SYSTEM_KEYS), {"seen": SYSTEM_KEYS, "down": SYSTEM_KEYS})

    def test_a_worker_held_past_the_exit_wait(self):
        def hanging_devcon(session):
            seed_adapters(session.env, session.d)
            session.env.set_stand_in_answer("devcon", DEVCON_FIND, hang_ms=40000)
            self.addCleanup(session.env.set_stand_in_answer, "devcon", DEVCON_FIND)

        s = LockedSession(self, before_start=hanging_devcon, start_up=False)
        d = s.d
        # The start-up's discovery worker waits for devcon, which hangs past the exit's wait.
        self.assertTrue(kvharness.wait_until(lambda: s.env.tool_calls("devcon"), 30, 0.1))
        self.assertTrue(kvharness.wait_until(lambda: not d.clip_cursor()["free"], 5, 0.05))
        begun = time.monotonic()
        d.close_window(s.main["hwnd"])
        self.assertEqual(d.wait_exit(30000), 0)
        # The exit waited its 10 s for the worker: the path that leaves the globals alone.
        self.assertGreater(time.monotonic() - begun, 9)
        self.assert_lifted(s)

    def test_the_end_of_the_session(self):
        s = LockedSession(self)
        d = s.d
        self.assertTrue(kvharness.wait_until(lambda: not d.clip_cursor()["free"], 5, 0.05))
        d.send(s.main["hwnd"], WM_ENDSESSION, 1, 0)
        s.wait_gone(s.screen["hwnd"])
        self.assert_lifted(s)


VK_Q = ord("Q")
SWALLOWED = {"Alt": VK_ALT, "Tab": VK_TAB, "F4": VK_F4, "Esc": VK_ESC, "Ctrl": VK_CTRL,
             "left Windows": VK_LWIN, "right Windows": VK_RWIN}


class LockKeyboardTest(unittest.TestCase):
    """The keyboard stays with the lock screen: a window of another program (the driver's probe,
    which logs every key it gets) neither keeps nor regains it, and the swallowed keys reach no
    window."""

    def setUp(self):
        self.s = LockSession(self)
        self.d = self.s.d
        self.d.key_watch()
        self.probe = self.d.probe_window("KvProbe", "KvProbe")

    def focus_is(self, hwnd):
        focus = self.d.focus()
        return focus is not None and focus["hwnd"] == hwnd

    def test_a_lock_started_with_enter_behind_another_window_has_the_keyboard(self):
        d, s = self.d, self.s
        s.open_settings()
        d.settext(S_PASSWORD, "pw9")
        d.settext(S_CONFIRM, "pw9")
        # The probe in front with the focus; Enter reaches the password box all the same.
        self.assertEqual(d.keys_to_probe(self.probe["hwnd"], [])["got"], [])
        d.post_key(S_PASSWORD, VK_ENTER)
        s.screen = d.wait_window(SCREEN_CAPTION)
        d.probe_keys()
        self.assertTrue(kvharness.wait_until(lambda: self.focus_is(s.screen["hwnd"]), 5, 0.05),
                        d.focus())
        self.assertEqual(d.send_keys([ord("A"), ord("B")])["seen"], [])
        self.assertEqual(d.probe_keys(), [])
        # The panel shown, the probe pushed in front: the next on-top tick takes the keyboard
        # back, to the password entry, which gets the keys typed next.
        s.show_panel()
        entry = d.info(L_ENTRY)["hwnd"]
        self.assertEqual(d.keys_to_probe(self.probe["hwnd"], [])["got"], [])
        self.assertTrue(kvharness.wait_until(lambda: self.focus_is(entry), 5, 0.05), d.focus())
        # A marker of a round whose focus the tick took back first went into the entry.
        d.settext(L_ENTRY, "")
        self.assertEqual(d.send_keys([ord("P"), ord("W"), ord("9")])["seen"], [])
        d.wait_text(L_ENTRY, "pw9")
        self.assertEqual(d.probe_keys(), [])
        d.send_keys([VK_ENTER])
        s.wait_gone(s.screen["hwnd"])

    def test_each_swallowed_key_reaches_no_window(self):
        d, s = self.d, self.s
        s.lock()
        s.show_panel()
        for name, key in SWALLOWED.items():
            with self.subTest(key=name):
                # The probe holds the focus from before the key to after the marker Q.
                self.assertEqual(d.keys_to_probe(self.probe["hwnd"], [key])["got"], [], name)
        # Letters still reach the entry once the lock screen has the keyboard back.
        entry = d.info(L_ENTRY)["hwnd"]
        self.assertTrue(kvharness.wait_until(lambda: self.focus_is(entry), 5, 0.05), d.focus())
        # A marker of a round whose focus the tick took back first went into the entry.
        d.settext(L_ENTRY, "")
        d.send_keys([ord("X"), ord("Y")])
        d.wait_text(L_ENTRY, "xy")
        # Alt+F4 and Ctrl+Esc leave the lock screen up.
        for held, key in [(VK_ALT, VK_F4), (VK_CTRL, VK_ESC)]:
            d.send_chord(held, key)
            self.assertFalse(s.gone(s.screen["hwnd"]))
            self.assertTrue(d.info(s.screen["hwnd"])["visible"])
        d.settext(L_ENTRY, "")
        s.unlock()
        # Without the lock the probe gets the same keys: it sees what reaches it.
        got = d.keys_to_probe(self.probe["hwnd"], [VK_TAB, VK_ESC, VK_F4])["got"]
        self.assertEqual(got, [VK_TAB, VK_ESC, VK_F4])


class RepeatedLocksTest(unittest.TestCase):
    def test_five_locks_in_one_run_each_swallow_the_system_keys(self):
        s = LockedSession(self)
        d = s.d
        for n in range(1, 6):
            with self.subTest(lock=n):
                if n > 1:
                    s.lock()
                self.assertEqual(d.send_keys(SYSTEM_KEYS)["seen"], [], f"lock {n}")
                s.show_panel()
                s.unlock()
                self.assertEqual(d.send_keys(SYSTEM_KEYS)["seen"], SYSTEM_KEYS, f"after lock {n}")


class TaskbarTest(unittest.TestCase):
    def test_a_taskbar_made_after_the_start_up_is_hidden_during_the_lock_only(self):
        s = LockSession(self)
        d = s.d
        taskbar = d.probe_window("Shell_TrayWnd", "")["hwnd"]
        self.assertTrue(d.info(taskbar)["visible"])
        d.key_watch()
        s.lock()
        self.assertFalse(d.info(taskbar)["visible"])
        s.show_panel()
        s.unlock()
        self.assertTrue(kvharness.wait_until(lambda: d.info(taskbar)["visible"], 5, 0.05))


class TranslucentLockTest(unittest.TestCase):
    def test_option_one_draws_the_lock_screen_at_alpha_150(self):
        s = LockedSession(self, options=(1,))
        self.assertEqual(s.d.layer("main"), {"topmost": True, "layered": True, "alpha": 150})
        self.assertEqual(s.policies(), [None, None, None, None, None])
        s.show_panel()
        s.unlock()
        self.assertEqual(s.policies(), [None, 1, None, None, None])


if __name__ == "__main__":
    unittest.main()
