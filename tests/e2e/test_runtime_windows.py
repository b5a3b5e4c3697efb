"""The runtime's events with arguments and its second windows, on kvruntimewin.exe: two small
windows built from layouts on the real Win32 backend. The label 13 of the first window shows what
the last event got (see tools/runtime_window.cpp)."""

import unittest

import kvharness

EDIT, EDIT2, LABEL, EVENTS, MODAL, OWNED = 11, 17, 12, 13, 14, 15
SECOND_EDIT, SECOND_CLOSE = 21, 22
MK_SHIFT, MK_CONTROL = 0x4, 0x8
VK_TAB, VK_RETURN, VK_ESCAPE, VK_A = 9, 13, 27, 65


class RuntimeWindowTest(unittest.TestCase):
    def setUp(self):
        self.env = kvharness.current()
        self.d = self.env.driver()
        self.d.start(self.env.program("kvruntimewin.exe"))
        self.first = self.d.wait_window("运行时窗口")["hwnd"]
        self.events = self.d.info(EVENTS)["hwnd"]

    def tearDown(self):
        self.d.kill()
        self.d.close()

    def second_windows(self):
        return [w for w in self.d.windows() if w["text"] == "第二窗口" and w["visible"]]

    def test_key_and_mouse_events_carry_their_arguments(self):
        d = self.d
        cases = [
            # Enter, Esc and Tab reach the handler before dialog navigation would take them.
            ("Enter in the edit box", lambda: d.post_key(EDIT, VK_RETURN), "KeyDown 13 0"),
            ("Tab in the edit box", lambda: d.post_key(EDIT, VK_TAB), "KeyDown 9 0"),
            ("Esc in the edit box", lambda: d.post_key(EDIT, VK_ESCAPE), "KeyDown 27 0"),
            ("a letter", lambda: d.post_key(EDIT, VK_A), "KeyDown 65 0"),
            ("press on the label", lambda: d.post_mouse(LABEL, 5, 6), "MouseLeftDown label 5 6 0"),
            ("press with Ctrl on the label", lambda: d.post_mouse(LABEL, 7, 3, MK_CONTROL),
             "MouseLeftDown label 7 3 1"),
            ("press with Shift on the window", lambda: d.post_mouse("main", 300, 200, MK_SHIFT),
             "MouseLeftDown window 300 200 2"),
        ]
        for name, act, shown in cases:
            with self.subTest(name):
                d.settext(self.events, "")
                act()
                d.wait_text(self.events, shown, 5000)
        # An edit box without a KeyDown handler reports nothing.
        d.settext(self.events, "")
        d.post_key(EDIT2, VK_RETURN)
        d.post_mouse(LABEL, 1, 1)  # a later event, to know the key has been taken
        d.wait_text(self.events, "MouseLeftDown label 1 1 0", 5000)

    def test_second_windows_are_new_instances_and_a_modal_one_holds_its_caller(self):
        d = self.d
        # Modal: the click's handler does not return while the window is open.
        self.assertFalse(d.click(MODAL, wait_ms=1000)["done"])
        d.wait_window("第二窗口")
        d.wait_text(SECOND_EDIT, "opening 1", 5000)
        self.assertFalse(d.info(self.first)["enabled"])
        d.settext(SECOND_EDIT, "typed into the first instance")
        d.click(SECOND_CLOSE)  # DestroyComponent: no WindowClosing
        d.wait_text(self.events, "created 1, returned 1", 5000)
        self.assertTrue(d.info(self.first)["enabled"])
        self.assertEqual(self.second_windows(), [])

        # Opened again: a new instance, which the program's handlers address.
        d.wait_window("运行时窗口")
        self.assertFalse(d.click(MODAL, wait_ms=1000)["done"])
        d.wait_window("第二窗口")
        d.wait_text(SECOND_EDIT, "opening 2", 5000)
        d.close_window()  # by its frame: WindowClosing, then destroyed
        d.wait_text(self.events, "closing 2, returned 2", 5000)
        self.assertTrue(d.info(self.first)["enabled"])

        # Modeless and owned by the first window: the handler returns at once.
        d.wait_window("运行时窗口")
        self.assertTrue(d.click(OWNED)["done"])
        self.assertEqual(d.text(self.events), "created 3")
        self.assertTrue(d.info(self.first)["enabled"])
        second = d.wait_window("第二窗口")
        self.assertEqual(d.text(SECOND_EDIT), "opening 3")
        self.assertEqual(second["hwnd"], self.second_windows()[0]["hwnd"])


class ShowModeTest(unittest.TestCase):
    """The show mode of RunCommandLine reaches the program it starts (SW_HIDE 0, SW_SHOWNORMAL 1),
    as the stand-in logs it."""

    def test_the_show_mode_reaches_the_started_program(self):
        env = kvharness.current()
        env.stand_in("showprobe")
        d = env.driver()
        self.addCleanup(d.close)
        program = "Z:" + str(env.program("kvruntimewin.exe")).replace("/", "\\")
        for mode, shown in [("hidden", 0), ("normal", 1)]:
            with self.subTest(mode):
                env.clear_tool_calls()
                # From the driver, so that the stand-ins' folder is on the search path.
                self.assertEqual(d.run(f'"{program}" run {mode} showprobe --probe')["exitCode"], 0)
                calls = env.tool_calls("showprobe")
                self.assertEqual([(c["args"], c["show"]) for c in calls], [(["--probe"], shown)])


if __name__ == "__main__":
    unittest.main()
