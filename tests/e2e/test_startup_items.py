"""The page 开机启动项 on the real program: the values of both Run keys in Wine's registry as the
rows of the list view, deleting one with Yes, and the modal window StartupItemDialog that adds or
modifies one, its command chosen in the real open-file dialog."""

import time
import unittest

import kvharness
import layout_source

CAPTION = "KorvaneV3.0"
CU_RUN = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
LM_RUN = r"HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Run"
STARTUP_PAGE = 5
FILE_NAME_BOX = 1148   # the file name box of the common open-file dialog
LONG_COMMAND = "C:\\长路径\\" + "x" * 300 + ".exe"   # more than 255 bytes

LONG_NAME_300 = "长名" + "n" * 296                 # 300 bytes
LONGEST_NAME = "最" * 16383                       # 32,766 bytes
# Name, type, data. "AAA长命令" comes first in Wine's enumeration (by name), before the others.
CURRENT_USER = [("AAA长命令", "REG_SZ", LONG_COMMAND),
                ("腾讯QQ", "REG_SZ", '"C:\\Program Files\\Tencent\\QQ.exe" /background'),
                ("同名", "REG_SZ", "cu.exe"),
                ("数字", "REG_DWORD", "0x00636261"),
                # Names longer than the 255 bytes a first read takes, up to the registry's limit
                # of 16,383 characters, in GBK twice as many bytes.
                (LONG_NAME_300, "REG_SZ", "n300.exe"),
                (LONGEST_NAME, "REG_SZ", "longest.exe")]
LOCAL_MACHINE = [("同名", "REG_SZ", "lm.exe"),
                 ("输入法", "REG_SZ", "C:\\Windows\\ime.exe -s"),
                 ("Zeta", "REG_SZ", "z.exe")]
CHOSEN_FILE = "C:\\测试程序\\自启动.exe"


def wait_for(what, probe, timeout=10):
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value or time.monotonic() > deadline:
            if not value:
                raise AssertionError(f"no {what} within {timeout} s")
            return value
        time.sleep(0.1)


class StartupItemsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.env = kvharness.current()
        main = layout_source.load()
        cls.ids = {name: main.control(name).id for name in (
            "功能选择夹", "超级列表框1", "超级按钮_添加", "超级按钮_修改", "超级按钮_删除")}
        cls.dialog_layout = layout_source.load("startup_item_dialog")
        cls.dialog_id = {c.name: c.id for c in cls.dialog_layout.controls}
        cls.d = cls.env.driver()
        for key, values in ((CU_RUN, CURRENT_USER), (LM_RUN, LOCAL_MACHINE)):
            cls.d.reg_del(key)
            for name, type_, data in values:
                cls.d.reg_set(key, name, type_, data)
        chosen = cls.env.unix_path(CHOSEN_FILE)
        chosen.parent.mkdir(parents=True, exist_ok=True)
        chosen.write_bytes(b"MZ")
        cls.d.start(cls.env.korvane)
        cls.d.wait_window(CAPTION)
        cls.d.select(cls.ids["功能选择夹"], STARTUP_PAGE)

    @classmethod
    def tearDownClass(cls):
        try:
            cls.env.screenshot(kvharness.REPO / "build" / "e2e-startup-items.png")
        finally:
            cls.d.kill()
            cls.d.close()

    # --- Helpers -----------------------------------------------------------------------------

    def registry_rows(self):
        """What the list should show: the current user's values, then the local machine's, each
        key in Wine's enumeration order (the driver enumerates as the program does)."""
        rows = []
        for key in (CU_RUN, LM_RUN):
            for name in self.d.reg_values(key) or []:
                data = bytes.fromhex(self.d.reg_get(key, name)["hex"])
                rows.append([name, data.split(b"\0")[0].decode("gbk")])
        return rows

    def rows(self):
        return self.d.listview(self.ids["超级列表框1"])["rows"]

    def wait_rows(self, expected):
        try:
            wait_for("rows " + repr(expected), lambda: self.rows() == expected)
        except AssertionError:
            self.assertEqual(self.rows(), expected)

    def row_of(self, name, command):
        return self.rows().index([name, command])

    def refresh_through_delete(self):
        """Yes to 删除 with nothing selected since the start deletes nothing and refreshes."""
        answer = self.d.click(self.ids["超级按钮_删除"], wait_ms=3000)
        self.assertEqual(answer["msgbox"]["text"], "请确认删除?")
        self.d.answer("yes")

    def dialogs(self):
        return [w for w in self.d.windows() if w["text"] == self.dialog_layout.caption]

    def open_dialog(self, button):
        answer = self.d.click(self.ids[button], wait_ms=500)
        self.assertEqual(answer, {"done": False, "msgbox": None}, "the handler returned at once")
        dialog = wait_for("StartupItemDialog", self.dialogs)[0]
        controls = {c["id"]: c for c in self.d.controls(dialog["hwnd"])}
        return dialog, {name: controls[i]["hwnd"] for name, i in self.dialog_id.items() if i in controls}

    def wait_dialog_closed(self):
        wait_for("the dialog to close", lambda: not self.dialogs())
        wait_for("MainWindow enabled", lambda: self.d.info("main")["enabled"])

    def choose_in_file_dialog(self, path):
        """Types the path into the open-file dialog's file name box and presses 打开."""
        def file_dialog():
            for w in self.d.windows():
                if w["class"] == "#32770":
                    boxes = [c for c in self.d.controls(w["hwnd"])
                             if c["class"] == "Edit" and c["parent"] == FILE_NAME_BOX]
                    if boxes:
                        return boxes[0]
            return None
        box = wait_for("the open-file dialog", file_dialog)
        self.d.settext(box["hwnd"], path)
        self.d.answer("ok" if path else "cancel")

    # --- Tests -------------------------------------------------------------------------------

    def test_1_the_list_shows_every_value_of_both_run_keys_current_user_first(self):
        self.assertEqual(self.d.reg_values(CU_RUN)[0], "AAA长命令", "the long value is enumerated first")
        listview = self.d.listview(self.ids["超级列表框1"])
        self.assertEqual([c["text"] for c in listview["columns"]], ["启动项名称", "软件路径"])
        self.refresh_through_delete()
        expected = self.registry_rows()
        self.assertEqual(len(expected), len(CURRENT_USER) + len(LOCAL_MACHINE))
        self.wait_rows(expected)
        self.assertEqual(self.rows()[0], ["AAA长命令", LONG_COMMAND])
        self.assertEqual(self.rows().count(["同名", "cu.exe"]) + self.rows().count(["同名", "lm.exe"]), 2)
        self.assertLess(self.row_of("同名", "cu.exe"), self.row_of("同名", "lm.exe"))
        self.assertIn(["数字", "abc"], self.rows())
        self.assertIn([LONG_NAME_300, "n300.exe"], self.rows())
        self.assertIn([LONGEST_NAME, "longest.exe"], self.rows())

    def test_2_delete_asks_and_with_yes_removes_the_name_from_both_keys(self):
        self.refresh_through_delete()
        self.wait_rows(self.registry_rows())
        before = self.rows()
        self.d.select(self.ids["超级列表框1"], self.row_of("同名", "cu.exe"))
        answer = self.d.click(self.ids["超级按钮_删除"], wait_ms=3000)
        self.assertEqual(answer["msgbox"]["title"], "提示")
        self.assertEqual(answer["msgbox"]["text"], "请确认删除?")
        self.assertEqual(sorted(b["id"] for b in answer["msgbox"]["buttons"]), [6, 7])  # Yes, No
        self.d.answer("no")
        self.assertIsNotNone(self.d.reg_get(CU_RUN, "同名"))
        self.assertEqual(self.rows(), before)

        self.d.click(self.ids["超级按钮_删除"], wait_ms=3000)
        self.d.answer("yes")
        # The handler goes on once the box is closed.
        wait_for("同名 gone from both keys",
                 lambda: self.d.reg_get(CU_RUN, "同名") is None and self.d.reg_get(LM_RUN, "同名") is None)
        self.wait_rows([r for r in before if r[0] != "同名"])
        self.assertEqual(self.d.listview(self.ids["超级列表框1"])["selected"], [])

    def test_3_add_writes_the_chosen_file_under_the_local_machine(self):
        dialog, c = self.open_dialog("超级按钮_添加")
        self.assertEqual(dialog["rect"][2:], list(self.dialog_layout.rect[2:]))
        for name in ("标签1", "按钮_打开", "标签2", "超级按钮_确定", "超级按钮_取消"):
            self.assertEqual(self.d.text(c[name]), self.dialog_layout.control(name).caption)
        self.assertEqual(self.d.text(c["编辑框_文件名"]), "")
        self.assertEqual(self.d.text(c["编辑框_文件路径"]), "")

        # The file dialog cancelled leaves the path box; a file chosen replaces its text.
        self.d.settext(c["编辑框_文件路径"], "typed.exe")
        self.d.click(c["按钮_打开"], wait_ms=1000)
        self.choose_in_file_dialog("")
        self.d.wait_text(c["编辑框_文件路径"], "typed.exe")
        self.d.settext(c["编辑框_文件名"], "新启动项")
        self.d.click(c["按钮_打开"], wait_ms=1000)
        self.choose_in_file_dialog(CHOSEN_FILE)
        self.d.wait_text(c["编辑框_文件路径"], CHOSEN_FILE)
        self.assertEqual(self.d.text(c["编辑框_文件名"]), "新启动项")

        self.d.click(c["超级按钮_确定"])
        self.wait_dialog_closed()
        self.assertEqual(self.d.reg_get(LM_RUN, "新启动项"),
                         {"type": "REG_SZ", "hex": (CHOSEN_FILE.encode("gbk") + b"\0").hex(),
                          "text": CHOSEN_FILE})
        self.assertIsNone(self.d.reg_get(CU_RUN, "新启动项"))
        self.wait_rows(self.registry_rows())
        self.assertIn(["新启动项", CHOSEN_FILE], self.rows())

    def test_4_modify_shows_the_selected_entry_and_writes_it_under_the_local_machine(self):
        self.refresh_through_delete()
        self.wait_rows(self.registry_rows())
        self.d.select(self.ids["超级列表框1"], self.row_of("腾讯QQ", CURRENT_USER[1][2]))
        _, c = self.open_dialog("超级按钮_修改")
        self.assertEqual(self.d.text(c["编辑框_文件名"]), "腾讯QQ")
        self.assertEqual(self.d.text(c["编辑框_文件路径"]), CURRENT_USER[1][2])
        self.d.settext(c["编辑框_文件路径"], "qq.exe /min")
        self.d.click(c["超级按钮_确定"])
        self.wait_dialog_closed()
        # The current user's value stays; the local machine's key gets one of the same name.
        self.assertEqual(self.d.reg_get(CU_RUN, "腾讯QQ")["text"], CURRENT_USER[1][2])
        self.assertEqual(self.d.reg_get(LM_RUN, "腾讯QQ")["text"], "qq.exe /min")
        self.wait_rows(self.registry_rows())
        self.assertLess(self.row_of("腾讯QQ", CURRENT_USER[1][2]), self.row_of("腾讯QQ", "qq.exe /min"))

    def test_5_main_window_takes_no_input_while_the_dialog_is_open(self):
        delete = self.d.info(self.ids["超级按钮_删除"])["rect"]
        at = (delete[0] + delete[2] // 2, delete[1] + delete[3] // 2)
        # A real click reaches 删除 while no dialog is open.
        self.d.mouse_click(*at)
        self.assertEqual(self.d.msgbox()["text"], "请确认删除?")
        self.d.answer("no")

        values_before = {key: self.d.reg_values(key) for key in (CU_RUN, LM_RUN)}
        for close in ("frame", "取消"):
            with self.subTest(closed_by=close):
                _, c = self.open_dialog("超级按钮_添加")
                self.assertFalse(self.d.info("main")["enabled"])
                self.d.mouse_click(*at)
                self.d.no_msgbox(1000)
                self.assertEqual(len(self.dialogs()), 1)
                self.d.settext(c["编辑框_文件名"], "不写")
                self.d.settext(c["编辑框_文件路径"], "never.exe")
                if close == "frame":
                    self.d.close_window(self.dialogs()[0]["hwnd"])
                else:
                    self.d.click(c["超级按钮_取消"])
                self.wait_dialog_closed()
                self.assertEqual({key: self.d.reg_values(key) for key in (CU_RUN, LM_RUN)}, values_before)
                # MainWindow takes input again.
                self.d.mouse_click(*at)
                self.assertEqual(self.d.msgbox()["text"], "请确认删除?")
                self.d.answer("no")

    def test_6_a_chosen_path_gbk_cannot_hold_is_taken_by_its_short_path(self):
        # Hangul is not in GBK; Wine gives such names short ones in ASCII, long names or not.
        for name in ("한국어테스트프로그램", "한글"):
            chosen = CHOSEN_FILE.replace("自启动", name)
            self.env.unix_path(chosen).write_bytes(name.encode("utf-8"))
            with self.subTest(chosen):
                _, c = self.open_dialog("超级按钮_添加")
                self.d.settext(c["编辑框_文件路径"], "typed.exe")
                self.d.click(c["按钮_打开"], wait_ms=1000)
                self.choose_in_file_dialog(chosen)
                self.assertTrue(kvharness.wait_until(lambda: not [
                    w for w in self.d.windows() if w["class"] == "#32770"]), "the file dialog closes")
                # Read once the browse handler has returned: the box's thread answers only then.
                shown = self.d.text(c["编辑框_文件路径"])
                self.d.click(c["超级按钮_取消"])
                self.wait_dialog_closed()
                self.assertRegex(shown, r"^C:\\[ -~]+\.EXE$")
                # The path shown names the file chosen.
                read = self.d.run(f'cmd /c type "{shown}"')
                self.assertEqual(bytes.fromhex(read["stdoutHex"]), name.encode("utf-8"))

if __name__ == "__main__":
    unittest.main()
