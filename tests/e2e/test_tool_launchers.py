"""The tool launchers on the real program: the power actions start shutdown hidden and wait for it,
记事本 opens Wine's notepad, the rundll32 lines start exactly as they stand, the registration
buttons start regedit /s with the file in the current folder and say so (and the shipped files
really import into Wine's registry and remove again), the forum items start the browser line on
the address korvane.ini gives them, and a tool Wine does not have changes nothing and shows
nothing. After each, the program answers."""

import shutil
import time
import unittest

import kvharness
import layout_source

CAPTION = "KorvaneV3.0"
NOTEPAD_CAPTION = "(未命名) - 记事本"
TOOLS_PAGE = 1
ADD_REG = "添加管理员取得所有权.reg"
REMOVE_REG = "删除添加管理员取得所有权.reg"
OWNERSHIP_KEYS = [r"HKCR\*\shell\runas", r"HKCR\Directory\shell\runas"]
MENU_IDS = {"菜单项_关机": 5302, "菜单项_重启": 5303, "菜单项_论坛1": 5501, "菜单项_论坛2": 5502,
            "菜单项_论坛3": 5503, "菜单项_论坛4": 5504}


def own_program_folder(env, windows_folder, files=()):
    """A folder with a copy of korvane.exe and of the shipped `files`: the program's folder and,
    started from there, its current folder."""
    folder = env.unix_path(windows_folder)
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    shutil.copyfile(env.korvane, folder / "korvane.exe")
    for name in files:
        shutil.copyfile(env.korvane.parent / name, folder / name)
    return folder


class LauncherTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.env = kvharness.current()
        cls.layout = layout_source.load()
        cls.env.stand_in("shutdown", hang_ms=1500)
        cls.env.stand_in("rundll32", hang_ms=3000)
        cls.env.stand_in("regedit")
        cls.d = cls.env.driver()
        cls.d.start(cls.env.korvane)
        cls.d.wait_window(CAPTION)

    @classmethod
    def tearDownClass(cls):
        try:
            cls.d.kill()
            cls.d.close()
        finally:
            for name in ("shutdown", "rundll32", "regedit"):
                cls.env.remove_stand_in(name)

    def control_id(self, name):
        return self.layout.control(name).id

    def choose(self, item, wait_ms=5000):
        if item in MENU_IDS:
            return self.d.menu_command(MENU_IDS[item], wait_ms)
        return self.d.click(self.control_id(item), wait_ms)

    def page(self, index):
        self.d.select(self.control_id("功能选择夹"), index)

    def page_of(self, item):
        first_page = self.layout.descendants(self.control_id("图片框1"))
        self.page(0 if any(c.name == item for c in first_page) else TOOLS_PAGE)

    def assert_answers(self):
        self.assertEqual(self.d.info("main")["text"], CAPTION)
        self.d.no_msgbox(200)

    def test_power_actions_start_shutdown_hidden_and_return_when_it_has_ended(self):
        self.page(0)
        for item, form, line in kvharness.data_rows("launchers.tsv"):
            if form != "B":
                continue
            with self.subTest(item=item):
                self.env.clear_tool_calls()
                started = time.monotonic()
                self.assertEqual(self.choose(item, wait_ms=20000), {"done": True})
                took = time.monotonic() - started
                calls = self.env.tool_calls("shutdown")
                self.assertEqual([c["cmdline"] for c in calls], [line])
                self.assertGreaterEqual(took, 1.5)
                self.assert_answers()

    def test_the_rundll32_lines_start_exactly_and_are_not_waited_for(self):
        rows = [r for r in kvharness.data_rows("launchers.tsv") if r[2].startswith("rundll32.exe ")]
        self.assertEqual(len(rows), 16)
        for item, form, line in rows:
            with self.subTest(item=item):
                self.page_of(item)
                self.env.clear_tool_calls()
                started = time.monotonic()
                self.assertEqual(self.choose(item), {"done": True})
                self.assertLess(time.monotonic() - started, 2.5)
                self.assertTrue(kvharness.wait_until(lambda: self.env.tool_calls("rundll32"), 10))
                self.assertEqual([c["cmdline"] for c in self.env.tool_calls("rundll32")], [line])
                self.assert_answers()

    def test_notepad_opens_wines_notepad_window(self):
        self.page(0)
        self.assertEqual(self.choose("按钮12"), {"done": True})
        notepad = self.env.driver()
        try:
            self.assertEqual(notepad.attach(NOTEPAD_CAPTION, 20000)["text"], NOTEPAD_CAPTION)
            notepad.kill()
        finally:
            notepad.close()
        self.assert_answers()

    def test_a_tool_wine_does_not_have_changes_nothing_and_shows_nothing(self):
        self.page(0)
        for item in ("按钮14", "按钮58", "按钮59"):  # calc and mspaint opened by the shell, SnippingTool.exe
            with self.subTest(item=item):
                self.assertEqual(self.choose(item), {"done": True})
                self.d.no_msgbox(1500)
                self.assertEqual([w["text"] for w in self.d.windows()], [CAPTION])
                self.assert_answers()

    def test_the_registration_buttons_start_regedit_on_the_file_and_say_so(self):
        self.page(0)
        for item, message, reg in (("按钮68", "右键添加管理员取得所有权成功", ADD_REG),
                                   ("按钮69", "删除右键添加管理员取得所有权成功", REMOVE_REG)):
            with self.subTest(item=item):
                self.env.clear_tool_calls()
                result = self.choose(item)
                self.assertEqual(result["msgbox"]["text"], message)
                self.assertEqual(len(result["msgbox"]["buttons"]), 1)
                self.d.answer("ok")
                self.assertTrue(kvharness.wait_until(lambda: self.env.tool_calls("regedit"), 10))
                call, = self.env.tool_calls("regedit")
                self.assertEqual(call["cmdline"], "regedit /s " + reg)
                self.assertEqual(call["args"], ["/s", reg])
                # The program's folder, where it started, is the current folder regedit gets.
                folder = "z:" + str(self.env.korvane.parent).replace("/", "\\")
                self.assertEqual(call["cwd"].lower().rstrip("\\"), folder.lower())
                self.assert_answers()


