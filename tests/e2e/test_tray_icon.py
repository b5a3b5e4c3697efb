"""MainWindow's notification-area icon on the real program, seen from a stand-in taskbar
(kvtraywnd.exe): the icon is put up with the tooltip "KorvaneV3.0" and taken away when the
program ends; a click of its left button minimises (and so hides) and restores the window, one of
its right button pops up the menu 菜单, and the items chosen from that menu act."""

import unittest

import kvharness

CAPTION = "KorvaneV3.0"
MENU_AT = (600, 400)          # the cursor, where the icon's menu opens
ITEMS = ("显示窗口", "隐藏窗口", "退出")


class TrayIconTest(unittest.TestCase):
    def setUp(self):
        self.env = kvharness.current()
        self.tray = self.env.tray_window()
        self.addCleanup(self.tray.close)
        self.d = self.env.driver()
        self.addCleanup(self.d.close)
        self.d.set_cursor(*MENU_AT)
        self.d.start(self.env.korvane)
        self.addCleanup(self.kill)
        self.d.wait_window(CAPTION)
        self.assertTrue(kvharness.wait_until(lambda: self.requests("add"), timeout=20),
                        "the program put up no icon")

    def kill(self):
        try:
            self.d.kill()
        except AssertionError:
            pass   # ended by the test

    def requests(self, action):
        return [r for r in self.tray.icon_requests() if r["action"] == action]

    def visible(self):
        return self.d.info("main")["visible"]

    def menus(self):
        return [w for w in self.d.windows() if w["class"] == "#32768"]

    def open_menu(self):
        self.tray.click("right")
        self.assertTrue(kvharness.wait_until(lambda: self.menus(), timeout=10),
                        "the right button popped up no menu")
        return self.menus()[0]

    def choose(self, item):
        """Opens the icon's menu and clicks the item, as the mouse does."""
        x, y, width, height = self.open_menu()["rect"]
        row = ITEMS.index(item)
        self.d.mouse_click(x + width // 2, y + height * (2 * row + 1) // (2 * len(ITEMS)))
        self.assertTrue(kvharness.wait_until(lambda: not self.menus(), timeout=10),
                        f"the menu stayed open after {item}")

    def test_the_icon_is_put_up_once_with_the_caption_as_its_tooltip(self):
        [added] = self.requests("add")
        tray_windows = [w["hwnd"] for w in self.d.windows(hidden_too=True)
                        if w["class"] == "KorvaneTrayWindow"]
        self.assertEqual((added["hwnd"], added["tip"]), (tray_windows[0], CAPTION))

    def test_the_icon_is_taken_away_when_the_program_ends_by_its_menu(self):
        [added] = self.requests("add")
        self.choose("退出")
        self.assertEqual(self.d.wait_exit(15000), 0)
        self.assertTrue(kvharness.wait_until(lambda: self.requests("delete"), timeout=10),
                        "the icon was left in the notification area")
        self.assertEqual([(r["hwnd"], r["id"]) for r in self.requests("delete")],
                         [(added["hwnd"], added["id"])])

    def test_the_left_button_hides_and_restores_and_the_right_one_pops_up_the_menu(self):
        self.tray.click("left")
        self.assertTrue(kvharness.wait_until(lambda: not self.visible()), "left click left it shown")
        self.tray.click("left")
        self.assertTrue(kvharness.wait_until(self.visible), "second left click left it hidden")
        menu = self.open_menu()
        self.assertEqual(menu["rect"][:2], list(MENU_AT))
        self.assertTrue(self.visible(), "the right button hid the window")

    def test_hide_and_show_chosen_from_the_icons_menu(self):
        self.choose("隐藏窗口")
        self.assertTrue(kvharness.wait_until(lambda: not self.visible()), "隐藏窗口 left it shown")
        self.choose("显示窗口")
        self.assertTrue(kvharness.wait_until(self.visible), "显示窗口 left it hidden")
        self.assertEqual(self.d.info("main")["rect"], [50, 50, 553, 661])


if __name__ == "__main__":
    unittest.main()
