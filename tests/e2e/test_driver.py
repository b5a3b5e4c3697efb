"""The driver itself, on kvtestwin.exe (a window with one control of each kind): what it reads
across the process boundary under Wine, and that its actions reach the program's handlers as a
user's would. The label 120 of kvtestwin shows the last notification it got."""

import time
import unittest

import kvharness
from kvdriver import DriverError

EVENT = 120


class TestWindowCase(unittest.TestCase):
    exit_code = "0"

    @classmethod
    def setUpClass(cls):
        cls.env = kvharness.current()
        cls.d = cls.env.driver()
        cls.d.start(cls.env.program("kvtestwin.exe"), cls.exit_code)
        cls.main = cls.d.wait_window("KvTestWindow")

    @classmethod
    def tearDownClass(cls):
        cls.d.kill()
        cls.d.close()


class DriverReadsControlsTest(TestWindowCase):
    def test_reads_the_items_of_each_kind_of_control(self):
        d = self.d
        header = d.find("SysHeader32", "*", 106)["hwnd"]
        cases = [
            ("combo box", d.items, 103, {"items": ["甲", "乙", "丙"], "selected": -1}),
            ("list box", d.items, 104, {"items": ["一", "二", "三"], "selected": -1}),
            ("tab control", d.items, 105, {"items": ["第一页", "第二页", "第三页"], "selected": 0}),
            ("list view", d.listview, 106, {
                "columns": [{"text": "名称", "width": 100}, {"text": "路径", "width": 180}],
                "rows": [["甲", "C:\\甲.exe"], ["乙", "D:\\工具\\乙.exe"]], "selected": []}),
            ("header", d.header, header, [{"text": "名称", "width": 100},
                                          {"text": "路径", "width": 180}]),
            ("tree view", d.tree, 107, [
                {"text": "根", "selected": False, "children": [
                    {"text": "子一", "selected": False, "children": []},
                    {"text": "子二", "selected": False, "children": []}]},
                {"text": "另一根", "selected": False, "children": []}]),
            ("button caption", d.text, 101, "确定"),
            ("blank IP box", d.ip, 108, ""),
        ]
        for what, read, sel, expected in cases:
            with self.subTest(what):
                self.assertEqual(read(sel), expected)

    def test_finds_controls_at_any_depth(self):
        inner = self.d.info(110)
        self.assertEqual((inner["class"], inner["text"], inner["parent"]), ("Button", "内层按钮", 109))
        self.assertEqual(self.d.find("Button", "内层按钮")["hwnd"], inner["hwnd"])
        self.assertEqual(self.d.find("*", "内层按钮", 109)["id"], 110)
        panel = self.d.info(109)
        relative = [inner["rect"][0] - panel["client"][0], inner["rect"][1] - panel["client"][1],
                    *inner["rect"][2:]]
        self.assertEqual(relative, [5, 7, 100, 30])
        self.assertEqual(self.main["rect"], [100, 100, 560, 400])
        with self.assertRaisesRegex(DriverError, "no control with id 999"):
            self.d.info(999)

    def test_reads_the_menu_bar_from_inside_the_program(self):
        def shape(items):
            return [(i["text"], i["id"] if "items" not in i else None, i["separator"], i["grayed"],
                     shape(i.get("items", []))) for i in items]

        self.assertEqual(shape(self.d.menu()), [
            ("文件", None, False, False, [
                ("打开", 201, False, False, []),
                ("", 0, True, True, []),
                ("最近", None, False, False, [("一号", 211, False, False, [])])]),
            ("帮助", None, False, False, [("关于", 301, False, True, [])]),
        ])
        # The reader unloads itself, so a second reading works as the first.
        self.assertEqual(self.d.menu()[1]["items"][0]["text"], "关于")

    def test_sets_ip_addresses(self):
        for address, shown in [("192.168.1.20", "192.168.1.20"), ("10.0.0.255", "10.0.0.255"),
                               ("0.0.0.0", "0.0.0.0"), ("", "")]:
            with self.subTest(address=address):
                self.d.setip(108, address)
                self.assertEqual(self.d.ip(108), shown)
        with self.assertRaisesRegex(DriverError, "not an IPv4 address"):
            self.d.setip(108, "1.2.3.256")