class RegistrationFilesTest(unittest.TestCase):
    """The shipped registration files through the program and Wine's own regedit, and the
    buttons in a folder without them."""

    def setUp(self):
        self.env = kvharness.current()
        self.layout = layout_source.load()
        self.env.remove_stand_in("regedit")
        self.d = self.env.driver()

    def tearDown(self):
        self.d.kill()
        self.d.close()

    def ownership_keys(self):
        return [self.d.reg_keys(key) for key in OWNERSHIP_KEYS]

    def test_the_shipped_files_import_into_the_registry_and_remove_again(self):
        for key in OWNERSHIP_KEYS:
            self.d.reg_del(key)
        self.d.start(self.env.korvane)
        self.d.wait_window(CAPTION)
        result = self.d.click(self.layout.control("按钮68").id)
        self.assertEqual(result["msgbox"]["text"], "右键添加管理员取得所有权成功")
        self.d.answer("ok")
        self.assertTrue(kvharness.wait_until(lambda: self.ownership_keys() == [["command"], ["command"]]))
        for key in OWNERSHIP_KEYS:
            self.assertEqual(self.d.reg_get(key, "")["text"], "管理员取得所有权")
        file_command = self.d.reg_get(OWNERSHIP_KEYS[0] + r"\command", "")["text"]
        self.assertEqual(file_command,
                         'cmd.exe /c takeown /f "%1" /a && icacls "%1" /grant *S-1-5-32-544:F /c /l')
        folder_command = self.d.reg_get(OWNERSHIP_KEYS[1] + r"\command", "IsolatedCommand")["text"]
        self.assertIn('takeown /f "%1" /a /r /d y', folder_command)

        result = self.d.click(self.layout.control("按钮69").id)
        self.assertEqual(result["msgbox"]["text"], "删除右键添加管理员取得所有权成功")
        self.d.answer("ok")
        self.assertTrue(kvharness.wait_until(lambda: self.ownership_keys() == [None, None]))

    def test_without_the_files_the_buttons_say_so_and_start_nothing(self):
        folder = own_program_folder(self.env, r"C:\kvnoreg")
        for key in OWNERSHIP_KEYS:
            self.d.reg_del(key)
        self.d.start(folder / "korvane.exe")
        self.d.wait_window(CAPTION)
        for item in ("按钮68", "按钮69"):
            with self.subTest(item=item):
                result = self.d.click(self.layout.control(item).id)
                self.assertEqual(result["msgbox"]["text"], "注册表文件未找到或无法运行")
                self.d.answer("ok")
        time.sleep(1)
        self.assertEqual(self.ownership_keys(), [None, None])
        self.assertEqual(self.d.info("main")["text"], CAPTION)


class ForumTest(unittest.TestCase):
    """The menu 友情论坛 in a program folder with its own korvane.ini and a stand-in explorer beside
    the program (found there before Wine's own, which must keep running)."""

    def test_an_item_opens_its_address_and_an_item_without_one_starts_nothing(self):
        env = kvharness.current()
        folder = own_program_folder(env, r"C:\kvforum")
        shutil.copyfile(env.program("kvtool.exe"), folder / "explorer.exe")
        env.set_stand_in_answer("explorer")
        (folder / "korvane.ini").write_bytes(
            b"[forums]\r\nurl1=http://forum1.example/bbs\r\nurl2=https://forum2.example/\r\n"
            b"url4=\r\n")
        d = env.driver()
        try:
            d.start(folder / "korvane.exe")
            d.wait_window(CAPTION)
            for item, address in (("菜单项_论坛1", "http://forum1.example/bbs"),
                                  ("菜单项_论坛2", "https://forum2.example/"),
                                  ("菜单项_论坛3", None), ("菜单项_论坛4", None)):
                with self.subTest(item=item):
                    env.clear_tool_calls()
                    self.assertEqual(d.menu_command(MENU_IDS[item]), {"done": True})
                    if address is None:
                        time.sleep(1)
                        self.assertEqual(env.tool_calls("explorer"), [])
                    else:
                        self.assertTrue(kvharness.wait_until(lambda: env.tool_calls("explorer"), 10))
                        self.assertEqual([c["cmdline"] for c in env.tool_calls("explorer")],
                                         ["explorer " + address])
                    d.no_msgbox(200)
        finally:
            d.kill()
            d.close()


if __name__ == "__main__":
    unittest.main()
