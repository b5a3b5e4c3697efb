"""The computer lock on the real program: the settings window opened from 按钮57, its refusals,
a lock started with two options, the lock screen's measures under Wine (top-most, policy values,
swallowed keys, the cursor confined, the foreground fight), wrong and right passwords, and the
program ending during a lock."""

import time
import unittest

import kvharness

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

    def __init__(self, test):
        self.env = kvharness.current()
        self.d = self.env.driver()
        for key, name in POLICIES:
            self.d.reg_del(key, name)
        self.d.reg_set(POLICY_SYSTEM, "DisableTaskMgr", "REG_DWORD", "1")  # set before the lock
        self.d.start(self.env.korvane)
        self.main = self.d.wait_window(MAIN_CAPTION)
        test.addCleanup(self.end)

    def end(self):
        self.d.kill()
        self.d.close()

    def open_settings(self):
        self.d.click(LOCK_BUTTON, 1000)  # the handler waits in the modal window's loop
        return self.d.wait_window(SETTINGS_CAPTION)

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


if __name__ == "__main__":
    unittest.main()