class DriverActsAsUserTest(TestWindowCase):
    def act(self, action, *args):
        result = getattr(self.d, action)(*args)
        self.assertEqual(result, {"done": True}, f"{action}{args}")

    def test_actions_reach_the_handlers_as_a_users_would(self):
        cases = [
            ("select", (103, 1), "组合框:1"),
            ("select_text", (103, "丙"), "组合框:2"),
            ("select", (104, 2), "列表框:2"),
            ("select", (105, 1), "选择夹:1"),
            ("select", (106, 1), "超级列表框:1"),
            ("type", (102, "你好 a"), "编辑框:你好 a"),
            ("settext", (102, "世界"), "编辑框:世界"),
            ("click", (110,), "内层"),
            ("menu_command", (211,), "菜单:211"),
            ("command", (110,), "内层"),
            # A console program the window program starts must not write into the answers.
            ("click", (113,), "运行:0"),
            ("menu_command", (201,), "菜单:201"),
        ]
        for action, args, event in cases:
            with self.subTest(action=action, args=args):
                self.act(action, *args)
                self.assertEqual(self.d.text(EVENT), event)
        self.assertEqual(self.d.items(105)["selected"], 1)
        self.assertEqual(self.d.listview(106)["selected"], [1])
        self.assertEqual(self.d.items(103)["selected"], 2)
        self.assertEqual(self.d.text(102), "世界")

    def test_mouse_clicks_reach_what_is_under_the_pointer_when_it_takes_input(self):
        def middle(control):
            x, y, w, h = self.d.info(control)["rect"]
            return x + w // 2, y + h // 2
        self.d.settext(102, "之前")
        self.d.mouse_click(*middle(111))   # disabled: nothing
        time.sleep(0.5)
        self.assertEqual(self.d.text(EVENT), "编辑框:之前")
        self.d.mouse_click(*middle(110))
        self.assertEqual(self.d.wait_text(EVENT, "内层"), "内层")
        with self.assertRaisesRegex(DriverError, "off the screen"):
            self.d.mouse_click(-1, 5)

    def test_refuses_what_a_user_cannot_reach(self):
        for call, message in [
            (lambda: self.d.click(111), "control 111 is disabled"),
            (lambda: self.d.click(112), "control 112 is not visible"),
            (lambda: self.d.select(103, 3), "no item 3"),
            (lambda: self.d.select_text(104, "四"), "no item"),
            (lambda: self.d.items(101), "not a list box"),
        ]:
            with self.subTest(message):
                with self.assertRaisesRegex(DriverError, message):
                    call()

    def test_message_boxes_are_seen_and_answered(self):
        for button, event in [("yes", "问:是"), ("no", "问:否")]:
            with self.subTest(button):
                self.d.no_msgbox(100)
                result = self.d.click(101)
                self.assertFalse(result["done"])
                box = result["msgbox"]
                self.assertEqual((box["title"], box["text"]), ("询问", "要继续吗？"))
                self.assertEqual([b["id"] for b in box["buttons"]], [6, 7])
                with self.assertRaisesRegex(DriverError, "no message box within|is open"):
                    self.d.no_msgbox(100)
                with self.assertRaisesRegex(DriverError, "has no button ok"):
                    self.d.answer("ok")
                self.assertEqual(self.d.answer(button)["text"], "要继续吗？")
                self.assertEqual(self.d.wait_text(EVENT, event), event)
        with self.assertRaisesRegex(DriverError, "no message box within 200 ms"):
            self.d.msgbox(200)


class DriverProcessTest(unittest.TestCase):
    def setUp(self):
        self.env = kvharness.current()
        self.d = self.env.driver()

    def tearDown(self):
        self.d.close()

    def test_closing_ends_the_program_with_its_exit_code(self):
        for code in [0, 7]:
            with self.subTest(code=code):
                self.d.start(self.env.program("kvtestwin.exe"), str(code))
                self.d.wait_window("KvTestWindow")
                self.d.close_window()
                self.assertEqual(self.d.wait_exit(5000), code)

    def test_waits_end_in_time(self):
        self.d.start(self.env.program("kvtestwin.exe"))
        begun = time.monotonic()
        with self.assertRaisesRegex(DriverError, "no window \"没有这个窗口\" within 300 ms"):
            self.d.wait_window("没有这个窗口", 300)
        self.assertLess(time.monotonic() - begun, 5)
        self.d.kill()
        with self.assertRaisesRegex(DriverError, "program ended .* before a window"):
            self.d.wait_window("KvTestWindow", 5000)


if __name__ == "__main__":
    unittest.main()
