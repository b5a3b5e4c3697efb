"""MainWindow in the notification area, on the real program: minimising hides it, the menu
菜单 shows, hides and ends it, and 帮助 shows the usage and About texts."""

import unittest

import kvharness

CAPTION = "KorvaneV3.0"
SHOW, HIDE, EXIT, USAGE, ABOUT = 5101, 5102, 5103, 5401, 5402
CR = "\r\n"  # a message box's static shows each lone CR as a line break



class WindowVisibilityTest(unittest.TestCase):
    def setUp(self):
        self.env = kvharness.current()
        self.d = self.env.driver()
        self.d.start(self.env.korvane)
        self.d.wait_window(CAPTION)

    def tearDown(self):
        self.d.kill()
        self.d.close()

    def visible(self):
        return self.d.info("main")["visible"]

    def test_minimising_hides_and_the_menu_items_show_and_hide(self):
        self.d.show_window("main", "minimize")
        self.assertTrue(kvharness.wait_until(lambda: not self.visible()), "minimised, still shown")
        self.d.menu_command(SHOW)
        self.assertTrue(kvharness.wait_until(self.visible), "显示窗口 left it hidden")
        self.assertEqual(self.d.info("main")["rect"], [50, 50, 553, 661], "not restored")
        self.d.menu_command(HIDE)
        self.assertTrue(kvharness.wait_until(lambda: not self.visible()), "隐藏窗口 left it shown")
        self.d.menu_command(SHOW)
        self.assertTrue(kvharness.wait_until(self.visible))

    def test_usage_and_about_show_their_texts(self):
        result = self.d.menu_command(USAGE, wait_ms=3000)
        usage = result["msgbox"]
        self.assertEqual(len(usage["text"].split("\n")), 6, usage["text"])
        self.assertTrue(usage["text"].startswith("(1)支持多网卡"), usage["text"])
        self.d.answer("ok")
        about = self.d.menu_command(ABOUT, wait_ms=3000)["msgbox"]
        lines = about["text"].split("\n")
        self.assertEqual(len(lines), 9, about["text"])
        self.assertEqual(lines[0].strip(), "信息显示内容可以复制,Korvane 开发组")
        self.assertEqual(lines[-1].strip(), "主机名,网卡名称和MAC地址")
        self.d.answer("ok")

    def test_exit_ends_the_program_with_code_zero(self):
        self.d.menu_command(EXIT, wait_ms=1000)
        self.assertEqual(self.d.wait_exit(15000), 0)


if __name__ == "__main__":
    unittest.main()
