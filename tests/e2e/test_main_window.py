"""korvane.exe's main window as a user finds it after start: its place and size, the tab pages,
every control of the first page where the layout puts it, the menus, the tree and the
start-up list, and the close button ending the program."""

import unittest

import kvharness
import layout_source

CAPTION = "KorvaneV3.0"
TABS, FIRST_PAGE, TREE, STARTUP_LIST = 1001, 1002, 1112, 1120
# The kinds whose caption is the window text the user reads; the others show the program's data.
CAPTIONED_KINDS = {"Label", "Button", "StyledButton", "GroupBox"}
WINDOWLESS_KINDS = {"Timer"}


def start_korvane(test_class):
    test_class.env = kvharness.current()
    test_class.d = test_class.env.driver()
    test_class.d.start(test_class.env.korvane)
    test_class.main = test_class.d.wait_window(CAPTION)


class MainWindowLayoutTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.layout = layout_source.load()
        start_korvane(cls)

    @classmethod
    def tearDownClass(cls):
        try:
            shot = cls.env.screenshot(kvharness.REPO / "build" / "e2e-main-window.png")
            print(f"\ne2e: screenshot of the main window in {shot}")
        finally:
            cls.d.kill()
            cls.d.close()

    def test_window_caption_place_and_outer_size(self):
        self.assertEqual(self.main["text"], CAPTION)
        self.assertEqual(self.main["rect"], [50, 50, 553, 661])
        self.assertTrue(self.main["visible"])

    def test_tab_pages_in_order_with_the_first_selected(self):
        self.assertEqual(self.d.items(TABS), {
            "items": ["网络相关", "系统综合管理", "系统信息", "系统服务优化", "系统垃圾清理",
                      "开机启动项", "多网卡信息"],
            "selected": 0})

    def test_controls_of_the_first_page_in_place(self):
        shown = {c["id"]: c for c in self.d.controls()}
        expected = [self.layout.control("图片框1"), *self.layout.descendants(FIRST_PAGE)]
        for control in expected:
            if control.kind in WINDOWLESS_KINDS:
                continue
            with self.subTest(control.name, id=control.id):
                self.assertIn(control.id, shown, f"{control.kind} {control.name} is missing")
                window = shown[control.id]
                container = shown[control.parent] if control.parent else self.main
                origin = container["client"]
                x, y, w, h = window["rect"]
                self.assertEqual([x - origin[0], y - origin[1], w, h],
                                 [control.left, control.top, control.width, control.height])
                self.assertTrue(window["visible"])
                if control.kind in CAPTIONED_KINDS:
                    self.assertEqual(window["text"], control.caption)

    def test_menus_in_order(self):
        menus = [(m["text"], [(i["text"], i["id"]) for i in m.get("items", [])])
                 for m in self.d.menu()]
        self.assertEqual([(name, [text for text, _ in items]) for name, items in menus], [
            ("菜单", ["显示窗口", "隐藏窗口", "退出"]),
            ("系统常用程序", ["打开记事本", "打开写字本", "打开计算器"]),
            ("关闭计算机", ["注销", "关机", "重启"]),
            ("帮助", ["使用说明", "关于"]),
            ("友情论坛", ["网络技术论坛", "系统维护论坛", "软件交流论坛", "硬件讨论论坛"]),
        ])
        # Choosing an item sends the command id the layout gives it.
        self.assertEqual(menus, self.layout.menus)

    def test_tree_items(self):
        self.assertEqual([i["text"] for i in self.d.tree(TREE)], ["系统信息", "硬件信息"])

    def test_startup_list_columns(self):
        self.assertEqual(self.d.listview(STARTUP_LIST)["columns"],
                         [{"text": "启动项名称", "width": 120}, {"text": "软件路径", "width": 385}])


class MainWindowLayoutInAnEnglishSystemTest(MainWindowLayoutTest):
    """The same checks on a system whose code page is not 936 (en_US.UTF-8, code page 1252): the
    program's GBK texts reach the window in the right characters all the same."""

    @classmethod
    def setUpClass(cls):
        cls.layout = layout_source.load()
        cls.other = kvharness.current().other_prefix("en_US.UTF-8")
        cls.env = cls.other
        cls.d = cls.other.driver()
        cls.d.start(cls.other.korvane)
        cls.main = cls.d.wait_window(CAPTION)

    @classmethod
    def tearDownClass(cls):
        cls.d.kill()
        cls.other.close()

    def test_the_system_code_page_is_not_936(self):
        self.assertEqual(self.d.acp()["acp"], 1252)


class MainWindowCloseTest(unittest.TestCase):
    def setUp(self):
        start_korvane(self)

    def tearDown(self):
        self.d.kill()
        self.d.close()

    def test_close_button_ends_the_program_with_exit_code_0(self):
        self.d.close_window()
        self.assertEqual(self.d.wait_exit(10000), 0)


if __name__ == "__main__":
    unittest.main()
